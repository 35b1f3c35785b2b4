#pragma once
// Small JPEG files made for a test: gray, colour or CMYK pixels from a function, with chosen
// APP1 blocks and ICC profile.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct FixtureJpeg {
    int width = 16;
    int height = 16;
    int components = 3; // 1 gray, 3 RGB, 4 CMYK (as Adobe writes it, 255 no ink)
    // The colour of a pixel as 0xRRGGBB (gray: the blue byte; CMYK: 0xCCMMYYKK).
    std::function<std::uint32_t(int x, int y)> pixel = [](int, int) { return 0x808080u; };
    std::vector<std::string> app1; // whole segment bodies, headers included
    std::string icc;
    int quality = 95;
};

void WriteFixtureJpeg(const std::filesystem::path& path, const FixtureJpeg& spec);

// A TIFF block (little-endian unless bigEndian) with IFD0 holding the Orientation and, when not
// empty, an ASCII DateTime; headed by "Exif\0\0" when withHeader.
std::string MakeExif(int orientation, const std::string& dateTime, bool bigEndian = false,
                     bool withHeader = true);

// An XMP APP1 body (namespace header and packet).
std::string MakeXmpApp1(const std::string& packet);

} // namespace testsupport
