#include "platform/JpegWork.h"

#include "platform/PictureHeader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// What a decoding may hold and visit for each byte of its file beyond the limits' cheap decoding.
// A photograph's blocks take a dozen bits or more on average, a flat one's (a sky, a frame shot
// with the lens cap on) a few: 512 bytes held for a byte is 100 megapixels of pixels and
// coefficients in a 2 MB file, and 64 block visits for a byte is 8 a bit.
constexpr std::int64_t kHeldBytesPerByte = 512;
constexpr std::int64_t kBlockVisitsPerByte = 64;

std::int64_t CeilDiv(std::int64_t value, std::int64_t by) {
    return by <= 0 ? 0 : (value + by - 1) / by;
}

struct FrameComponent {
    int id = -1;
    int h = 1;
    int v = 1;
    std::int64_t blocks = 0;
};
using FrameComponents = std::array<FrameComponent, 4>;

// The frame header's body (after marker and length): precision, height, width, components.
bool ReadFrame(const std::uint8_t* body, std::size_t length, int marker, JpegLayout& layout,
               FrameComponents& components) {
    if (length < 6)
        return false;
    layout.Height = body[1] << 8 | body[2];
    layout.Width = body[3] << 8 | body[4];
    layout.Components = body[5];
    // Progressive (C2, C6, CA, CE) and lossless or hierarchical frames are read in several passes.
    layout.MultiScan = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
    layout.Arithmetic = marker >= 0xC9 && marker <= 0xCF;
    const int count = std::min<int>(layout.Components, 4);
    if (length < 6 + 3 * static_cast<std::size_t>(count))
        return false;
    int hMax = 1;
    int vMax = 1;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t sampling = body[6 + 3 * i + 1];
        components[static_cast<std::size_t>(i)] = {body[6 + 3 * i], std::max(1, sampling >> 4),
                                                   std::max(1, sampling & 15), 0};
        hMax = std::max(hMax, components[static_cast<std::size_t>(i)].h);
        vMax = std::max(vMax, components[static_cast<std::size_t>(i)].v);
    }
    layout.Blocks = 0;
    for (int i = 0; i < count; ++i) {
        auto& component = components[static_cast<std::size_t>(i)];
        component.blocks =
            JpegComponentBlocks(layout.Width, layout.Height, component.h, component.v, hMax, vMax);
        layout.Blocks += component.blocks;
    }
    return true;
}

// A scan as its header gives it: the frame components it holds (their places in the frame) and
// its first coefficient.
struct ScanHeader {
    std::array<int, 4> components{};
    int count = 0;
    int ss = 0;
};

// The scan header's body: the components it holds, by their ids in the frame. Adds its blocks to
// the layout's; the first scan says whether the codec keeps the whole picture's coefficients.
ScanHeader ReadScan(const std::uint8_t* body, std::size_t length, const FrameComponents& components,
                    JpegLayout& layout) {
    ScanHeader scan;
    const int count = length > 0 ? body[0] : 0;
    if (layout.Scans == 1) {
        layout.FirstScanComponents = count;
        if (count < layout.Components)
            layout.MultiScan = true;
    }
    for (int i = 0; i < count && 1 + 2 * static_cast<std::size_t>(i) < length; ++i)
        for (std::size_t c = 0; c < components.size(); ++c)
            if (components[c].id == body[1 + 2 * i]) {
                layout.ScanBlocks += components[c].blocks;
                if (scan.count < static_cast<int>(scan.components.size()))
                    scan.components[static_cast<std::size_t>(scan.count++)] = static_cast<int>(c);
                break;
            }
    if (const std::size_t at = 1 + 2 * static_cast<std::size_t>(count); at < length)
        scan.ss = body[at];
    return scan;
}

// What the byte after a 0xFF in a scan's coded bytes does to the scan: a stuffed zero, another
// 0xFF (a fill byte, the marker's own 0xFF next) and a restart leave it going on; so does a
// marker that is no marker (0x01 to 0xBF) where the scan has restarts, which the codec, looking
// for the restart due, passes over to the next marker (and the 0x01 it passes over anyway, as a
// marker without a length). Any other marker ends the scan.
enum class InScan { Data, Restart, Passed, Ends };
InScan Following(std::uint8_t following, bool restarts) {
    if (following == 0x00 || following == 0xFF)
        return InScan::Data;
    if (following >= 0xD0 && following <= 0xD7)
        return InScan::Restart;
    if (following == 0x01 || (restarts && following < 0xC0))
        return InScan::Passed;
    return InScan::Ends;
}

