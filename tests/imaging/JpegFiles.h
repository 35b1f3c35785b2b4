#pragma once
// Reading back what the exporters wrote: JPEG markers, density and pixels through libjpeg, and
// the report of an outside inspector when one is installed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct JpegContents {
    int width = 0;
    int height = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    std::string iccProfile;        // empty when the file has none
    std::vector<std::string> app1; // every APP1 segment, header included
    std::vector<std::uint8_t> rgb; // width x height x 3

    std::uint32_t Pixel(int x, int y) const;
};

// Nothing when the bytes are not a JPEG that libjpeg can read.
std::optional<JpegContents> ReadJpeg(const std::string& bytes);

// The output of a program run with the arguments (no shell), or nothing when it is not installed
// or fails.
std::optional<std::string> RunProgram(const std::vector<std::string>& arguments);

// Whether two colours differ by at most `tolerance` in each channel.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance);

} // namespace testsupport
