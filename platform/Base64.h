#pragma once
// Base64 text of the standard alphabet (RFC 4648), without line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Base64Encode(std::string_view bytes);
// The decoded bytes, or none when the text is not Base64 (a character outside the alphabet,
// misplaced padding, a length that cannot be).
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace platform
