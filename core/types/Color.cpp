#include "core/types/Color.h"

#include <cstdio>

std::string Color::ToText() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&h%08X", static_cast<unsigned>(value));
    return buffer;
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
