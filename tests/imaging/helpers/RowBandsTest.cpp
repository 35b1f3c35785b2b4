#include "imaging/helpers/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ImageHelper;

namespace {

// A thread that helps the pool while it waits is back as soon as what it waits for holds, even
// where that holds only for a moment (a read that ended, and another that began at once) and
// nothing is queued for it to take meanwhile.
TEST(PoolHelpers, AWaitThatHeldOnlyForAMomentReturnsWithoutTakingFromAnEmptyQueue) {
    for (int round = 0; round < 200; ++round) {
        int asked = 0;
        HelpPoolUntil([&] { return ++asked % 2 == 1; });
        EXPECT_EQ(asked, 1) << "round " << round;
    }
}

// The helping thread works on what the pool is given and is back once its wait holds.
TEST(PoolHelpers, AHelperWorksOnTheBandsOfferedMeanwhileAndReturnsWhenItsWaitHolds) {
    std::atomic<bool> done{false};
    std::atomic<int> rows{0};
    std::thread offering([&] {
        ForRowBands(4096, true, [&](int first, int last) { rows += last - first; });
        done = true;
        WakePoolHelpers();
    });
    HelpPoolUntil([&] { return done.load(); });
    offering.join();
    EXPECT_EQ(rows.load(), 4096);
}

} // namespace
