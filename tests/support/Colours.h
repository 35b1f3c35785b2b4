#pragma once
// Colours compared with a tolerance, for pictures that went through a codec, a resampling or a
// colour conversion.
#include <cstdint>
#include <cstdlib>

namespace testsupport {

// Whether two colours differ by at most `tolerance` in each of their four bytes (alpha or
// transparency, red, green, blue).
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance)
            return false;
    return true;
}

} // namespace testsupport
