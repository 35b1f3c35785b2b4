#pragma once
// A colour as the program stores and compares it: 0xTTRRGGBB, the top byte transparency
// (0 = opaque). Its text form keeps all four channels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Color {
    std::uint32_t value = 0;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t ttrrggbb) : value(ttrrggbb) {}

    constexpr std::uint8_t Transparency() const { return static_cast<std::uint8_t>(value >> 24); }
    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(value >> 16); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(value); }

    // "&h" and eight hexadecimal digits, TTRRGGBB.
    std::string ToText() const;
    // Reads "&hTTRRGGBB", "&hRRGGBB" (opaque), "#..." and "&c..." the same way; none otherwise.
    static std::optional<Color> FromText(std::string_view text);

    constexpr bool operator==(const Color&) const = default;
};
