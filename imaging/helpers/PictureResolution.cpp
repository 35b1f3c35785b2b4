#include "imaging/helpers/PictureResolution.h"

#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGSegments.h"

#include <cmath>
#include <cstdint>

namespace ImageHelper {

namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr double kMetresPerInch = 0.0254;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<int> Whole(double dotsPerInch) {
    if (!(dotsPerInch >= 1) || dotsPerInch > 1'000'000)
        return std::nullopt;
    return static_cast<int>(std::lround(dotsPerInch));
}

// The JFIF segment's density: "JFIF\0", the version, the unit (1 inch, 2 centimetre, 0 an aspect
// ratio only), then the horizontal density.
std::optional<double> JfifDensity(const std::vector<JPEGSegment>& segments) {
    constexpr std::string_view kJfif{"JFIF\0", 5};
    for (const auto& segment : segments) {
        const auto body = segment.Body;
        if (segment.Marker != kJPEGMarkerAPP0 || body.size() < 12 || body.substr(0, kJfif.size()) != kJfif)
            continue;
        const auto unit = static_cast<std::uint8_t>(body[7]);
        const double density = BigEndian(body, 8, 2);
        if (unit == 1)
            return density;
        if (unit == 2)
            return density * kCentimetresPerInch;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> JpegResolution(std::string_view bytes) {
    const auto segments = LeadingJPEGSegments(bytes);
    if (const auto jfif = JfifDensity(segments))
        return Whole(*jfif);
    if (const auto* exif = FindAPP1(segments, kExifHeader))
        if (const auto density = ReadExifResolution(exif->Body))
            return Whole(*density);
    return std::nullopt;
}

// The pHYs chunk, which stands before the first IDAT: pixels per unit across and down, then the
// unit (1: the metre, 0: an aspect ratio only).
std::optional<int> PngResolution(std::string_view bytes) {
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian(bytes, at, 4);
        const auto type = bytes.substr(at + 4, 4);
        if (type == "IDAT" || length > bytes.size() - at - 12)
            break;
        if (type == "pHYs" && length >= 9) {
            if (bytes[at + 16] != 1)
                return std::nullopt;
            return Whole(BigEndian(bytes, at + 8, 4) * kMetresPerInch);
        }
        at += 12 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> DeclaredResolution(std::string_view bytes) {
    constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature)
        return PngResolution(bytes);
    if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
        static_cast<std::uint8_t>(bytes[1]) == 0xD8)
        return JpegResolution(bytes);
    return std::nullopt;
}

} // namespace ImageHelper
