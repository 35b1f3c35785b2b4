#pragma once
// The marks that tell the test photographs apart by what they show: a grid of kMarkColumns x
// kMarkRows cells over the whole photograph, each in the photograph's ink or its paper (the ink
// made much lighter or darker) as the bits of its mark say. Two photographs of different marks differ in
// about half their cells, so a page showing the wrong one, or a blank frame, shows at once; the cell edges
// run across the whole picture every eighth of its width, so a crop moved by a few percent moves edges
// everywhere. The average colour still follows the ink, for tests that only look at that.
#include "platform/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace testsupport {

inline constexpr int kMarkColumns = 8;
inline constexpr int kMarkRows = 6;

// The paper colour of an ink: the ink taken three quarters of the way to white when it is dark,
// to black when it is light. The cells then differ in brightness by at least 96 levels and
// little in hue, which JPEG files keep at full resolution (their colour is stored at half).
constexpr std::uint32_t MarkPaper(std::uint32_t ink) {
    const std::uint32_t r = (ink >> 16) & 0xFF;
    const std::uint32_t g = (ink >> 8) & 0xFF;
    const std::uint32_t b = ink & 0xFF;
    const bool dark = (299 * r + 587 * g + 114 * b) / 1000 < 128;
    std::uint32_t paper = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t c = (ink >> shift) & 0xFF;
        paper |= (dark ? c + (255 - c) * 3 / 4 : c / 4) << shift;
    }
    return paper;
}

// Whether cell (column, row) of the mark is in ink: a bit of a mixing hash of the mark and the
// cell, so that marks near in value are as unlike as any two.
constexpr bool MarkCellInk(std::uint32_t mark, int column, int row) {
    std::uint64_t z =
        (static_cast<std::uint64_t>(mark) << 8 | static_cast<std::uint64_t>(row * kMarkColumns + column)) +
        0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return ((z ^ (z >> 31)) & 1) != 0;
}

// The pixels (0xRRGGBB) of a width x height photograph marked in `ink`: the ink is its mark too,
// so photographs of different inks carry different marks.
inline std::function<std::uint32_t(int x, int y)> MarkedPixels(std::uint32_t ink, int width, int height) {
    return [ink, paper = MarkPaper(ink), width, height](int x, int y) {
        const int column = width > 0 ? x * kMarkColumns / width : 0;
        const int row = height > 0 ? y * kMarkRows / height : 0;
        return MarkCellInk(ink, column, row) ? ink : paper;
    };
}

// The same photograph as an opaque picture, for pages composed in a test.
inline std::shared_ptr<platform::Picture> MarkedPicture(std::uint32_t ink, int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    const auto pixel = MarkedPixels(ink, width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = picture->Row(y);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | pixel(x, y);
    }
    return picture;
}

} // namespace testsupport
