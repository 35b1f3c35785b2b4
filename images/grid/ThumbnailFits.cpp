#include "images/grid/ThumbnailFits.h"

#include "imaging/helpers/PictureScaling.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <exception>
#include <utility>

ThumbnailFits& ThumbnailFits::Shared() {
    static ThumbnailFits fits;
    // Its workers fit with the toolkit: they stop as the program ends.
    static const bool stopsAtEnding = (platform::AtEnding([] { fits.Stop(); }), true);
    (void)stopsAtEnding;
    return fits;
}

// A fit takes a fraction of a millisecond: a few threads fit a screenful within a frame. The
// newest first: the cells on screen now.
ThumbnailFits::ThumbnailFits()
    : mWorkers("ThumbnailFit", std::clamp(platform::UsableCores() / 2, 1, 4), WorkerPool::Order::NewestFirst,
               kMaxWaiting) {}

ThumbnailFits::~ThumbnailFits() {
    Stop();
}

void ThumbnailFits::Stop() {
    mWorkers.Stop();
}

void ThumbnailFits::Answer(Fitted fitted, PictureRef picture) {
    platform::PostToMainThread(
        [fitted = std::move(fitted), picture = std::move(picture)] { fitted(picture); });
}

void ThumbnailFits::Fit(PictureRef source, int width, int height, bool crop, Fitted fitted) {
    // Shared by the job and its giving up, whichever comes.
    auto answer = std::make_shared<Fitted>(std::move(fitted));
    mWorkers.Add({[source = std::move(source), width, height, crop, answer]() mutable {
                      PictureRef picture;
                      try {
                          if (source && width > 0 && height > 0)
                              picture = ImageHelper::MakeThumbnailAtSize(source, width, height, crop);
                      } catch (const std::exception&) {
                          // No memory for the box: the cell asks again when it draws.
                      }
                      source.reset();
                      Answer(std::move(*answer), std::move(picture));
                  },
                  [answer] { Answer(std::move(*answer), nullptr); }});
}

std::size_t ThumbnailFits::Pending() const {
    return mWorkers.Pending();
}
