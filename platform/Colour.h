#pragma once
// The program's colour: 0xTTRRGGBB, where the top byte is transparency (0 opaque, 255 fully
// transparent), the way colours are stored and compared throughout the program. Qt counts the
// top byte the other way round (alpha, 255 opaque); the conversion happens only here.
#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour RGB(int red, int green, int blue, int transparency = 0) {
    return (static_cast<Colour>(transparency & 0xFF) << 24) | (static_cast<Colour>(red & 0xFF) << 16) |
           (static_cast<Colour>(green & 0xFF) << 8) | static_cast<Colour>(blue & 0xFF);
}
constexpr int Red(Colour colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
constexpr int Green(Colour colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int Blue(Colour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int Transparency(Colour colour) {
    return static_cast<int>(colour >> 24);
}
constexpr int Alpha(Colour colour) {
    return 255 - Transparency(colour);
}

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

// Qt's unpremultiplied 0xAARRGGBB (QRgb) from and to the program's colour.
constexpr std::uint32_t ToQtArgb(Colour colour) {
    return colour ^ 0xFF000000u;
}
constexpr Colour FromQtArgb(std::uint32_t argb) {
    return argb ^ 0xFF000000u;
}

} // namespace platform
