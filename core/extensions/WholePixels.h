#pragma once
// A size computed in real numbers becomes whole pixels by dropping the fraction (toward zero).
// NaN gives 0 and values beyond the integer range its nearest end, so no cast sees them.
#include <cmath>
#include <limits>

namespace Extensions {

constexpr int WholePixels(double value) {
    if (value != value)
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace Extensions
