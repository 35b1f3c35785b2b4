#include "images/grid/ThumbnailFits.h"

#include "imaging/helpers/PictureScaling.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

ThumbnailFits& ThumbnailFits::Shared() {
    static ThumbnailFits fits;
    // Its workers fit with the toolkit: they stop as the program ends.
    static const bool stopsAtEnding = (platform::AtEnding([] { fits.Stop(); }), true);
    (void)stopsAtEnding;
    return fits;
}

ThumbnailFits::ThumbnailFits() {
    // A fit takes a fraction of a millisecond: a few threads fit a screenful within a frame.
    const int count = std::clamp(platform::UsableCores() / 2, 1, 4);
    for (int i = 0; i < count; ++i) {
        auto& thread =
            mThreads.emplace_back(std::make_unique<platform::Thread>("ThumbnailFit" + std::to_string(i)));
        thread->Start([this](std::stop_token stop) { Work(stop); });
    }
}

ThumbnailFits::~ThumbnailFits() {
    Stop();
}

void ThumbnailFits::Stop() {
    for (const auto& thread : mThreads)
        thread->RequestStop();
    mChanged.notify_all();
    for (const auto& thread : mThreads)
        thread->Join();
}

void ThumbnailFits::Answer(Fitted fitted, PictureRef picture) {
    platform::PostToMainThread(
        [fitted = std::move(fitted), picture = std::move(picture)] { fitted(picture); });
}

void ThumbnailFits::Fit(PictureRef source, int width, int height, bool crop, Fitted fitted) {
    std::vector<Job> givenUp;
    {
        const std::lock_guard lock(mMutex);
        mQueue.push_back({std::move(source), width, height, crop, std::move(fitted)});
        while (mQueue.size() > kMaxWaiting) {
            givenUp.push_back(std::move(mQueue.front()));
            mQueue.pop_front();
        }
    }
    mChanged.notify_one();
    for (auto& job : givenUp)
        Answer(std::move(job.fitted), nullptr);
}

std::size_t ThumbnailFits::Pending() const {
    const std::lock_guard lock(mMutex);
    return mQueue.size() + mBusy;
}

void ThumbnailFits::Work(const std::stop_token& stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [&] { return stop.stop_requested() || !mQueue.empty(); });
            if (stop.stop_requested())
                return;
            // The newest first: the cells on screen now.
            job = std::move(mQueue.back());
            mQueue.pop_back();
            ++mBusy;
        }
        PictureRef picture;
        try {
            if (job.source && job.width > 0 && job.height > 0)
                picture = ImageHelper::MakeThumbnailAtSize(job.source, job.width, job.height, job.crop);
        } catch (const std::exception&) {
            // No memory for the box: the cell asks again when it draws.
        }
        job.source.reset();
        Answer(std::move(job.fitted), std::move(picture));
        const std::lock_guard lock(mMutex);
        --mBusy;
    }
}
