#pragma once
// MD5 digest (RFC 1321) of a byte string.
#include <string>
#include <string_view>

namespace platform {

// The 16-byte digest as 32 lower-case hexadecimal digits, in digest order.
std::string Md5Hex(std::string_view bytes);

} // namespace platform
