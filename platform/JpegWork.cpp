#include "platform/JpegWork.h"

#include "platform/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// A Huffman-coded block takes at least one bit in its first scan; a file that declares more than
// eight blocks for every bit it holds was cut to almost nothing or never held the picture. Such a
// file of a modest picture costs little and is read as damaged (what it holds, the rest grey); one
// that declares a picture larger than the limits' SmallPicturePixels is refused before its pixels
// are taken.
constexpr std::int64_t kBlocksPerByteLimit = 64;
// Bytes of coefficients a multi-scan decode keeps for each block.
constexpr std::int64_t kCoefficientBytesPerBlock = 128;

std::int64_t CeilDiv(std::int64_t value, std::int64_t by) {
    return by <= 0 ? 0 : (value + by - 1) / by;
}

struct FrameComponent {
    int h = 1;
    int v = 1;
};

// The frame header's body (after marker and length): precision, height, width, components.
bool ReadFrame(const std::uint8_t* body, std::size_t length, int marker, JpegLayout& layout) {
    if (length < 6)
        return false;
    layout.Height = body[1] << 8 | body[2];
    layout.Width = body[3] << 8 | body[4];
    layout.Components = body[5];
    // Progressive (C2, C6, CA, CE) and lossless or hierarchical frames are read in several passes.
    layout.MultiScan = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
    layout.Arithmetic = marker >= 0xC9 && marker <= 0xCF;
    std::array<FrameComponent, 4> components{};
    const int count = std::min<int>(layout.Components, 4);
    if (length < 6 + 3 * static_cast<std::size_t>(count))
        return false;
    int hMax = 1;
    int vMax = 1;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t sampling = body[6 + 3 * i + 1];
        components[static_cast<std::size_t>(i)] = {std::max(1, sampling >> 4), std::max(1, sampling & 15)};
        hMax = std::max(hMax, components[static_cast<std::size_t>(i)].h);
        vMax = std::max(vMax, components[static_cast<std::size_t>(i)].v);
    }
    layout.Blocks = 0;
    for (int i = 0; i < count; ++i)
        layout.Blocks +=
            JpegComponentBlocks(layout.Width, layout.Height, components[static_cast<std::size_t>(i)].h,
                                components[static_cast<std::size_t>(i)].v, hMax, vMax);
    return true;
}

} // namespace

std::int64_t JpegComponentBlocks(std::int64_t width, std::int64_t height, int h, int v, int hMax, int vMax) {
    const std::int64_t columns = CeilDiv(width * std::max(1, h), std::max(1, hMax));
    const std::int64_t rows = CeilDiv(height * std::max(1, v), std::max(1, vMax));
    return CeilDiv(columns, 8) * CeilDiv(rows, 8);
}

std::optional<JpegLayout> ReadJpegLayout(std::span<const std::uint8_t> data) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    JpegLayout layout;
    bool framed = false;
    const std::uint8_t* at = data.data() + 2;
    const std::uint8_t* const end = data.data() + data.size();
    while (at + 1 < end) {
        if (at[0] != 0xFF) {
            ++at; // bytes between segments, as damaged files hold them
            continue;
        }
        const int marker = at[1];
        at += 2;
        if (marker == 0xFF) {
            --at; // fill byte
            continue;
        }
        if (marker == 0xD9) // end of image
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (at + 2 > end)
            break;
        const std::size_t length = static_cast<std::size_t>(at[0] << 8 | at[1]);
        if (length < 2)
            break;
        const std::size_t body = std::min<std::size_t>(length - 2, static_cast<std::size_t>(end - (at + 2)));
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !framed)
            framed = ReadFrame(at + 2, body, marker, layout);
        at += 2 + body;
        if (marker != 0xDA)
            continue;
        ++layout.Scans;
        // The scan's coded bytes run to the next marker that is not a stuffed zero or a restart.
        while (at < end) {
            const auto* next =
                static_cast<const std::uint8_t*>(std::memchr(at, 0xFF, static_cast<std::size_t>(end - at)));
            if (!next || next + 1 >= end) {
                at = end;
                break;
            }
            const std::uint8_t following = next[1];
            if (following == 0x00 || following == 0xFF || (following >= 0xD0 && following <= 0xD7)) {
                at = next + (following == 0xFF ? 1 : 2);
                continue;
            }
            at = next;
            break;
        }
    }
    if (!framed)
        return std::nullopt;
    return layout;
}

namespace {
// Every refusal's first words.
constexpr const char* kRefusalStart = "The JPEG file ";
} // namespace

bool IsJpegWorkRefusal(const std::string& failure) {
    return failure.rfind(kRefusalStart, 0) == 0;
}

std::string JpegWorkRefusal(const JpegLayout& layout, std::uint64_t fileBytes) {
    const std::string size = std::to_string(layout.Width) + " x " + std::to_string(layout.Height);
    const PictureLimits& limits = CurrentPictureLimits();
    if (layout.Scans > kJpegScanLimit)
        return std::string(kRefusalStart) + "holds more than " + std::to_string(kJpegScanLimit) +
               " scans, far more than a camera writes: it is damaged or was made to stall its reader";
    if (layout.MultiScan && layout.Scans > 1 && layout.Blocks * layout.Scans > limits.ScanWork)
        return std::string(kRefusalStart) + "holds " + std::to_string(layout.Scans) + " scans of a " + size +
               " picture, which would take too long to read: it is damaged or was made to stall its reader";
    if (layout.MultiScan && layout.Blocks * kCoefficientBytesPerBlock > limits.MemoryMB << 20)
        return std::string(kRefusalStart) + "claims a " + size + " picture in several scans, more than the " +
               std::to_string(limits.MemoryMB) + " MB its reading may take";
    if (!layout.Arithmetic && std::int64_t{layout.Width} * layout.Height > limits.SmallPicturePixels &&
        layout.Blocks > static_cast<std::int64_t>(fileBytes) * kBlocksPerByteLimit)
        return std::string(kRefusalStart) + "claims a " + size + " picture in " + std::to_string(fileBytes) +
               " bytes, far more than they can hold: it is damaged";
    return {};
}

} // namespace platform
