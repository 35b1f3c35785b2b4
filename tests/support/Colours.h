#pragma once
// Colours compared with a tolerance, for pictures that went through a codec, a resampling or a
// colour conversion; and a picture of four coloured quarters, whose turns and mirrors show.
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace testsupport {

// The plain colours pictures are drawn with and read back in, as 0xRRGGBB.
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kYellow = 0xFFFF00;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;

// Whether two colours differ by at most `tolerance` in each of their four bytes (alpha or
// transparency, red, green, blue).
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance)
            return false;
    return true;
}

// The four quarters, as 0xRRGGBB.
struct Quarters {
    std::uint32_t topLeft = 0xFF0000;     // red
    std::uint32_t topRight = 0x00FF00;    // green
    std::uint32_t bottomLeft = 0x0000FF;  // blue
    std::uint32_t bottomRight = 0xFFFF00; // yellow

    // The colour at (x, y) of a width x height picture of these quarters.
    std::uint32_t At(int x, int y, int width, int height) const {
        const bool right = x >= width / 2;
        const bool bottom = y >= height / 2;
        return bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
    }
    // Whether a width x height picture, read through `pixel` (0x..RRGGBB), shows these quarters:
    // each read at its centre, away from the blur of block edges.
    bool ShownBy(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) const {
        for (const int y : {height / 4, height * 3 / 4})
            for (const int x : {width / 4, width * 3 / 4})
                if (!Near(pixel(x, y) & 0xFFFFFF, At(x, y, width, height), 24))
                    return false;
        return true;
    }
};

} // namespace testsupport
