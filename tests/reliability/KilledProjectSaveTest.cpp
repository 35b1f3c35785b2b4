// One project save killed (SIGKILL) at a random point between its start and its end, many times
// over: each run finds the file holding the save before it or the whole new one, never rows of
// both, and always a file the program opens.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

using namespace reliability;

namespace {

constexpr int kRuns = 100;

} // namespace

class KilledProjectSave : public PageGenerationsTest {};

TEST_F(KilledProjectSave, EveryKillPointLeavesTheOldSaveOrTheNewOneAndAnOpenableFile) {
    auto page = MakePage(100);
    page->Save(SaveFlags::None);

    // How long a save takes in a child, from its start to its end as the parent sees them.
    const auto saveTime = TimedSaveInChild(*page, 1);
    ASSERT_EQ(StoredPage(page->Id()).generation, 1);

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // A little past the measured end, so that the kills also find saves that ran slower. A busy
    // machine can make the saves slower or faster than the one measured: a block of runs whose
    // kills all came before the commit widens the span, one whose kills all came after narrows it.
    double span = 1.5 * saveTime.count();
    constexpr int kBlock = 20;

    int stored = 1;
    int oldSaves = 0;
    int newSaves = 0;
    int blockOld = 0;
    int blockNew = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0 && run % kBlock == 0) {
            if (blockNew == 0)
                span *= 2;
            else if (blockOld == 0)
                span /= 2;
            blockOld = blockNew = 0;
        }
        std::uniform_real_distribution<double> killPoint(0.0, span);
        const auto delay = std::chrono::microseconds(static_cast<long>(killPoint(random)));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", killed " +
                     std::to_string(delay.count()) + " us into a save of about " +
                     std::to_string(static_cast<long>(saveTime.count())) + " us (kills within " +
                     std::to_string(static_cast<long>(span)) + " us)");
        const int saving = stored + 1;
        const auto child = SaveInChild(*page, saving);
        ASSERT_EQ(child->NextLine(), "saving");
        std::this_thread::sleep_for(delay);
        child->Kill();

        const auto generation = GenerationAfterKill(page->Id(), 100);
        ASSERT_TRUE(generation.has_value());
        if (*generation == saving) {
            ++newSaves;
            ++blockNew;
            stored = saving;
        } else {
            ASSERT_EQ(*generation, stored);
            ++oldSaves;
            ++blockOld;
        }
    }
    RecordProperty("old saves", oldSaves);
    RecordProperty("new saves", newSaves);
    std::cout << "kill points over " << static_cast<long>(saveTime.count()) << " us: " << oldSaves
              << " runs found the old save, " << newSaves << " the new one\n";
    // The kills reached both sides of the commit, or the runs proved nothing.
    EXPECT_GT(oldSaves, 0);
    EXPECT_GT(newSaves, 0);

    // The program carries on with the file.
    testsupport::Connections()->CloseAllDatabaseConnections();
    SetGeneration(*page, stored + 1);
    page->Save(SaveFlags::None);
    EXPECT_EQ(StoredPage(page->Id()).generation, stored + 1);
}
