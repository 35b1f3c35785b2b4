#pragma once
// The photographs of a page's frames read side by side on the pool's workers as the page starts
// to draw for a file (at full resolution), each at its frame's size, instead of one after another
// inside the draw: the draw takes each frame's picture from here as it reaches the frame (reading
// it itself when no worker has begun it), so what it draws is what it would have read. A picture
// is held from its read until its frame takes it, one no frame took until the page is drawn (the
// end of this object): the read-ahead never holds more than the page's own frames' pictures.
// At the end every read not begun is given up and every read a worker runs is waited for, so no
// work is left on a worker however the draw ends. Nothing is read ahead on one core, where the
// draw reads as ever. A photograph drawn straight onto a surface that fits pictures (an export's
// page) is resampled to its frame by the worker that read it, right after the read, so that the
// draw only places it: the picture held is then the frame's, not the read's.
#include "model/project/PhotoReads.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class IGraphicsContext;
class PageCanvas;
class PlacedItem;

namespace Math {
class AABB;
} // namespace Math

namespace ImageHelper {
class WorkAhead;
} // namespace ImageHelper

class PageReadAhead final : public PhotoReads::Ahead {
public:
    // The reads the items (in drawing order) make when drawn now on the calling thread onto the
    // surface (none: one that fits no pictures), begun; held as the calling thread's read-ahead
    // until the end of this object.
    PageReadAhead(const std::vector<std::shared_ptr<PlacedItem>>& items, bool exportMode,
                  const IGraphicsContext* surface = nullptr);
    ~PageReadAhead() override;
    PageReadAhead(const PageReadAhead&) = delete;
    PageReadAhead& operator=(const PageReadAhead&) = delete;

    // The items drawn onto g with the pixels of their drawing in the page's order. While
    // photographs are read on workers, what each zone draws under its frames, which needs none of
    // them (its background and shadow), is drawn first, and an item whose photographs have come
    // goes before the ones still waiting for theirs, each only where nothing drawn before it in
    // the page's order is still to come: what can be drawn is drawn while the reads go on.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area);

    std::optional<PhotoReads::Ready> Take(const PhotoReads::Read& read, const PhotoReads::Fit* fit) override;
    bool ComesFitted(const PhotoReads::Read& read, const PhotoReads::Fit& fit) override;

private:
    enum class State { Waiting, Reading, Read, Taken, GivenUp };
    struct PlannedRead {
        std::size_t item = 0; // the index of the item whose frame reads it
        PhotoReads::Read read;
        std::optional<PhotoReads::Fit> fit;
        State state = State::Waiting;
        PhotoReads::Ready ready;
        std::exception_ptr failure;
    };

    // The first read planned for `read` with that fit (none: planned without) and not given out.
    std::vector<PlannedRead>::iterator Untaken(const PhotoReads::Read& read, const PhotoReads::Fit* fit);
    // The read at `index`, on a worker, unless the draw took it or it was given up.
    void ReadOnWorker(int index);
    // Whether no read of the item's frames is still to come.
    bool Arrived(std::size_t item);
    // Once a read ends after the `seen` ones, working on what the pool is given meanwhile: true,
    // with `seen` counting it; false at once when no worker reads.
    bool AwaitAnotherRead(int& seen);

    std::vector<std::shared_ptr<PlacedItem>> mItems;
    std::mutex mMutex;
    std::vector<PlannedRead> mReads;
    int mEnded = 0; // reads ended on workers
    std::unique_ptr<ImageHelper::WorkAhead> mWork;
    std::optional<PhotoReads::AheadScope> mScope;
};
