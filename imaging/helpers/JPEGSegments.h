#pragma once
// The marker segments at the head of a JPEG file's bytes, found without decoding anything: where
// each one lies, so that a block (EXIF, XMP) can be read where it stands, or one segment can be
// replaced while every other byte of the file stays as it was.
#include "platform/JpegWork.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ImageHelper {

struct JPEGSegment {
    std::uint8_t Marker = 0; // the byte after 0xFF: 0xE1 for APP1, 0xDB for a quantisation table...
    std::size_t Start = 0;   // offset of the segment's first byte (fill bytes before it included)
    std::size_t End = 0;     // offset one past its last byte
    std::string_view Body;   // what follows the length field
};

inline constexpr std::uint8_t kJPEGMarkerAPP0 = 0xE0; // JFIF
inline constexpr std::uint8_t kJPEGMarkerAPP1 = 0xE1; // EXIF, XMP

// What an APP1 segment holding EXIF, and one holding the XMP packet, start with.
inline constexpr std::string_view kExifHeader = platform::kJpegExifHeader;
inline constexpr std::string_view kXmpHeader = platform::kJpegXmpHeader;

// The segments between the start-of-image marker and the first start-of-scan marker, in file
// order (the scan and what follows are left out). Nothing when the bytes do not have that shape:
// not a JPEG, a length running past the end, or no scan before the bytes end.
std::optional<std::vector<JPEGSegment>> ReadJPEGSegments(std::string_view bytes);
// The segments the bytes hold whole from their start, up to the first scan or to the first
// segment that is cut off or damaged: enough to find a block in the first bytes of a file.
std::vector<JPEGSegment> LeadingJPEGSegments(std::string_view bytes);

// Where the picture the bytes hold ends: the offset of its end-of-image marker (of the first fill
// byte before it, when it has some), reached by walking every scan's coded bytes (stuffed zeros,
// restarts) and the segments between scans, decoding nothing. Nothing when the picture does not
// read whole to that marker: its segments do not walk to a scan, a scan holds a marker no scan
// may hold, or the bytes end first (a file cut short). Whatever follows the marker (a second
// picture, a maker's data) is not looked at. A few milliseconds for a camera's photograph, beside
// the reading of the whole file a write makes.
std::optional<std::size_t> PictureEnd(std::string_view bytes);

// The APP1 segment whose body starts with `header` (the EXIF or the XMP namespace header);
// nothing when there is none.
const JPEGSegment* FindAPP1(const std::vector<JPEGSegment>& segments, std::string_view header);

} // namespace ImageHelper
