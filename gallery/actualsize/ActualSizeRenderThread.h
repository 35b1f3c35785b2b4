#pragma once
// The background renderer of one actual-size view: it draws tiles of a wall picture at display
// resolution, one after the other in the order the view asks for them, and holds each finished
// tile for the view to take on the main thread.
//
// The view hands it a deep copy of the wall, made for the thread alone (the main thread never
// touches it again), with the wall picture's size and the tiles wanted next. Every hand-over
// starts a new generation: a tile of an earlier generation that finishes later is thrown away,
// so a tile rendered for an old size or place never reaches the view. The queue, the generation
// and the finished tiles are guarded by one mutex that is never held while a tile renders; with
// nothing to do the thread sleeps on a condition variable until the next hand-over or the stop.
//
// Made and driven on the main thread; the thread starts with the first hand-over and ends at
// Stop or destruction, after the tile in progress.
#include "gallery/actualsize/ActualSizeTiles.h"
#include "platform/Thread.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class Picture;
}
namespace GD::Data {
class WallData;
}

namespace GD::UI {

class ActualSizeRenderThread {
public:
    // The ground of every tile, and of the view where no tile lies.
    inline static constexpr std::uint32_t kBackground = 0x25282A;

    struct FinishedTile {
        TileIndex Index;
        std::shared_ptr<platform::Picture> Picture;
    };
    // Draws the part `tile` (pixels of the wall picture) of the wall shown `wallPixels` large into
    // a new picture of the tile's size. Runs on the render thread.
    using Renderer = std::function<std::shared_ptr<platform::Picture>(
        Data::WallData& wall, platform::Rect tile, platform::Size wallPixels)>;

    explicit ActualSizeRenderThread(Renderer renderer = RenderTile);
    ~ActualSizeRenderThread();
    ActualSizeRenderThread(const ActualSizeRenderThread&) = delete;
    ActualSizeRenderThread& operator=(const ActualSizeRenderThread&) = delete;

    // The plain renderer: the ground, then the frames (with their shadows, without size labels)
    // that reach into the tile, at the wall picture's pixels per inch; the room photograph is
    // not drawn. A wall without a width gives the ground alone.
    static std::shared_ptr<platform::Picture> RenderTile(Data::WallData& wall, platform::Rect tile,
                                                         platform::Size wallPixels);

    // Main thread: the tiles to render from now on, first first, of `wall` shown `wallPixels`
    // large. Supersedes what was handed over before (its finished tiles not yet taken are
    // dropped) and starts the thread at the first call. Nothing after Stop.
    void Restart(std::shared_ptr<Data::WallData> wall, platform::Size wallPixels,
                 std::vector<TileIndex> queue);
    // Main thread: the tiles of the latest hand-over finished since the last call, in order.
    std::vector<FinishedTile> TakeFinished();
    // Whether finished tiles wait to be taken.
    bool WorkDone() const;
    // Ends the thread after the tile in progress (which is thrown away) and waits for it.
    void Stop();

    // For tests: waits until the thread has nothing left to render and sleeps; the number of
    // passes its loop has made; the hand-overs made.
    void WaitUntilIdle();
    std::uint64_t Passes() const;
    std::uint64_t Generation() const;

private:
    void Run(std::stop_token stop);

    Renderer mRenderer;
    mutable std::mutex mMutex;
    std::condition_variable_any mWake;
    std::condition_variable mIdleChanged;
    std::shared_ptr<Data::WallData> mWall;
    platform::Size mWallPixels;
    std::vector<TileIndex> mQueue;
    std::vector<FinishedTile> mFinished;
    std::uint64_t mGeneration = 0;
    std::uint64_t mPasses = 0;
    bool mIdle = true;
    bool mStopped = false;
    // Last: it ends, and is joined, before the state above goes.
    platform::Thread mThread;
};

} // namespace GD::UI
