#pragma once
// SHA-256 digest (FIPS 180-4) of a byte string.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The 32-byte digest of the parts one after the other, as raw bytes in digest order.
std::string Sha256(std::initializer_list<std::string_view> parts);

} // namespace platform
