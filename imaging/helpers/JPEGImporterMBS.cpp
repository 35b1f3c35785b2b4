#include "imaging/helpers/JPEGImporterMBS.h"

#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGSegments.h"
#include "platform/JpegDecoding.h"
#include "platform/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include <jerror.h>
#include <jpeglib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ImageHelper {

namespace {

// What a damaged photograph shows where its file could not be read.
constexpr std::uint32_t kUnreadGrey = 0xFF808080u;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;

// The file, opened only when it is a regular file (a FIFO or device would block or never end).
// Nothing, with the reason in `error` when given, when it cannot be opened.
OpenFile OpenRegularFile(const std::filesystem::path& path, std::string* error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        if (error)
            *error = "Not a readable file: " + path.string();
        return nullptr;
    }
    OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file && error)
        *error = "Could not open " + path.string() + ": " + std::strerror(errno);
    return file;
}

// Up to `count` more bytes of the file read into `bytes` after its first `length`, which grows
// by what was read; false, with the reason, on a read error. Fewer bytes than asked for means
// the end of the file. The string is only made longer, never shorter: what lies beyond `length`
// is left over from an earlier file, overwritten here, and a string made longer has its new
// part filled with zeros first, which for a photograph's megabytes costs about as much as
// reading them.
bool ReadInto(std::FILE* file, std::string& bytes, std::size_t& length, std::size_t count,
              std::string& error) {
    if (bytes.size() < length + count)
        bytes.resize(length + count);
    const std::size_t got = std::fread(bytes.data() + length, 1, count, file);
    length += got;
    if (got < count && std::ferror(file)) {
        error = std::string("Could not read the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

std::span<const std::uint8_t> SpanOf(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string TextOf(std::span<const std::uint8_t> block) {
    return {reinterpret_cast<const char*>(block.data()), block.size()};
}

// The EXIF and XMP blocks and, when asked, the ICC profile of the file's head, and the orientation.
void CollectMarkers(const platform::JpegHead& head, bool withProfile, JPEGHeader& header) {
    header.EXIFData = TextOf(head.Exif);
    header.XMPData = TextOf(head.Xmp);
    if (withProfile)
        header.ProfileData = head.IccProfile;
    header.Orientation = ReadExifOrientation(header.EXIFData);
}

// The embedded profile when it can describe the decoded pixels: an RGB or gray profile of a
// picture that was not CMYK, from which the colours can be converted into the working space, and
// a gray profile only of a gray picture (on a colour one it would turn the photograph gray).
// CMYK pixels are turned into RGB by formula, which no CMYK profile then describes. Without a
// profile the picture is taken to be in the working space, as other programs take it; so is a
// picture whose profile cannot be used, with `warning` saying why.
std::string UsableProfile(const std::string& data, J_COLOR_SPACE pixels, std::string& warning) {
    if (data.empty() || pixels == JCS_CMYK || pixels == JCS_YCCK)
        return {};
    std::string problem = ConversionProblem(data, DefaultProfileData());
    if (problem.empty() && pixels != JCS_GRAYSCALE && IsGrayProfile(data))
        problem = "a gray profile on a colour picture";
    if (problem.empty())
        return data;
    warning = "The embedded colour profile cannot be used (" + problem + "); its colours are taken as sRGB";
    return {};
}

// Where the stored pixel (x, y) of a width x height picture is shown.
struct Placement {
    int x = 0;
    int y = 0;
};
Placement Shown(int orientation, int x, int y, int width, int height) {
    switch (orientation) {
    case 2: // mirrored left to right
        return {width - 1 - x, y};
    case 3: // turned half round
        return {width - 1 - x, height - 1 - y};
    case 4: // mirrored top to bottom
        return {x, height - 1 - y};
    case 5: // mirrored across the diagonal from the top left
        return {y, x};
    case 6: // the stored top row is shown as the right edge
        return {height - 1 - y, x};
    case 7: // mirrored across the other diagonal
        return {height - 1 - y, width - 1 - x};
    case 8: // the stored top row is shown as the left edge
        return {y, width - 1 - x};
    default:
        return {x, y};
    }
}

// Decoded rows of a photograph stored turned or mirrored pass through a band of this many rows, so
// that rows shown as columns are written a cache line at a time rather than a pixel a row.
constexpr int kPlacedBandRows = 16;

// Places `count` decoded rows from the stored row `first` on, lying one after the other in
// `band`, where the orientation shows them among the picture's `rows` (as Shown places each pixel).
void PlaceBand(const std::uint32_t* band, int first, int count, int orientation, int width, int height,
               const std::vector<std::uint32_t*>& rows) {
    const auto at = [&](int x, int y) { return Shown(orientation, x, y, width, height); };
    const auto w = static_cast<std::size_t>(width);
    if (OrientationSwapsSides(orientation)) {
        // A stored column is a shown row: the band's pixels of one column lie side by side there,
        // one after the other or from right to left.
        const int step = count > 1 ? at(0, first + 1).x - at(0, first).x : 1;
        int x = 0;
#if defined(__SSE2__)
        // Four columns of four rows at a time, turned in registers: each shown row takes four
        // pixels in one store. Read bottom row first where the rows are shown from right to left.
        const int fours = count / 4 * 4;
        for (; x + 4 <= width; x += 4) {
            std::uint32_t* shown[4];
            for (int i = 0; i < 4; ++i) {
                const Placement start = at(x + i, first);
                shown[i] = rows[static_cast<std::size_t>(start.y)] + start.x;
            }
            for (int r = 0; r < fours; r += 4) {
                const std::uint32_t* stored = band + static_cast<std::size_t>(r) * w + x;
                const auto load = [&](int row) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + row * w));
                };
                const __m128i a0 = step > 0 ? load(0) : load(3);
                const __m128i a1 = step > 0 ? load(1) : load(2);
                const __m128i a2 = step > 0 ? load(2) : load(1);
                const __m128i a3 = step > 0 ? load(3) : load(0);
                const __m128i low01 = _mm_unpacklo_epi32(a0, a1);
                const __m128i low23 = _mm_unpacklo_epi32(a2, a3);
                const __m128i high01 = _mm_unpackhi_epi32(a0, a1);
                const __m128i high23 = _mm_unpackhi_epi32(a2, a3);
                const __m128i columns[4] = {
                    _mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                    _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
                const std::ptrdiff_t from = step > 0 ? r : -r - 3;
                for (int i = 0; i < 4; ++i)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(shown[i] + from), columns[i]);
            }
            for (int i = 0; i < 4; ++i) {
                std::uint32_t* tail = shown[i] + static_cast<std::ptrdiff_t>(step) * fours;
                const std::uint32_t* stored = band + static_cast<std::size_t>(fours) * w + x + i;
                for (int r = fours; r < count; ++r, tail += step, stored += w)
                    *tail = *stored;
            }
        }
#endif
        for (; x < width; ++x) {
            const Placement start = at(x, first);
            std::uint32_t* shown = rows[static_cast<std::size_t>(start.y)] + start.x;
            const std::uint32_t* stored = band + x;
            for (int r = 0; r < count; ++r, shown += step, stored += w)
                *shown = *stored;
        }
        return;
    }
    const bool mirrored = width > 1 && at(1, first).x < at(0, first).x;
    for (int r = 0; r < count; ++r) {
        const std::uint32_t* stored = band + static_cast<std::size_t>(r) * w;
        std::uint32_t* shown = rows[static_cast<std::size_t>(at(0, first + r).y)];
        if (mirrored)
            std::reverse_copy(stored, stored + w, shown);
        else
            std::copy(stored, stored + w, shown);
    }
}

// The header of a JPEG from the bytes of its head (the file's first bytes, up to its first scan
// at least), read as every decoding reads it.
std::optional<JPEGHeader> HeaderOf(std::string_view bytes, std::string* error) {
    platform::JpegWorkMeter meter(bytes.size());
    platform::JpegDecoding jpeg(SpanOf(bytes), meter);
    if (!jpeg.ReadHeader()) {
        if (error)
            *error = jpeg.Failure();
        return std::nullopt;
    }
    const auto& codec = jpeg.Codec();
    JPEGHeader header;
    header.Width = static_cast<int>(codec.image_width);
    header.Height = static_cast<int>(codec.image_height);
    header.Components = codec.num_components;
    CollectMarkers(jpeg.Head(), true, header);
    return header;
}

// The first row of iMCUs (from 0) of a single-scan file whose coefficients no picture of 8-bit
// samples can have, -1 when none has: where data that decodes without a word from the codec
// (garbage inside the file) stopped being the photograph. Such data decodes to colours that
// differ with the scale (the codec clamps them differently), so the picture is made grey from
// there at every scale. The search is counted on the file's meter, beside `heldBytes` of the
// picture already decoded.
int FirstImplausibleRow(std::string_view bytes, platform::JpegWorkMeter& meter, std::int64_t heldBytes) {
    platform::JpegDecoding jpeg(SpanOf(bytes), meter);
    if (!jpeg.ReadHeader() || jpeg.MultipleScans() || jpeg.Codec().data_precision != 8)
        return -1;
    jvirt_barray_ptr* coefficients = jpeg.ReadCoefficients(heldBytes);
    const auto& codec = jpeg.Codec();
    // A coefficient of 8-bit samples lies within about 1,024 either way; twice that leaves room
    // for the quantiser's rounding. The first is eight times a block's mean less 128, which a
    // block's samples hold to within half a step of the quantiser either way of -1,024 to 1,016: a
    // block of garbage keeps its differences, but its base strays from what any samples can have.
    constexpr long kMostCoefficient = 2048;
    constexpr long kMostMean = 1024;
    int first = -1;
    for (int c = 0; coefficients && c < codec.num_components; ++c) {
        const auto& component = codec.comp_info[c];
        const JQUANT_TBL* quant = component.quant_table;
        if (!quant)
            continue;
        const int rows = static_cast<int>(component.height_in_blocks);
        const int limit = first < 0 ? rows : std::min(rows, first * component.v_samp_factor);
        for (int row = 0; row < limit; ++row) {
            JBLOCKARRAY blocks = jpeg.CoefficientRow(coefficients[c], static_cast<JDIMENSION>(row));
            if (!blocks)
                return first;
            bool implausible = false;
            const long mostMean = kMostMean + quant->quantval[0];
            for (JDIMENSION b = 0; !implausible && b < component.width_in_blocks; ++b) {
                implausible = std::labs(static_cast<long>(blocks[0][b][0]) * quant->quantval[0]) > mostMean;
                for (int k = 1; !implausible && k < DCTSIZE2; ++k)
                    implausible =
                        std::labs(static_cast<long>(blocks[0][b][k]) * quant->quantval[k]) > kMostCoefficient;
            }
            if (implausible) {
                const int iMcuRow = row / std::max(1, component.v_samp_factor);
                first = first < 0 ? iMcuRow : std::min(first, iMcuRow);
                break;
            }
        }
    }
    return first;
}

// One decoding of the file's bytes (or of the part of them a file cut short holds) into the
// importer as its settings ask, counted on the file's meter; false with the reason in the
// importer's ErrorMessage, and in `readable` how much of the bytes a decoding of them cut short
// may read when the codec failed on damage (0: none).
bool DecodeOnce(JPEGImporterMBS& importer, std::string_view bytes, platform::JpegWorkMeter& meter,
                std::size_t& readable) {
    platform::JpegDecoding jpeg(SpanOf(bytes), meter);
    readable = 0;
    const auto failed = [&] {
        importer.ErrorMessage = jpeg.Failure();
        readable = jpeg.ReadableLength();
        return false;
    };
    if (!jpeg.ReadHeader())
        return failed();
    auto& codec = jpeg.Codec();
    JPEGHeader header;
    CollectMarkers(jpeg.Head(), importer.ReadProfileData, header);
    const int orientation = header.Orientation;
    const bool turned = OrientationSwapsSides(orientation);
    const int storedWidth = static_cast<int>(codec.image_width);
    const int storedHeight = static_cast<int>(codec.image_height);
    importer.Orientation = orientation;
    importer.OriginalWidth = turned ? storedHeight : storedWidth;
    importer.OriginalHeight = turned ? storedWidth : storedHeight;

    const bool isCmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    std::string refusal;
    if (codec.num_components != 1 && codec.num_components != 3 && codec.num_components != 4)
        refusal = "Unsupported JPEG colour model";
    // What the decoding will hold and visit, from the file's scans as the codec reads them, is
    // weighed before the codec takes memory for any of it or passes over a scan, as every reader
    // weighs it: for the picture at full size, whatever size is decoded here, so that a photograph
    // the import takes is one its export can load.
    if (refusal.empty())
        refusal = jpeg.Refusal();
    if (refusal.empty() && !jpeg.Affordable())
        refusal = platform::JpegWorkStopped(jpeg.Layout(), meter.FileBytes());
    if (!refusal.empty()) {
        importer.ErrorMessage = refusal;
        return false;
    }
    codec.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRA;
    codec.dct_method = JDCT_ISLOW;
    const bool scaled =
        turned ? jpeg.ChooseScale(importer.TargetHeight, importer.TargetWidth, importer.TargetLongSide)
               : jpeg.ChooseScale(importer.TargetWidth, importer.TargetHeight, importer.TargetLongSide);
    if (!scaled)
        return failed();
    if (importer.ReadProfileData)
        importer.ProfileData =
            UsableProfile(header.ProfileData, codec.jpeg_color_space, importer.ProfileWarning);

    const int width = static_cast<int>(codec.output_width);
    const int height = static_cast<int>(codec.output_height);
    const std::size_t scratchBytes =
        isCmyk || orientation != 1 ? static_cast<std::size_t>(width) * 4 * kPlacedBandRows : 0;
    const std::int64_t heldBytes = std::int64_t{width} * height * 4 + static_cast<std::int64_t>(scratchBytes);
    if (importer.BeforeHolding)
        importer.BeforeHolding(heldBytes + platform::JpegDecodeCostOf(jpeg.Layout(), 0).HeldBytes);
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint32_t*> rows;
    std::shared_ptr<platform::Picture> picture;
    try {
        // Every row is decoded into (a picture cut short has its missing rows made up too).
        picture = turned ? platform::Picture::CreateUnfilled(height, width)
                         : platform::Picture::CreateUnfilled(width, height);
        for (int y = 0; y < picture->Height(); ++y)
            rows.push_back(picture->Row(y));
        scratch.resize(scratchBytes);
    } catch (const std::exception& e) {
        importer.ErrorMessage = std::string("Not enough memory for the picture: ") + e.what();
        return false;
    }
    if (!jpeg.Start(heldBytes))
        return failed();
    const bool inverted = codec.saw_Adobe_marker;
    // The stored row from which the codec made the picture up: a file cut short or corrupt in
    // one scan leaves the rest of its rows to the codec's guess, a colour of whatever block came
    // last, different at every scale. They are made grey, the same at every scale, as the
    // photographer is told. A file of several scans is readable throughout, only less sharp.
    const int madeUpRows = codec.max_v_samp_factor * codec.min_DCT_scaled_size;
    int madeUpFrom = -1;
    const int warnedBefore = jpeg.Warnings();
    const bool singleScan = !jpeg.MultipleScans();
    // Colour read at half the height is smoothed into the rows on either side of it, so the last
    // row before a made-up one takes some of its colour too.
    const bool blendsRows = codec.max_v_samp_factor > 1 && codec.do_fancy_upsampling;
    // As many rows at a time as the codec gives (up to a row of blocks): each call into it is timed.
    std::array<JSAMPROW, kPlacedBandRows> lines{};
    while (codec.output_scanline < codec.output_height) {
        const int y = static_cast<int>(codec.output_scanline);
        // Rows shown as they are stored are decoded in place; others, and CMYK rows, pass through
        // the scratch band, turned into shown rows there, a turned band placed once it is full.
        const bool inPlace = orientation == 1 && !isCmyk;
        const int slot = orientation == 1 ? 0 : y % kPlacedBandRows;
        const int count = std::min(kPlacedBandRows - slot, height - y);
        for (int r = 0; r < count; ++r)
            lines[static_cast<std::size_t>(r)] =
                inPlace ? reinterpret_cast<JSAMPROW>(rows[static_cast<std::size_t>(y + r)])
                        : scratch.data() + static_cast<std::size_t>(slot + r) * width * 4;
        const int read = jpeg.ReadRows(lines.data(), count);
        if (read < 0)
            return failed();
        if (madeUpFrom < 0 && jpeg.Warnings() > warnedBefore && singleScan)
            madeUpFrom = madeUpRows > 0 ? y / madeUpRows * madeUpRows : y;
        if (isCmyk)
            for (int r = 0; r < read; ++r) {
                auto* stored = lines[static_cast<std::size_t>(r)];
                auto* bgra = orientation == 1
                                 ? reinterpret_cast<std::uint8_t*>(rows[static_cast<std::size_t>(y + r)])
                                 : stored;
                platform::CmykRowToBgra(stored, bgra, width, inverted);
            }
        if (orientation != 1 && read > 0 && (slot + read == kPlacedBandRows || y + read == height))
            PlaceBand(reinterpret_cast<const std::uint32_t*>(scratch.data()), y - slot, slot + read,
                      orientation, width, height, rows);
    }
    // What follows the last row may be damaged beyond the codec's reading (a tail of garbage):
    // the file is then read again as it would be cut where the damage starts.
    if (!jpeg.Finish())
        return failed();
    const std::string& damage = jpeg.Warning();
    // A damaged file may have decoded wrong data well before the codec noticed: the rows from
    // where its coefficients stop being a photograph's are made up too.
    // The search reads the scan again and holds the whole picture's coefficients at once: a file
    // whose bytes could not carry that is marked from where the codec noticed the damage only.
    const platform::JpegLayout& layout = jpeg.Layout();
    platform::JpegLayout buffered = layout;
    buffered.MultiScan = true;
    const platform::JpegDecodeCost search = platform::JpegDecodeCostOf(buffered, 0);
    const platform::JpegDecodeCost allowed = platform::JpegDecodeAllowance(layout, meter.FileBytes());
    const bool searchAffordable = search.HeldBytes + heldBytes <= allowed.HeldBytes &&
                                  search.BlockVisits - layout.Blocks <= meter.VisitsLeft();
    if (singleScan && jpeg.Warnings() > warnedBefore && searchAffordable) {
        if (importer.BeforeHolding)
            importer.BeforeHolding(heldBytes + search.HeldBytes);
        const int implausible = FirstImplausibleRow(bytes, meter, heldBytes);
        if (implausible >= 0) {
            const int from = std::min(implausible * std::max(madeUpRows, 1), height);
            madeUpFrom = madeUpFrom < 0 ? from : std::min(madeUpFrom, from);
        }
    }
    if (madeUpFrom > 0 && blendsRows)
        --madeUpFrom;
    // Rows shown as they are stored are made grey whole; others pixel by pixel where they are shown.
    if (madeUpFrom >= 0)
        for (int y = madeUpFrom; y < height; ++y) {
            if (orientation == 1) {
                std::fill_n(rows[static_cast<std::size_t>(y)], width, kUnreadGrey);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const Placement at = Shown(orientation, x, y, width, height);
                rows[static_cast<std::size_t>(at.y)][at.x] = kUnreadGrey;
            }
        }
    importer.DamageWarning = damage;
    importer.Picture = std::move(picture);
    return true;
}

// Decodes the file's bytes into the importer as its settings ask. A file the codec fails on in
// its damage (a tail of garbage after the photograph's rows, or among a progressive file's last
// scans) is read as the file cut before the damage would be: imported as damaged, as a file cut
// short is.
bool Decode(JPEGImporterMBS& importer, std::string_view bytes) {
    platform::JpegWorkMeter meter(bytes.size());
    std::size_t readable = 0;
    bool decoded = DecodeOnce(importer, bytes, meter, readable);
    if (!decoded && readable > 0) {
        const std::string failure = importer.ErrorMessage;
        decoded = DecodeOnce(importer, bytes.substr(0, readable), meter, readable);
        if (decoded)
            importer.DamageWarning = failure;
        importer.ErrorMessage = decoded ? std::string() : failure;
    }
    importer.BlockVisits = meter.BlockVisits();
    return decoded;
}

} // namespace

