#pragma once
// PNG files read back through libpng itself rather than the program's own reader: the size, the
// colour type, the embedded ICC profile, the resolution chunk and the rows as stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct PngContents {
    int width = 0;
    int height = 0;
    int colourType = -1;    // libpng's PNG_COLOR_TYPE_...
    std::string iccProfile; // empty when the file has none
    // The pHYs chunk: pixels per unit across and down, and its unit (libpng's
    // PNG_RESOLUTION_METER, or -1 when the file has no such chunk).
    std::uint32_t xPerMetre = 0;
    std::uint32_t yPerMetre = 0;
    int unit = -1;
    std::vector<std::vector<std::uint8_t>> rows; // as stored, png_get_rowbytes each

    // Dots per inch across and down, to the nearest dot; 0 without a resolution in metres.
    int XDpi() const;
    int YDpi() const;
};

// Nothing when the bytes are not a PNG that libpng can read.
std::optional<PngContents> ReadPng(const std::string& bytes);

// A sound PNG of width x height pixels of one flat grey (8-bit RGB), compressed as far as its
// format goes: about a thousandth of its pixels' bytes.
std::string FlatPng(int width, int height);

} // namespace testsupport
