#include "core/extensions/TextExtensions.h"

#include "core/math/Math.h"

#include <cmath>
#include <cstdint>

namespace Extensions {

std::string CutAtNul(std::string_view value) {
    return std::string(value.substr(0, value.find('\0')));
}

std::string FormatCurrency(double amount, std::string_view symbol) {
    // Amounts are kept to ten-thousandths; rounding from there, not from the binary fraction,
    // makes 1.005 round up as it reads.
    const std::int64_t units = Math::TruncateToInt64(std::round(amount * 10000));
    std::int64_t cents = units / 100;
    const std::int64_t rest = units % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t fraction = magnitude % 100;
    return std::string(symbol) + (negative ? "-" : "") + std::to_string(magnitude / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

std::string EncodeURLComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace Extensions
