#pragma once
// The random-number source of the automatic designs (albums, collages, walls): which layout a page
// takes, whether it is mirrored, and the order its images are shuffled into. One shared source
// serves the program; tests put a seeded one in its place so that their choices repeat. Main
// thread only, like the pages that draw from it.
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

class Random {
public:
    // Seeded from the system's entropy.
    Random();
    explicit Random(std::uint64_t seed);

    // The shared source, made on first use.
    static Random& Shared();
    // Replaces the shared source; nullptr makes a fresh unseeded one on next use.
    static void SetShared(std::shared_ptr<Random> source);

    // An integer from low to high inclusive, each equally likely; low when high is below it.
    int InRange(int low, int high);

    // Puts the items into a random order, every order equally likely.
    template <class T> void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(InRange(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 mEngine;
};