// Where a scan's coded bytes from `at` end, and what they held on the way.
struct ScanBytes {
    const std::uint8_t* end = nullptr;
    std::int64_t restarts = 0; // restart markers, two bytes each
    bool passed = false;       // an invalid marker the codec passed over, and the bytes up to the next
};

// Where a scan's coded bytes from `at` end: at the first 0xFF that begins a marker ending it (see
// Following), or at `end`. A photograph's coded bytes hold a stuffed 0xFF 0x00 every few hundred
// bytes; sixteen bytes at a time, only a 0xFF followed by something else is looked at.
ScanBytes ScanEnd(const std::uint8_t* at, const std::uint8_t* end, bool restarts) {
    ScanBytes scan;
    const auto ends = [&](const std::uint8_t* next) {
        switch (Following(next[1], restarts)) {
        case InScan::Data:
            return false;
        case InScan::Restart:
            ++scan.restarts;
            return false;
        case InScan::Passed:
            scan.passed = true;
            return false;
        case InScan::Ends:
            break;
        }
        return true;
    };
#if defined(__SSE2__)
    const __m128i marker = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i zero = _mm_setzero_si128();
    for (; end - at > 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const int found = _mm_movemask_epi8(
            _mm_andnot_si128(_mm_cmpeq_epi8(following, zero), _mm_cmpeq_epi8(bytes, marker)));
        for (unsigned rest = static_cast<unsigned>(found); rest != 0; rest &= rest - 1) {
            const std::uint8_t* next = at + std::countr_zero(rest);
            // A run of fill bytes is looked at from its last 0xFF only.
            if (next[1] != 0xFF && ends(next)) {
                scan.end = next;
                return scan;
            }
        }
    }
#endif
    while (at < end) {
        const auto* next =
            static_cast<const std::uint8_t*>(std::memchr(at, 0xFF, static_cast<std::size_t>(end - at)));
        if (!next || next + 1 >= end)
            break;
        if (next[1] != 0xFF && ends(next)) {
            scan.end = next;
            return scan;
        }
        at = next + (next[1] == 0xFF ? 1 : 2);
    }
    scan.end = end;
    return scan;
}

// Walks the markers of a JPEG as the codec reads them, calling marked(offset) at the 0xFF of each
// marker it reads (a scan's coded bytes belong to its start-of-scan marker) until that returns
// false; the layout, nothing when the bytes hold no frame header.
template <class Marked> std::optional<JpegLayout> Walk(std::span<const std::uint8_t> data, Marked&& marked) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    JpegLayout layout;
    FrameComponents components{};
    bool framed = false;
    int restartInterval = 0;
    // The frame components whose blocks a Huffman-coded scan of first coefficients carries, a
    // bit each at least.
    std::array<bool, 4> carried{};
    const std::uint8_t* at = data.data() + 2;
    const std::uint8_t* const end = data.data() + data.size();
    while (at + 1 < end) {
        if (at[0] != 0xFF) {
            ++at; // bytes between segments, as damaged files hold them
            continue;
        }
        const int marker = at[1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // A stuffed zero between segments is no marker: the codec discards it with the bytes
        // around it and looks on for the next marker, so no length follows it.
        if (marker == 0x00) {
            at += 2;
            continue;
        }
        if (!marked(static_cast<std::size_t>(at - data.data())))
            break;
        at += 2;
        if (marker == 0xD9) // end of image
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (at + 2 > end)
            break;
        const std::size_t length = static_cast<std::size_t>(at[0] << 8 | at[1]);
        if (length < 2) {
            at += 2; // a length too short to count itself, which the codec reads past
            continue;
        }
        const std::size_t body = std::min<std::size_t>(length - 2, static_cast<std::size_t>(end - (at + 2)));
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !framed)
            framed = ReadFrame(at + 2, body, marker, layout, components);
        if (marker == 0xDD && body >= 2)
            restartInterval = at[2] << 8 | at[3];
        ScanHeader scan;
        if (marker == 0xDA && framed) {
            ++layout.Scans;
            scan = ReadScan(at + 2, body, components, layout);
        }
        at += 2 + body;
        if (marker != 0xDA)
            continue;
        const ScanBytes coded = ScanEnd(at, end, restartInterval > 0);
        std::int64_t scanBlocks = 0;
        for (int i = 0; i < scan.count; ++i)
            scanBlocks +=
                components[static_cast<std::size_t>(scan.components[static_cast<std::size_t>(i)])].blocks;
        const std::int64_t bits = (coded.end - at - 2 * coded.restarts) * 8;
        if (scan.ss == 0 && !coded.passed && bits >= scanBlocks)
            for (int i = 0; i < scan.count; ++i)
                carried[static_cast<std::size_t>(scan.components[static_cast<std::size_t>(i)])] = true;
        at = coded.end;
    }
    if (!framed)
        return std::nullopt;
    layout.EveryBlockCoded = !layout.Arithmetic;
    for (int i = 0; i < std::min(layout.Components, 4); ++i)
        layout.EveryBlockCoded = layout.EveryBlockCoded && carried[static_cast<std::size_t>(i)];
    return layout;
}

} // namespace

