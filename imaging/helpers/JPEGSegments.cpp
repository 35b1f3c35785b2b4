#include "imaging/helpers/JPEGSegments.h"

#include <cstring>

namespace ImageHelper {

namespace {

constexpr std::uint8_t kFill = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The segments from the start of the bytes; `scanFound` tells whether the walk ended at a scan
// rather than at the end of the bytes or at something that is not a segment.
std::vector<JPEGSegment> WalkSegments(std::string_view bytes, bool& scanFound) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    scanFound = false;
    std::vector<JPEGSegment> segments;
    if (bytes.size() < 2 || byte(0) != kFill || byte(1) != kStartOfImage)
        return segments;
    std::size_t at = 2;
    for (;;) {
        const std::size_t start = at;
        if (at >= bytes.size() || byte(at) != kFill)
            return segments;
        while (at < bytes.size() && byte(at) == kFill)
            ++at;
        if (at >= bytes.size())
            return segments;
        const std::uint8_t marker = byte(at++);
        if (marker == kStartOfScan) {
            scanFound = true;
            return segments;
        }
        if (marker == 0x00 || marker == kStartOfImage || marker == kEndOfImage)
            return segments;
        if (StandsAlone(marker))
            continue;
        if (at + 2 > bytes.size())
            return segments;
        const std::size_t length = static_cast<std::size_t>(byte(at)) << 8 | byte(at + 1);
        if (length < 2 || length > bytes.size() - at)
            return segments;
        segments.push_back({marker, start, at + length, bytes.substr(at + 2, length - 2)});
        at += length;
    }
}

// Segments that may stand between two scans of one picture: tables, a restart interval, the
// number of lines, comments and application data, and the next scan's header.
bool MayFollowAScan(std::uint8_t marker) {
    return marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDC || marker == 0xDD ||
           marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF) || marker == kStartOfScan;
}

// Where the coded bytes of a scan from `at` end: at the first 0xFF that begins a marker other than
// a restart (the first of its fill bytes), or at the end of the bytes. A photograph's coded bytes
// hold a stuffed 0xFF 0x00 every few hundred bytes.
std::size_t CodedBytesEnd(std::string_view bytes, std::size_t at) {
    for (;;) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (found == nullptr)
            return bytes.size();
        const auto marker = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t next = marker + 1;
        while (next < bytes.size() && static_cast<std::uint8_t>(bytes[next]) == kFill)
            ++next;
        if (next >= bytes.size())
            return bytes.size();
        const auto following = static_cast<std::uint8_t>(bytes[next]);
        if (following != 0x00 && !(following >= 0xD0 && following <= 0xD7))
            return marker;
        at = next + 1;
    }
}

} // namespace

std::optional<std::size_t> PictureEnd(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    bool scanFound = false;
    const auto segments = WalkSegments(bytes, scanFound);
    if (!scanFound)
        return std::nullopt;
    // The walk stops at the first scan's marker, which follows the last segment directly.
    std::size_t at = segments.empty() ? 2 : segments.back().End;
    for (;;) {
        // At a marker: its fill bytes, the marker, and the segment's length.
        const std::size_t start = at;
        while (at < bytes.size() && byte(at) == kFill)
            ++at;
        if (at == start || at >= bytes.size())
            return std::nullopt;
        const std::uint8_t marker = byte(at++);
        if (marker == kEndOfImage)
            return start;
        if (!MayFollowAScan(marker) || at + 2 > bytes.size())
            return std::nullopt;
        const std::size_t length = static_cast<std::size_t>(byte(at)) << 8 | byte(at + 1);
        if (length < 2 || length > bytes.size() - at)
            return std::nullopt;
        at += length;
        if (marker == kStartOfScan)
            at = CodedBytesEnd(bytes, at);
    }
}

std::optional<std::vector<JPEGSegment>> ReadJPEGSegments(std::string_view bytes) {
    bool scanFound = false;
    auto segments = WalkSegments(bytes, scanFound);
    if (!scanFound)
        return std::nullopt;
    return segments;
}

std::vector<JPEGSegment> LeadingJPEGSegments(std::string_view bytes) {
    bool scanFound = false;
    return WalkSegments(bytes, scanFound);
}

const JPEGSegment* FindAPP1(const std::vector<JPEGSegment>& segments, std::string_view header) {
    for (const auto& segment : segments)
        if (segment.Marker == kJPEGMarkerAPP1 && segment.Body.substr(0, header.size()) == header)
            return &segment;
    return nullptr;
}

} // namespace ImageHelper
