#pragma once
// The reads of photographs' files that draws at full resolution make (Image::Picture and
// Image::DecodedPicture through the loading services): planned on the rendering thread, with
// what its settings say (the export's profile), and made on any thread with the same result; and
// the pictures read ahead for the draws of a thread (a page's frames read side by side before
// the page is drawn), which those reads take instead of reading the file again.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class Image;

namespace platform {
class Picture;
} // namespace platform

namespace PhotoReads {

// One read: Services::LoadDecodedPicture (Decoded) or LoadFullPicture of the file, converted to
// the profile, covering the size.
struct Read {
    bool Decoded = false;
    std::string Path;
    std::string Profile;
    int Width = 0;
    int Height = 0;
    bool operator==(const Read&) const = default;
};

// The read Image::Picture (or DecodedPicture, with decoded) of width x height makes on the
// calling thread now; nothing when it reads no file through the loading services (not at full
// resolution, no loading service, a pattern).
std::optional<Read> Planned(const Image& image, int width, int height, bool decoded);

// Which part of a picture read for a draw that places it at its size is drawn: worked out from
// the picture itself, on any thread, from values taken when it was planned.
class FitSource {
public:
    virtual ~FitSource() = default;
    // The source rectangle of the picture drawn into the whole destination when the picture,
    // opaque, covers it; nothing when the draw would draw it otherwise (it is then drawn as read).
    virtual std::optional<platform::Rect> Source(const platform::Picture& picture) const = 0;
    // Whether the other works out the same rectangles (the draw finds the fit planned for it).
    virtual bool Same(const FitSource& other) const = 0;
};

// A read's picture resampled where it was read, by the surface's own way (PictureFitter), to the
// destination it is drawn to at its size, so that the draw only places it.
struct Fit {
    std::shared_ptr<const FitSource> Crop;
    platform::Size Size;
    platform::Size Bound;
    PictureFitter Fitter;
    // Fits of the same rectangles to the same destination (the fitter is the surface's).
    bool SameAs(const Fit& other) const {
        return Crop && other.Crop && Crop->Same(*other.Crop) && Size == other.Size && Bound == other.Bound;
    }
};

// What a read for a fit gives: the picture fitted, or the picture as read when it was not fitted
// (nothing in either when the file could not be read).
struct Ready {
    std::shared_ptr<platform::Picture> Picture;
    std::shared_ptr<LargePictureSource> Fitted;
};

// The read made, on any thread, as the thread that planned it at full resolution would make it;
// nothing when the file cannot be read.
std::shared_ptr<platform::Picture> Make(const Read& read);

// The read made and fitted, on any thread, as the draw that planned both would draw it.
Ready MakeReady(const Read& read, const Fit& fit);

// The picture read ahead for a read, or the read made now when none was.
std::shared_ptr<platform::Picture> Taken(const Read& read);
// What was read ahead for the read with that fit; nothing when nothing was (the draw then reads).
std::optional<Ready> TakenReady(const Read& read, const Fit& fit);
// Whether TakenReady of the read with that fit gives it fitted, known now: false for a read still
// under way or not begun (nothing is waited for), or that was not fitted.
bool ComesFitted(const Read& read, const Fit& fit);

// Pictures read ahead for the draws of the calling thread, while an AheadScope holds them.
class Ahead {
public:
    virtual ~Ahead() = default;
    // What was read for `read` planned with that fit (none: planned without), given out once;
    // nothing when none was read ahead for it. What the read threw is thrown here.
    virtual std::optional<Ready> Take(const Read& read, const Fit* fit) = 0;
    // Whether Take of the read with that fit gives it fitted, known now (see ComesFitted); takes
    // nothing and waits for nothing.
    virtual bool ComesFitted(const Read& read, const Fit& fit) = 0;
};

// The read-ahead of the calling thread's draws until the scope ends; scopes nest, the innermost
// answering.
class AheadScope {
public:
    explicit AheadScope(Ahead& ahead);
    ~AheadScope();
    AheadScope(const AheadScope&) = delete;
    AheadScope& operator=(const AheadScope&) = delete;

private:
    Ahead* mOuter;
};

} // namespace PhotoReads