std::int64_t JpegComponentBlocks(std::int64_t width, std::int64_t height, int h, int v, int hMax, int vMax) {
    const std::int64_t columns = CeilDiv(width * std::max(1, h), std::max(1, hMax));
    const std::int64_t rows = CeilDiv(height * std::max(1, v), std::max(1, vMax));
    // The codec keeps whole units of the component's sampling, h x v blocks each.
    const auto whole = [](std::int64_t blocks, int unit) {
        return CeilDiv(blocks, std::max(1, unit)) * std::max(1, unit);
    };
    return whole(CeilDiv(columns, 8), h) * whole(CeilDiv(rows, 8), v);
}

std::optional<JpegLayout> ReadJpegLayout(std::span<const std::uint8_t> data) {
    return Walk(data, [](std::size_t) { return true; });
}

std::size_t JpegSegmentStart(std::span<const std::uint8_t> data, std::size_t offset) {
    std::size_t start = 0;
    Walk(data, [&](std::size_t marker) {
        if (marker > offset)
            return false;
        start = marker;
        return true;
    });
    return start;
}

namespace {

bool StartsWith(std::span<const std::uint8_t> body, std::string_view header) {
    return body.size() >= header.size() && std::memcmp(body.data(), header.data(), header.size()) == 0;
}

// The profile the chunks make, as the codec puts them together: every number from 1 to their
// count once, all of one count.
std::string JoinedProfile(const std::vector<std::span<const std::uint8_t>>& chunks) {
    std::array<std::span<const std::uint8_t>, 256> byNumber{};
    std::array<bool, 256> present{};
    int count = 0;
    for (const auto& chunk : chunks) {
        const int number = chunk[kJpegIccHeader.size()];
        const int of = chunk[kJpegIccHeader.size() + 1];
        if (count == 0)
            count = of;
        if (of != count || number < 1 || number > count || present[static_cast<std::size_t>(number)])
            return {};
        present[static_cast<std::size_t>(number)] = true;
        byNumber[static_cast<std::size_t>(number)] = chunk.subspan(kJpegIccHeader.size() + 2);
    }
    std::string profile;
    for (int number = 1; number <= count; ++number) {
        if (!present[static_cast<std::size_t>(number)])
            return {};
        const auto& data = byNumber[static_cast<std::size_t>(number)];
        profile.append(reinterpret_cast<const char*>(data.data()), data.size());
    }
    return profile;
}

} // namespace

