#pragma once
// The program's colour: 0xTTRRGGBB, the top byte being transparency (0 opaque, 255 fully
// transparent), as colours are stored and compared throughout. Only platform/ converts it to a
// framework colour.
#include <cstdint>

using ColorValue = std::uint32_t;

namespace ColorChannels {

inline constexpr int kTransparencyShift = 24;
inline constexpr int kRedShift = 16;
inline constexpr int kGreenShift = 8;
inline constexpr int kBlueShift = 0;

constexpr int Channel(ColorValue color, int shift) {
    return static_cast<int>((color >> shift) & 0xFFu);
}
// Channels outside 0..255 keep only their low byte.
constexpr ColorValue Make(int red, int green, int blue, int transparency = 0) {
    const auto byte = [](int value) { return static_cast<ColorValue>(value) & 0xFFu; };
    return byte(transparency) << kTransparencyShift | byte(red) << kRedShift | byte(green) << kGreenShift |
           byte(blue) << kBlueShift;
}

} // namespace ColorChannels
