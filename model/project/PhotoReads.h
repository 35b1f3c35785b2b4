#pragma once
// The reads of photographs' files that draws at full resolution make (Image::Picture and
// Image::DecodedPicture through the loading services): planned on the rendering thread, with
// what its settings say (the export's profile), and made on any thread with the same result; and
// the pictures read ahead for the draws of a thread (a page's frames read side by side before
// the page is drawn), which those reads take instead of reading the file again.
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

// The read made, on any thread, as the thread that planned it at full resolution would make it;
// nothing when the file cannot be read.
std::shared_ptr<platform::Picture> Make(const Read& read);

// The picture read ahead for a read, or the read made now when none was.
std::shared_ptr<platform::Picture> Taken(const Read& read);

// Pictures read ahead for the draws of the calling thread, while an AheadScope holds them.
class Ahead {
public:
    virtual ~Ahead() = default;
    // The picture read for `read` (nothing inside when the file could not be read), given out
    // once; nothing when none was read ahead for it. What the read threw is thrown here.
    virtual std::optional<std::shared_ptr<platform::Picture>> Take(const Read& read) = 0;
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