std::optional<std::string> ReadJPEGFile(const std::filesystem::path& path, std::string* error) {
    std::string bytes;
    if (!ReadJPEGFile(path, bytes, error))
        return std::nullopt;
    return bytes;
}

bool ReadJPEGFile(const std::filesystem::path& path, std::string& bytes, std::string* error) {
    const auto file = OpenRegularFile(path, error);
    if (!file) {
        bytes.clear();
        return false;
    }
    std::string failure;
    // The first bytes alone tell a JPEG from anything else, however large that is.
    constexpr std::size_t kFirstRead = 1 << 16;
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t length = 0;
    try {
        bool ok = ReadInto(file.get(), bytes, length, kFirstRead, failure);
        if (ok && (length < 2 || bytes[0] != '\xFF' || bytes[1] != '\xD8')) {
            failure = "Not a JPEG file: " + path.string();
            ok = false;
        }
        bool more = ok && length == kFirstRead;
        // The rest in one read when the file's size is known (a byte more, to see its end), then
        // in chunks while it is still growing.
        std::size_t next = kChunk;
        if (struct stat info{}; more && ::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0) {
            const auto expected = static_cast<std::size_t>(info.st_size) + 1;
            bytes.reserve(expected);
            next = std::max(expected, length + 1) - length;
        }
        while (more) {
            const std::size_t before = length;
            ok = ReadInto(file.get(), bytes, length, next, failure);
            more = ok && length - before == next;
            next = kChunk;
        }
        if (ok) {
            bytes.resize(length);
            return true;
        }
    } catch (const std::bad_alloc&) {
        failure = "Not enough memory to read " + path.string();
    }
    bytes.clear();
    if (error)
        *error = failure;
    return false;
}

