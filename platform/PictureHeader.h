#pragma once
// What an encoded picture says of itself before it is decoded, for refusing pictures too large
// to decode from data the program does not control.
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The width and height the encoded picture declares in its header, read without decoding it;
// nothing when the data is not a picture the codecs know.
std::optional<Size> DeclaredPictureSize(std::span<const std::uint8_t> data);

} // namespace platform
