#pragma once
// Decoding pictures from the bytes of an image file, and encoding them as JPEG.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Pixels in rows from the top, each 0xTTRRGGBB (top byte transparency, 0 = opaque).
struct RasterImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Raises std::runtime_error for bytes that are no picture the program can read.
RasterImage DecodeImage(std::string_view bytes);
// JPEG file bytes at `quality` (1 to 100). Raises std::runtime_error for an empty picture.
std::string EncodeJpeg(const RasterImage& image, int quality);

} // namespace platform