JpegHead ReadJpegHead(std::span<const std::uint8_t> data) {
    JpegHead head;
    std::vector<std::span<const std::uint8_t>> iccChunks;
    Walk(data, [&](std::size_t offset) {
        const int marker = data[offset + 1];
        const std::size_t at = offset + 2;
        // The segment's body as far as the bytes hold it (none for a length too short to count
        // itself, which the codec reads past).
        const std::size_t length =
            at + 2 <= data.size() ? static_cast<std::size_t>(data[at] << 8 | data[at + 1]) : 0;
        const std::size_t bodyStart = std::min(at + 2, data.size());
        const std::size_t bodyLength = length < 2 ? 0 : std::min(length - 2, data.size() - bodyStart);
        const auto body = data.subspan(bodyStart, bodyLength);
        if (marker == 0xDA) {
            head.ScanStart = bodyStart + bodyLength;
            return false;
        }
        if (marker < 0xE0 || marker > 0xEF)
            return true;
        if (++head.ApplicationSegments > kJpegApplicationSegmentLimit)
            return false;
        if (marker == 0xE1 && head.Exif.empty() && body.size() > kJpegExifHeader.size() &&
            StartsWith(body, kJpegExifHeader))
            head.Exif = body.subspan(kJpegExifHeader.size());
        else if (marker == 0xE1 && head.Xmp.empty() && body.size() > kJpegXmpHeader.size() &&
                 StartsWith(body, kJpegXmpHeader))
            head.Xmp = body.subspan(kJpegXmpHeader.size());
        else if (marker == 0xE2 && body.size() >= kJpegIccHeader.size() + 2 &&
                 StartsWith(body, kJpegIccHeader))
            iccChunks.push_back(body);
        return true;
    });
    if (head.ApplicationSegments <= kJpegApplicationSegmentLimit)
        head.IccProfile = JoinedProfile(iccChunks);
    return head;
}

namespace {
// Every refusal's first words.
constexpr const char* kRefusalStart = "The JPEG file ";
} // namespace

std::string JpegHeadRefusal(const JpegHead& head) {
    if (head.ApplicationSegments <= kJpegApplicationSegmentLimit)
        return {};
    return std::string(kRefusalStart) + "holds more than " + std::to_string(kJpegApplicationSegmentLimit) +
           " application segments before its picture, far more than a camera or an editor writes: it is "
           "damaged or was made to stall its reader";
}

bool IsJpegWorkRefusal(const std::string& failure) {
    return failure.rfind(kRefusalStart, 0) == 0;
}

JpegDecodeCost JpegDecodeCostOf(const JpegLayout& layout, std::int64_t pixels) {
    JpegDecodeCost cost;
    cost.HeldBytes = std::max<std::int64_t>(pixels, 0) * 4;
    if (layout.MultiScan)
        cost.HeldBytes += layout.Blocks * kCoefficientBytesPerBlock;
    // Every scan's blocks are read from its bytes (all of them, even past the end of a file cut
    // short), then every block is turned into pixels.
    cost.BlockVisits = std::max(layout.ScanBlocks, layout.Blocks) + layout.Blocks;
    return cost;
}

JpegDecodeCost JpegDecodeAllowance(std::uint64_t fileBytes) {
    const PictureLimits& limits = CurrentPictureLimits();
    const auto bytes = static_cast<std::int64_t>(std::min<std::uint64_t>(fileBytes, std::uint64_t{1} << 40));
    return {std::min(std::max(limits.CheapMemoryMB << 20, bytes * kHeldBytesPerByte), limits.MemoryMB << 20),
            std::min(std::max(limits.CheapScanWork, bytes * kBlockVisitsPerByte), limits.ScanWork)};
}

JpegDecodeCost JpegDecodeAllowance(const JpegLayout& layout, std::uint64_t fileBytes) {
    JpegDecodeCost allowed = JpegDecodeAllowance(fileBytes);
    if (layout.EveryBlockCoded)
        allowed.HeldBytes = CurrentPictureLimits().MemoryMB << 20;
    return allowed;
}