std::optional<JPEGHeader> ReadJPEGHeader(const std::filesystem::path& path, std::string* error) {
    const auto file = OpenRegularFile(path, error);
    if (!file)
        return std::nullopt;
    // The file's first bytes, more of them while they end before the first scan: the header
    // of a photograph is read without its picture.
    constexpr std::size_t kFirstRead = 1 << 16;
    std::string bytes;
    std::size_t length = 0;
    std::string failure;
    for (std::size_t count = kFirstRead;; count *= 2) {
        const std::size_t before = length;
        if (!ReadInto(file.get(), bytes, length, count, failure)) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        bytes.resize(length);
        const auto head = platform::ReadJpegHead(SpanOf(bytes));
        if (length - before < count || head.ScanStart > 0 || !bytes.starts_with("\xFF\xD8") ||
            head.ApplicationSegments > platform::kJpegApplicationSegmentLimit)
            break;
    }
    return HeaderOf(bytes, error);
}

std::optional<JPEGHeader> ParseJPEGHeader(std::string_view bytes, std::string* error) {
    return HeaderOf(bytes, error);
}

int JPEGHeader::UprightWidth() const {
    return OrientationSwapsSides(Orientation) ? Height : Width;
}

int JPEGHeader::UprightHeight() const {
    return OrientationSwapsSides(Orientation) ? Width : Height;
}

void JPEGImporterMBS::Reset() {
    Picture.reset();
    ErrorMessage.clear();
    ProfileData.clear();
    ProfileWarning.clear();
    DamageWarning.clear();
    Orientation = 1;
    OriginalWidth = 0;
    OriginalHeight = 0;
    BlockVisits = 0;
}

bool JPEGImporterMBS::Import() {
    Reset();
    if (!File) {
        ErrorMessage = "No file to import";
        return false;
    }
    // Decoded from its bytes in memory, as Import(bytes) decodes them: the codec reads a file
    // through buffers of its own size, and where the coded data is damaged it resynchronises
    // differently at their edges, so that one photograph would give two pictures.
    std::string bytes;
    if (!ReadJPEGFile(File->NativePath(), bytes, &ErrorMessage))
        return false;
    return Decode(*this, bytes);
}

bool JPEGImporterMBS::Import(std::string_view bytes) {
    Reset();
    return Decode(*this, bytes);
}

} // namespace ImageHelper
