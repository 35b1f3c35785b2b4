#include "gallery/actualsize/ActualSizeRenderThread.h"

#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "platform/Picture.h"

#include <atomic>
#include <string>

namespace GD::UI {

namespace {

// Thread names must differ within a run.
std::string NextRenderThreadName() {
    static std::atomic<int> made{0};
    return "ActualSizeRender" + std::to_string(++made);
}

} // namespace

ActualSizeRenderThread::ActualSizeRenderThread(Renderer renderer)
    : mRenderer(std::move(renderer)), mThread(NextRenderThreadName()) {}

ActualSizeRenderThread::~ActualSizeRenderThread() {
    Stop();
}

std::shared_ptr<platform::Picture>
ActualSizeRenderThread::RenderTile(Data::WallData& wall, platform::Rect tile, platform::Size wallPixels) {
    auto picture = platform::Picture::Create(std::max(1, tile.Width), std::max(1, tile.Height), 32);
    const auto g = Extensions::ToGraphicsContext(picture->Graphics());
    g->SetForeColor(kBackground);
    g->FillRect(0, 0, picture->Width(), picture->Height());
    const double wallWidth = wall.Width();
    if (!(wallWidth > 0) || wallPixels.Width <= 0)
        return picture;
    const double scale = wallPixels.Width / wallWidth;
    const Data::FrameDrawOptions options{true, false, false, false};
    const int reach = Data::FrameData::kShadowOffset + Data::FrameData::kShadowMargin;
    for (const auto& frame : wall.Children()) {
        if (!frame || frame->Hidden())
            continue;
        const auto bounds = frame->GetBounds();
        const platform::Rect pixels{static_cast<int>(bounds.Left() * scale) - reach,
                                    static_cast<int>(bounds.Top() * scale) - reach,
                                    static_cast<int>(bounds.Width * scale) + 2 * reach + 1,
                                    static_cast<int>(bounds.Height * scale) + 2 * reach + 1};
        if (pixels.Right() < tile.Left || tile.Right() < pixels.Left || pixels.Bottom() < tile.Top ||
            tile.Bottom() < pixels.Top)
            continue;
        frame->DrawAtPos(*g, bounds.Left() - tile.Left / scale, bounds.Top() - tile.Top / scale, scale, false,
                         options);
    }
    return picture;
}

void ActualSizeRenderThread::Restart(std::shared_ptr<Data::WallData> wall, platform::Size wallPixels,
                                     std::vector<TileIndex> queue) {
    {
        const std::lock_guard lock(mMutex);
        if (mStopped)
            return;
        mWall = std::move(wall);
        mWallPixels = wallPixels;
        mQueue = std::move(queue);
        mFinished.clear();
        ++mGeneration;
        mIdle = mQueue.empty();
    }
    mWake.notify_all();
    if (mThread.GetState() == platform::Thread::State::NotRunning)
        mThread.Start([this](std::stop_token stop) { Run(std::move(stop)); });
}

std::vector<ActualSizeRenderThread::FinishedTile> ActualSizeRenderThread::TakeFinished() {
    const std::lock_guard lock(mMutex);
    return std::exchange(mFinished, {});
}

bool ActualSizeRenderThread::WorkDone() const {
    const std::lock_guard lock(mMutex);
    return !mFinished.empty();
}

void ActualSizeRenderThread::Stop() {
    {
        const std::lock_guard lock(mMutex);
        mStopped = true;
        mQueue.clear();
        mFinished.clear();
        mWall.reset();
    }
    mThread.RequestStop();
    mWake.notify_all();
    if (mThread.GetState() == platform::Thread::State::Running)
        mThread.Join();
    mIdleChanged.notify_all();
}

void ActualSizeRenderThread::WaitUntilIdle() {
    std::unique_lock lock(mMutex);
    mIdleChanged.wait(lock, [this] { return mIdle || mStopped; });
}

std::uint64_t ActualSizeRenderThread::Passes() const {
    const std::lock_guard lock(mMutex);
    return mPasses;
}

std::uint64_t ActualSizeRenderThread::Generation() const {
    const std::lock_guard lock(mMutex);
    return mGeneration;
}

void ActualSizeRenderThread::Run(std::stop_token stop) {
    while (true) {
        TileIndex tile;
        std::shared_ptr<Data::WallData> wall;
        platform::Size wallPixels;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(mMutex);
            if (mQueue.empty()) {
                mIdle = true;
                mIdleChanged.notify_all();
            }
            mWake.wait(lock, stop, [this] { return !mQueue.empty(); });
            if (stop.stop_requested())
                return;
            ++mPasses;
            mIdle = false;
            tile = mQueue.front();
            mQueue.erase(mQueue.begin());
            wall = mWall;
            wallPixels = mWallPixels;
            generation = mGeneration;
        }
        std::shared_ptr<platform::Picture> picture;
        try {
            picture = mRenderer(*wall, TileBounds(tile, wallPixels), wallPixels);
        } catch (const std::exception& error) {
            AppLog::Error(nullptr, std::string("Actual size tile could not be rendered: ") + error.what());
        }
        const std::lock_guard lock(mMutex);
        // A hand-over while the tile rendered made it stale: the view asks again for what it
        // still lacks.
        if (picture && generation == mGeneration && !mStopped)
            mFinished.push_back({tile, std::move(picture)});
    }
}

} // namespace GD::UI
