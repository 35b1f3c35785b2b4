#pragma once
// The pixels of a large picture, and views onto them. A root store owns its storage (memory or a
// mapped temporary file, see PixelStorage); a view made by ClipImage or AlphaChannel shares the
// root's bytes, so whatever is written through a view lands in the picture it came from.
//
// Colour pictures keep red, green, blue and, with alpha, a transparency byte per pixel: 0 opaque,
// 255 fully transparent, as in the top byte of the program's colours (0xTTRRGGBB). A gray store has one
// channel (a transparency view is one).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace ImageHelper {

class PixelStorage;

// Picture formats, as callers pass them.
inline constexpr int ImageFormatRGB = 1;
inline constexpr int ImageFormatRGBA = 2;
inline constexpr int ImageFormatGray = 10;
// Intermediate pictures of a resample: of an RGB source, and of any other source.
inline constexpr int ImageFormatScaling4 = 36;
inline constexpr int ImageFormatScaling5 = 37;

// Resample filters.
inline constexpr int ScaleTriangle = 1;
inline constexpr int ScaleCubic = 7;

class PixelStore : public std::enable_shared_from_this<PixelStore> {
public:
    // Bytes a picture of that size and format needs; -1 for a format that is not known.
    static std::int64_t CalculateMemory(int width, int height, int format);
    // A blank store (contents undefined); nothing for an unknown format or a side below 1.
    // Raises FException when memory or the temporary file cannot be had.
    static std::shared_ptr<PixelStore> Create(int width, int height, int format, bool inFile);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int ImageFormat() const { return mFormat; }
    int Channels() const { return mChannels; }
    bool HasAlpha() const { return mChannels == 4; }
    bool HasBlue() const { return mChannels >= 3; }
    bool HasGray() const { return mChannels == 1; }
    bool IsMapping() const;
    // Whether the two are views of the same pixels (or the same store).
    bool SharesPixelsWith(const PixelStore& other) const { return mStorage == other.mStorage; }
    // The store a view was made from; nothing for a root store.
    const std::shared_ptr<PixelStore>& Parent() const { return mParent; }

    // A view of the rectangle, sharing this store's pixels; nothing unless the rectangle has area
    // and lies wholly inside.
    std::shared_ptr<PixelStore> ClipImage(int x, int y, int width, int height) const;
    // A one-channel view of the transparency; nothing for a store without alpha.
    std::shared_ptr<PixelStore> AlphaChannel() const;

    // Row y of the view: the first channel of its first pixel, pixels PixelStride() bytes apart.
    // The pointer follows the rules of PixelStorage::Row.
    std::uint8_t* PixelRow(int y) const;
    // The same, only to read: a file-backed picture need not write the row back.
    const std::uint8_t* ReadRow(int y) const;
    int PixelStride() const { return mStride; }

    // Every channel of every pixel set to value.
    void FillRect(std::uint8_t value);
    // Every channel of the rectangle (clipped to the store) set to value.
    void FillRect(int x, int y, int width, int height, std::uint8_t value);
    // The colour mixed into the colour channels of the rectangle with weight / 255; the
    // transparency is left alone.
    void FillRectApply(int x, int y, int width, int height, int red, int green, int blue, int weight);
    // The colour laid over the rectangle by its own opacity (source over), transparency included.
    void CompositeRect(int x, int y, int width, int height, std::uint32_t colour);

    // The source's pixels copied one to one into the rectangle at (destX, destY): colours, and
    // the transparency when both have it. A colour source into a gray store gives its blue
    // channel. The rectangle is clipped to both stores.
    void CopyPixels(const PixelStore& source, int destX, int destY, int width, int height, int sourceX,
                    int sourceY);
    // The source laid over the rectangle through its own transparency (source over). A source
    // without alpha is copied.
    // The colour colours[a] composited at opacity a over each pixel of the width x height
    // rectangle at (x, y), a read from coverage(row)[column] in the rectangle's own coordinates:
    // what Composite does with a picture of those colours at those opacities (opacity 0 leaves the
    // pixel). Clipped to the store; nothing on a store of fewer than three channels.
    void CompositeCoverage(int x, int y, int width, int height,
                           const std::function<const std::uint8_t*(int row)>& coverage,
                           const std::array<std::array<std::uint8_t, 3>, 256>& colours);
    void Composite(const PixelStore& source, int destX, int destY, int width, int height, int sourceX,
                   int sourceY);

    // This store receives the whole source resampled to its own size with the filter; a filter
    // that is not known, or a source of other channels, scales fast. Intermediate pictures larger
    // than kIntermediateMemoryLimit go to files.
    void Scale(const PixelStore& source, int filter);
    // This store, of colours without alpha, receives an opaque picture of 0xAARRGGBB pixels held
    // outside any store resampled to its own size, the same pixels Scale gives from a store of
    // the picture's colours: `row(y)` is the first of the `width` pixels of the picture's row y
    // (any thread may ask). Every band of the work takes a row's colours about once, so no copy
    // of the picture is made. False, changing nothing, for another store, filter, or a reduction
    // below half (Scale shrinks those first).
    bool ScaleFromColours(const std::function<const std::uint32_t*(int y)>& row, int width, int height,
                          int filter);
    // This store receives the source shrunk by a whole factor, each pixel the average of a
    // factor x factor block (the source must be at least factor times this store's size).
    void BoxShrink(const PixelStore& source, int factor);
    // Nearest-pixel scaling of the whole source to this store's size.
    void ScaleFast(const PixelStore& source);
    void HMirror();

    // Row y as red, green, blue bytes (width x 3, no padding), into `out`, or the row itself when
    // it already has that layout; the transparency is dropped.
    const std::uint8_t* RowRGB(int y, std::uint8_t* out) const;
    // Row y as red, green, blue, alpha (255 opaque) into `out` (width x 4).
    void RowRGBA(int y, std::uint8_t* out) const;

    // One pixel as 0xTTRRGGBB (a gray store gives its value in every channel, opaque).
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t colour);

private:
    PixelStore() = default;

    static constexpr std::int64_t kIntermediateMemoryLimit = 104857600;

    std::shared_ptr<PixelStorage> mStorage;
    std::shared_ptr<PixelStore> mParent;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mFormat = ImageFormatRGB;
    int mChannels = 3;
    int mOffset = 0; // channel of the storage where this view's first channel lies
    int mStride = 3; // the storage's channels per pixel
};

} // namespace ImageHelper
