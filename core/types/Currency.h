#pragma once
// A currency amount: a fixed-point number with four decimals, exact in sums and comparisons.
#include <compare>
#include <cstdint>
#include <string>

struct Currency {
    std::int64_t tenThousandths = 0;

    static Currency FromDouble(double amount); // rounded to the nearest ten-thousandth
    double ToDouble() const { return static_cast<double>(tenThousandths) / 10000.0; }
    std::string ToText() const; // "12.5", "-0.0001": no trailing zeros

    constexpr auto operator<=>(const Currency&) const = default;
};
