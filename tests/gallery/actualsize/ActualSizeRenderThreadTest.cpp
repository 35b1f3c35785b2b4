// The actual-size renderer draws the tiles it is handed in order on its own thread, throws away
// a tile whose hand-over was superseded while it rendered, and sleeps while it has nothing to do.
#include "gallery/actualsize/ActualSizeRenderThread.h"

#include "gallery/data/WallData.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace actual_size_render_thread_test {

using GD::UI::ActualSizeRenderThread;
using GD::UI::TileIndex;

// A renderer that records the tiles it is asked for and, while `hold` is set, waits before
// finishing one until the test releases it.
struct GatedRenderer {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool rendering = false;
    std::vector<platform::Rect> asked;

    ActualSizeRenderThread::Renderer Function() {
        return [this](GD::Data::WallData&, platform::Rect tile, platform::Size) {
            std::unique_lock lock(mutex);
            asked.push_back(tile);
            rendering = true;
            changed.notify_all();
            changed.wait(lock, [this] { return !hold; });
            rendering = false;
            return platform::Picture::Create(std::max(1, tile.Width / 100), std::max(1, tile.Height / 100),
                                             32);
        };
    }
    void WaitUntilRendering() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return rendering; });
    }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            hold = false;
        }
        changed.notify_all();
    }
};

class ActualSizeRenderThreadTest : public testing::Test {
protected:
    ActualSizeRenderThreadTest() { platform::EnsureGuiApplication(); }

    GatedRenderer renderer;
    std::shared_ptr<GD::Data::WallData> wall =
        std::make_shared<GD::Data::WallData>(PersistenceManager::Instance());
    ActualSizeRenderThread thread{renderer.Function()};
};

TEST_F(ActualSizeRenderThreadTest, TilesAreRenderedInTheOrderHandedOverAndTakenOnce) {
    thread.Restart(wall, {4500, 2500}, {{2, 1}, {0, 0}});
    thread.WaitUntilIdle();
    const auto finished = thread.TakeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].Index, (TileIndex{2, 1}));
    EXPECT_EQ(finished[1].Index, (TileIndex{0, 0}));
    ASSERT_EQ(renderer.asked.size(), 2u);
    EXPECT_EQ(renderer.asked[0], (platform::Rect{4000, 2000, 500, 500}));
    EXPECT_EQ(renderer.asked[1], (platform::Rect{0, 0, 2000, 2000}));
    EXPECT_FALSE(thread.WorkDone());
    EXPECT_TRUE(thread.TakeFinished().empty());
}

TEST_F(ActualSizeRenderThreadTest, ANewHandOverSupersedesTheTileInProgress) {
    renderer.hold = true;
    thread.Restart(wall, {12000, 8000}, {{0, 0}, {1, 0}});
    renderer.WaitUntilRendering();
    // The view panned while tile (0, 0) rendered.
    thread.Restart(wall, {12000, 8000}, {{5, 3}});
    renderer.Release();
    thread.WaitUntilIdle();
    const auto finished = thread.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Index, (TileIndex{5, 3}));
    // Tile (1, 0) of the old queue was never started.
    ASSERT_EQ(renderer.asked.size(), 2u);
    EXPECT_EQ(renderer.asked[1], (platform::Rect{10000, 6000, 2000, 2000}));
}

TEST_F(ActualSizeRenderThreadTest, AnIdleThreadSleepsUntilItIsHandedWork) {
    thread.Restart(wall, {12000, 8000}, {});
    thread.WaitUntilIdle();
    const auto passes = thread.Passes();
    EXPECT_EQ(passes, 0u);
    // A thread that went round its loop while idle would count passes meanwhile.
    platform::SleepMilliseconds(50);
    EXPECT_EQ(thread.Passes(), passes);
    EXPECT_FALSE(thread.WorkDone());

    thread.Restart(wall, {12000, 8000}, {{1, 1}});
    thread.WaitUntilIdle();
    EXPECT_EQ(thread.Passes(), 1u);
    EXPECT_EQ(thread.TakeFinished().size(), 1u);
}

TEST_F(ActualSizeRenderThreadTest, StoppingDuringARenderThrowsTheTileAwayAndEndsTheThread) {
    renderer.hold = true;
    thread.Restart(wall, {12000, 8000}, {{0, 0}, {1, 0}});
    renderer.WaitUntilRendering();
    std::thread releaser([&] {
        platform::SleepMilliseconds(20);
        renderer.Release();
    });
    thread.Stop();
    releaser.join();
    EXPECT_TRUE(thread.TakeFinished().empty());
    EXPECT_EQ(renderer.asked.size(), 1u);
    thread.Restart(wall, {12000, 8000}, {{0, 0}});
    EXPECT_EQ(renderer.asked.size(), 1u);
}

} // namespace actual_size_render_thread_test