std::string JpegWorkRefusal(const JpegLayout& layout, std::uint64_t fileBytes) {
    const std::string size = std::to_string(layout.Width) + " x " + std::to_string(layout.Height);
    const PictureLimits& limits = CurrentPictureLimits();
    const std::string bytes = std::to_string(fileBytes) + " bytes";
    const std::string scans = layout.Scans == 1 ? "1 scan" : std::to_string(layout.Scans) + " scans";
    const JpegDecodeCost cost = JpegDecodeCostOf(layout, std::int64_t{layout.Width} * layout.Height);
    const JpegDecodeCost allowed = JpegDecodeAllowance(layout, fileBytes);
    if (std::int64_t{layout.Width} * layout.Height > limits.PhotoPixels)
        return std::string(kRefusalStart) + "claims a " + size +
               " picture, too large for a photograph (more than " +
               std::to_string(limits.PhotoPixels / 1'000'000) + " megapixels)";
    if (layout.Width > kPictureSideLimit || layout.Height > kPictureSideLimit)
        return std::string(kRefusalStart) + "claims a " + size + " picture, longer on a side than the " +
               std::to_string(kPictureSideLimit) + " pixels a picture may have";
    if (layout.Scans > kJpegScanLimit)
        return std::string(kRefusalStart) + "holds more than " + std::to_string(kJpegScanLimit) +
               " scans, far more than a camera writes: it is damaged or was made to stall its reader";
    if (cost.BlockVisits > limits.ScanWork)
        return std::string(kRefusalStart) + "holds " + scans + " of a " + size +
               " picture, which would take too long to read: it is damaged or was made to stall its reader";
    if ((!layout.Arithmetic && std::int64_t{layout.Width} * layout.Height > limits.SmallPicturePixels &&
         layout.Blocks > static_cast<std::int64_t>(fileBytes) * kBlocksPerByteLimit) ||
        cost.HeldBytes > allowed.HeldBytes) {
        if (cost.HeldBytes > limits.MemoryMB << 20 && allowed.HeldBytes >= limits.MemoryMB << 20)
            return std::string(kRefusalStart) + "claims a " + size +
                   (layout.MultiScan ? " picture in several scans" : " picture") + ", more than the " +
                   std::to_string(limits.MemoryMB) + " MB its reading may take";
        return std::string(kRefusalStart) + "claims a " + size + " picture in " + bytes +
               ", far more than they can hold: it is damaged";
    }
    if (cost.BlockVisits > allowed.BlockVisits)
        return std::string(kRefusalStart) + "holds " + scans + " of a " + size + " picture in only " + bytes +
               ", which would take too long to read: it is damaged or was made to stall its reader";
    return {};
}

namespace {
// What a camera's photograph spends in the codec on this machine, on the decoding thread's clock
// (see JpegDecodeTimeAllowed), each figure the most that one of 24 megapixels of any layout, or a
// flat picture of up to 100 megapixels, spent beside fifteen busy cores: for each block visit,
// for each byte of entropy-coded data beyond that, and for each pixel given.
constexpr std::int64_t kCameraNanosecondsPerVisit = 25;
constexpr std::int64_t kCameraNanosecondsPerByte = 110;
constexpr std::int64_t kCameraNanosecondsPerPixel = 10;
// The margin over a camera's photograph, and the time any file may take (its header, tables and
// first rows, before many blocks are counted).
constexpr std::int64_t kTimeMargin = 3;
constexpr std::int64_t kLeastNanoseconds = 100'000'000;
} // namespace

std::int64_t JpegDecodeTimeAllowed(const JpegDecodeProgress& done) {
    const auto bytes =
        static_cast<std::int64_t>(std::min<std::uint64_t>(done.BytesRead, std::uint64_t{1} << 40));
    return kLeastNanoseconds +
           kTimeMargin * (kCameraNanosecondsPerVisit * std::max<std::int64_t>(done.BlockVisits, 0) +
                          kCameraNanosecondsPerByte * bytes +
                          kCameraNanosecondsPerPixel * std::max<std::int64_t>(done.Pixels, 0));
}

std::string JpegWorkOverspent(const JpegLayout& layout, std::uint64_t fileBytes) {
    return std::string(kRefusalStart) + "took far longer to read than a camera's photograph of a " +
           std::to_string(layout.Width) + " x " + std::to_string(layout.Height) + " picture in " +
           std::to_string(fileBytes) + " bytes: it is damaged or was made to stall its reader";
}

std::string JpegRefinementRepeated(const JpegLayout& layout) {
    return std::string(kRefusalStart) + "refines the coefficients of its " + std::to_string(layout.Width) +
           " x " + std::to_string(layout.Height) +
           " picture again where they were refined already, which no encoder writes: it is damaged or "
           "was made to stall its reader";
}

std::string JpegWorkStopped(const JpegLayout& layout, std::uint64_t fileBytes) {
    return std::string(kRefusalStart) + "took more to read than its " + std::to_string(fileBytes) +
           " bytes allow, far more than its markers said of a " + std::to_string(layout.Width) + " x " +
           std::to_string(layout.Height) + " picture: it is damaged or was made to stall its reader";
}

} // namespace platform
