#pragma once
// JPEG files made for a test, a benchmark or a fuzz seed, and read back, through libjpeg itself
// rather than the program's own readers and writers: pixels from a function, chosen APP1 blocks
// (EXIF, XMP) and ICC profile; the markers, density and pixels of a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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
    bool progressive = false;
    int restartRows = 0; // a restart marker after every that many rows of blocks; 0 none
};

// The file's bytes.
std::string MakeFixtureJpeg(const FixtureJpeg& photo);
// Throws when the file cannot be written.
void WriteFixtureJpeg(const std::filesystem::path& path, const FixtureJpeg& photo);

// A TIFF block (little-endian unless bigEndian) with IFD0 holding the Orientation and, when not
// empty, an ASCII DateTime; headed by "Exif\0\0" when withHeader.
std::string MakeExif(int orientation, const std::string& dateTime, bool bigEndian = false,
                     bool withHeader = true);

// An XMP APP1 body (namespace header and packet).
std::string MakeXmpApp1(const std::string& packet);

struct JpegContents {
    int width = 0;
    int height = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    std::string iccProfile;        // empty when the file has none
    std::vector<std::string> app1; // every APP1 segment, header included
    std::vector<std::uint8_t> rgb; // width x height x 3

    // 0xRRGGBB
    std::uint32_t Pixel(int x, int y) const;
};

// Nothing when the bytes are not a JPEG that libjpeg can read.
std::optional<JpegContents> ReadJpeg(const std::string& bytes);

} // namespace testsupport
