// The general sort orders the image grid and list rows on every change of the sort field: a
// project of tens of thousands of images must sort without a visible pause.
#include "core/extensions/SortExtensions.h"
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

class Keyed final : public GlobalDefs::IComparer {
public:
    explicit Keyed(int key) : mKey(key) {}
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t) const override {
        const int left = static_cast<const Keyed&>(a).mKey;
        const int right = static_cast<const Keyed&>(b).mKey;
        return left < right ? -1 : (left > right ? 1 : 0);
    }

private:
    int mKey;
};

} // namespace

static void BM_MergeSortImages(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> keys(0, 1000);
    std::vector<std::shared_ptr<Keyed>> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(std::make_shared<Keyed>(keys(random)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Extensions::MergeSort(items, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeSortImages)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oNLogN);

// The image grid's sort of a shoot by capture time, as opening a project sorts it: photographs
// of two cameras interleaved in time, several a second. The anchor ("anchor_ns" per photograph, in
// the same run) is a stable sort of the bare capture times, the work any ordering must do; the
// ratio "to_anchor" is what the program's sort of the photographs costs beside it.
static void BM_SortPhotographsByCaptureTime(benchmark::State& state) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int64_t> seconds(1'780'000'000, 1'780'036'000);
    std::vector<std::shared_ptr<Image>> photos;
    std::vector<std::int64_t> times;
    for (int i = 0; i < state.range(0); ++i) {
        auto photo = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        times.push_back(seconds(random));
        photo->SetCaptureDate(Date::FromUnixSeconds(times.back()));
        photos.push_back(std::move(photo));
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double anchor = 0;
    for (auto _ : state) {
        auto sorted = photos;
        auto bare = times;
        const auto start = Clock::now();
        Extensions::SortImages(sorted, static_cast<std::int32_t>(GlobalDefs::EnumImageSortField::Date));
        const auto middle = Clock::now();
        std::stable_sort(bare.begin(), bare.end());
        const auto end = Clock::now();
        benchmark::DoNotOptimize(sorted.data());
        benchmark::DoNotOptimize(bare.data());
        ours += std::chrono::duration<double, std::nano>(middle - start).count();
        anchor += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["ns_per_photo"] = ours / n;
    state.counters["anchor_ns"] = anchor / n;
    state.counters["to_anchor"] = ours / anchor;
}
BENCHMARK(BM_SortPhotographsByCaptureTime)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
