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

// Why a picture of width x height pixels is not decoded: empty when its 32-bit pixels fit
// kPictureMemoryLimitMB.
std::string PictureSizeRefusal(std::int64_t width, std::int64_t height);

// The width and height the encoded picture declares in its header, read without decoding it;
// nothing when the data is not a picture the codecs know.
std::optional<Size> DeclaredPictureSize(std::span<const std::uint8_t> data);

} // namespace platform
