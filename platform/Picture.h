#pragma once
// Raster pictures. Two kinds are used side by side:
// - an alpha picture (Create(width, height)): every pixel has its own opacity; new ones are fully
//   transparent;
// - a 32-bit picture (Create(width, height, 32)): opaque, white when new; its transparency, when it
//   has any, is a separate mask picture of the same size (black opaque, white transparent).
// A depth-1 picture serves only as a mask. Pictures may be made and drawn on any thread, but one
// picture must not be used by two threads at once.
#include "platform/Colour.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class FolderItem;
class Graphics;

// A picture that cannot be made: a side below one pixel, or not enough memory.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Picture {
public:
    enum class FileFormat { PNG, JPEG };

    // How many pictures this process has made so far, on every thread, however made: what a
    // repaint costs shows in how many it makes.
    static std::uint64_t PicturesMade();

    // Raise PictureError for a side below 1 or when memory runs out.
    static std::shared_ptr<Picture> Create(int width, int height);
    // Depth 32 (or 24): an opaque white picture; depth 1: a white mask picture.
    static std::shared_ptr<Picture> Create(int width, int height, int depth);
    // An opaque white picture for a screen with `scale` device pixels per pixel of the interface
    // (its device pixel ratio, above 0): it holds width x height interface pixels, each made of
    // scale x scale device pixels, so what is drawn on it stays sharp on that screen. Its Graphics
    // draws in interface pixels; Width, Height and the pixel access count device pixels.
    static std::shared_ptr<Picture> CreateForScreen(int width, int height, double scale);
    // An opaque 32-bit picture whose pixels are left unset, for a decoder that writes every
    // pixel of every row (with alpha 255) at once: filling it white first would only be
    // overwritten. Raises PictureError as Create does.
    static std::shared_ptr<Picture> CreateUnfilled(int width, int height);
    // The memory of large unfilled pictures let go is kept (up to some tens of megabytes) for the
    // next ones, as an import makes and lets go of hundreds; this gives it back to the allocator.
    static void LetGoOfKeptMemory();
    // Nothing when the file is missing, unreadable or not a picture, when its header claims
    // more pixels than one picture may take (PictureSizeRefusal, asked before any memory is
    // taken for them), or when its reading would hold or do far more than its bytes carry: a
    // JPEG is decoded as every reader decodes it (JpegDecoding: refused as JpegHeadRefusal and
    // JpegWorkRefusal say, its work counted and stopped at what its bytes allow, its time at what a
    // camera's photograph of as much work spends, a file damaged in its last scans read as far as
    // the damage, one picture held at a time), a picture of any other format is held to the
    // memory a JPEG of its bytes may take. `failure`, when given, is then told why. A decoded picture with
    // transparency is an alpha picture, any other a 32-bit picture.
    static std::shared_ptr<Picture> Open(const FolderItem& file, std::string* failure = nullptr);
    // As Open, but a picture longer than maxSide on its longer side is scaled down to it while it
    // is read, in its proportions, so a huge file never decodes at full size.
    static std::shared_ptr<Picture> OpenWithin(const FolderItem& file, int maxSide,
                                               std::string* failure = nullptr);
    // As Open, from an encoded picture's bytes (downloads, stored thumbnails and proxies,
    // backgrounds, covers).
    static std::shared_ptr<Picture> Decode(std::span<const std::uint8_t> data,
                                           std::string* failure = nullptr);
    // As Decode, for a picture whose largest useful size is known (a stored thumbnail or proxy,
    // a catalogue picture): bytes declaring more than maxSide pixels on either side are refused
    // before anything is decoded, however few pixels the general limit would allow them.
    static std::shared_ptr<Picture> DecodeUpTo(std::span<const std::uint8_t> data, int maxSide,
                                               std::string* failure = nullptr);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const;
    int Height() const;
    // Device pixels per interface pixel: 1 but for pictures made by CreateForScreen.
    double Scale() const;
    // 32 for alpha and 32-bit pictures, 1 for mask pictures.
    int Depth() const { return mDepth; }
    bool HasAlphaChannel() const;

    // The picture's drawing object; the same one, with its settings, on every call.
    std::shared_ptr<platform::Graphics> Graphics();

    // Pixel and row access outside the picture raises std::out_of_range.
    // The pixel with its transparency (from the mask for a 32-bit picture).
    Colour Pixel(int x, int y) const;
    // Sets colour and, on an alpha picture, opacity. A 32-bit picture keeps its mask.
    void SetPixel(int x, int y, Colour colour);
    // Bulk access: `Width()` words of 0xAARRGGBB (alpha 255 opaque), premultiplied by alpha on
    // alpha pictures and with alpha 255 on the others. A row is valid until the next change of
    // the picture's size or kind.
    const std::uint32_t* Row(int y) const;
    std::uint32_t* Row(int y);

    // The transparency as a new mask picture (32-bit, black opaque, white transparent): derived
    // from the opacity of an alpha picture, a copy of a 32-bit picture's mask, or nothing.
    std::shared_ptr<Picture> CopyMask() const;
    // Replaces the picture's transparency by the mask's (which must have the same size).
    void ApplyMask(const Picture& mask);
    // 32-bit pictures only: the mask picture itself, shared; nothing removes it.
    void SetMask(std::shared_ptr<Picture> mask);
    std::shared_ptr<Picture> Mask() const { return mMask; }

    // Copies a rectangle of pixels unchanged (an alpha source's colour without its opacity into
    // a 32-bit picture). False when the rectangle does not lie inside both pictures.
    bool CopyPixelsFrom(const Picture& source, int destX, int destY, int sourceX, int sourceY, int width,
                        int height);

    std::shared_ptr<Picture> Clone() const;
    // A new picture of the same kind, width x height, showing the whole picture: when shrinking,
    // each pixel is the average of the pixels it covers (a box filter, so fine detail does not
    // alias into the smaller picture). A mask is shrunk alike. Raises PictureError as Create
    // does.
    std::shared_ptr<Picture> Shrunk(int width, int height) const;

    // Written to a temporary file and renamed into place; false leaves an old file untouched.
    // Quality 0 to 100 (JPEG only).
    bool Save(const FolderItem& file, FileFormat format, int quality = 90) const;
    // Empty when the picture cannot be encoded.
    std::vector<std::uint8_t> Encode(FileFormat format, int quality = 90) const;

    // Inside platform/ only (Data is defined there).
    struct Data;
    const std::shared_ptr<Data>& PictureData() const { return mData; }
    static std::shared_ptr<Picture> FromData(std::shared_ptr<Data> data, int depth);

private:
    Picture(std::shared_ptr<Data> data, int depth);

    std::shared_ptr<Data> mData;
    int mDepth = 32;
    std::shared_ptr<Picture> mMask;
    std::shared_ptr<platform::Graphics> mGraphics;
};

} // namespace platform
