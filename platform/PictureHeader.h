#pragma once
// What an encoded picture says of itself before it is decoded, for refusing pictures too large
// to decode. Every decoder asks before it takes memory for the pixels.
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The most memory one decoded picture may take, in megabytes: more than the photographs of
// current cameras need, far less than a damaged or hostile header can claim (65535 x 65535
// pixels would take 16 GB).
inline constexpr std::int64_t kPictureMemoryLimitMB = 2048;

// The longest side a picture of the program may have: its drawing and scaling take no more.
inline constexpr int kPictureSideLimit = 32767;

// The limits every decoder of the program holds a picture to before it takes memory or time for
// it. The program runs with these values. A process that must stay far inside its memory and its
// time for each picture (the fuzz targets) keeps the same rules at a smaller scale, so that files
// beyond them are still refused by the program's own checks rather than skipped; it sets them once,
// before anything is decoded, and they hold for the rest of the process.
struct PictureLimits {
    // One decoded picture's 32-bit pixels, and a multi-scan JPEG's coefficients.
    std::int64_t MemoryMB = kPictureMemoryLimitMB;
    // The pixels a JPEG's header may promise any of its readers.
    std::int64_t PhotoPixels = 400'000'000;
    // The block visits a multi-scan JPEG's scans may take together (scans times blocks).
    std::int64_t ScanWork = 40'000'000;
    // Above this many pixels a Huffman-coded JPEG whose bytes cannot hold its blocks is refused
    // rather than read as damaged.
    std::int64_t SmallPicturePixels = 64'000'000;
    // What any JPEG may take to decode whatever its bytes (about a third of a second): a damaged
    // file within it is read as damaged, one beyond it only when its bytes carry the picture.
    std::int64_t CheapMemoryMB = 256;
    std::int64_t CheapScanWork = 10'000'000;
};
const PictureLimits& CurrentPictureLimits();
void SetPictureLimits(const PictureLimits& limits);

// Why a picture of width x height pixels is not decoded: empty when its 32-bit pixels fit
// the picture memory limit.
std::string PictureSizeRefusal(std::int64_t width, std::int64_t height);

// The width and height the encoded picture declares in its header, read without decoding it;
// nothing when the data is not a picture the codecs know.
std::optional<Size> DeclaredPictureSize(std::span<const std::uint8_t> data);

} // namespace platform
