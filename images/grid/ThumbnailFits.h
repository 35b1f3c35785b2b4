#pragma once
// Decoded thumbnails fitted to their cells' boxes on worker threads: what a paint's budget leaves
// over (a screenful of photographs decoded together, a scroll that brings rows into view) shows at
// the next frame instead of a few cells a frame, and no frame pays for the fits. A source picture
// is only read on the workers; the fitted picture is handed back on the main thread.
#include "core/threads/WorkerPool.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {
class Picture;
} // namespace platform

class ThumbnailFits {
public:
    using PictureRef = std::shared_ptr<platform::Picture>;
    using Fitted = std::function<void(PictureRef)>;

    // Fits waiting for a worker beyond this are given up, the oldest first (cells scrolled past).
    inline static constexpr std::size_t kMaxWaiting = 96;

    // The program's one set of workers, started on first use.
    static ThumbnailFits& Shared();

    ThumbnailFits();
    // Stops the workers and waits for them; fits not made are not answered.
    ~ThumbnailFits();
    ThumbnailFits(const ThumbnailFits&) = delete;
    ThumbnailFits& operator=(const ThumbnailFits&) = delete;

    // Fits `source` to width x height as ImageHelper::MakeThumbnailAtSize does (filling the box
    // when `crop`) on a worker; `fitted` runs on the main thread with the picture, or with nothing
    // when the fit was given up or failed, so that whoever asked can ask again when it draws.
    void Fit(PictureRef source, int width, int height, bool crop, Fitted fitted);
    // Fits waiting or being made.
    std::size_t Pending() const;
    // The workers stop, the fit in hand finished; fits not made are not answered.
    void Stop();

private:
    static void Answer(Fitted fitted, PictureRef picture);

    WorkerPool mWorkers;
};
