#include "core/types/Color.h"

#include <cstdint>

std::string Color::ToText() const {
    // "&h" and eight upper-case hexadecimal digits, written by hand: a save writes a few colours
    // for every item of every page.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "&h00000000";
    auto bits = static_cast<std::uint32_t>(value);
    for (auto digit = text.rbegin(); digit != text.rbegin() + 8; ++digit, bits >>= 4)
        *digit = kDigits[bits & 0xF];
    return text;
}

std::optional<Color> Color::FromText(std::string_view text) {
    if (text.starts_with("&h") || text.starts_with("&H") || text.starts_with("&c") || text.starts_with("&C"))
        text.remove_prefix(2);
    else if (text.starts_with("#"))
        text.remove_prefix(1);
    else
        return std::nullopt;
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return Color(value);
}
