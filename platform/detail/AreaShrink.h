#pragma once
// Inside platform/ only: shrinking rows of 32-bit pixels by averaging the area each new pixel
// covers, the box filter of Picture::Shrunk.
#include <cstdint>

namespace platform {

// Rows of 32-bit pixels in memory: `stride` bytes from the start of one row to the next.
template <typename Byte> struct PixelRows {
    Byte* bits = nullptr;
    int width = 0;
    int height = 0;
    long stride = 0;
};

// Fills `to` with `from` shrunk to its size: each of its pixels is the average of the part of
// `from` it covers, every byte of a pixel averaged alike (so premultiplied pixels stay valid and
// opaque ones opaque). Neither side of `to` may be larger than that of `from`, nor below 1. Down a
// column the weights are 1/256ths, so a shrinking of a side more than a few times is coarse where
// rows alternate sharply (up to half a level per source row). False, with `to` untouched, on a
// processor this is not written for.
bool ShrinkByArea(const PixelRows<const std::uint8_t>& from, const PixelRows<std::uint8_t>& to);

} // namespace platform
