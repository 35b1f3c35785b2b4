#include "imaging/helpers/JPEGImporterMBS.h"

#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGSegments.h"
#include "platform/JpegWork.h"
#include "platform/PictureHeader.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

constexpr int kPictureSideLimit = 32767;
// What a damaged photograph shows where its file could not be read.
constexpr std::uint32_t kUnreadGrey = 0xFF808080u;

// The codec's default error handler ends the process; ours returns to the reader with the text.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    char warning[JMSG_LENGTH_MAX] = {}; // the first warning
    int warnings = 0;
};

void OnError(j_common_ptr codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    codec->err->format_message(codec, errors->message);
    std::longjmp(errors->jump, 1);
}

// The layout of the file the codec has read the header and the first scan's header of: its
// scans counted in its bytes, and whether the codec keeps the whole picture's coefficients as
// the codec itself says.
platform::JpegLayout FileLayout(j_decompress_ptr codec, std::string_view bytes) {
    platform::JpegLayout layout;
    if (const auto read = platform::ReadJpegLayout(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
        layout = *read;
    layout.Width = static_cast<int>(codec->image_width);
    layout.Height = static_cast<int>(codec->image_height);
    layout.Components = codec->num_components;
    layout.MultiScan = layout.MultiScan || jpeg_has_multiple_scans(codec);
    layout.Arithmetic = codec->arith_code != 0;
    layout.Scans = std::max(1, layout.Scans);
    layout.Blocks = 0;
    for (int i = 0; i < codec->num_components; ++i) {
        const auto& component = codec->comp_info[i];
        layout.Blocks += platform::JpegComponentBlocks(codec->image_width, codec->image_height,
                                                       component.h_samp_factor, component.v_samp_factor,
                                                       codec->max_h_samp_factor, codec->max_v_samp_factor);
    }
    return layout;
}

std::atomic<std::int64_t> gBlockVisits{0};

// Counts the blocks the codec visits as it reads: called by the codec between rows, as it reads
// a scan's rows of blocks (every scan's in turn, before the picture's first row for a file of
// several scans) and turns them into rows of pixels.
struct BlockCount {
    jpeg_progress_mgr base{};
    std::int64_t visits = 0;
    int scan = -1;
    std::int64_t scanRowBlocks = 0; // the blocks of a row of the scan's components
    JDIMENSION scanRow = 0;
    JDIMENSION outputRow = 0;
};

void CountBlocks(j_common_ptr common) {
    auto* codec = reinterpret_cast<j_decompress_ptr>(common);
    auto* count = reinterpret_cast<BlockCount*>(codec->progress);
    if (codec->input_scan_number != count->scan) {
        // The scan before was read to its end (the codec makes up what a file cut short lacks).
        if (count->scan >= 0 && codec->total_iMCU_rows > count->scanRow)
            count->visits +=
                static_cast<std::int64_t>(codec->total_iMCU_rows - count->scanRow) * count->scanRowBlocks;
        count->scan = codec->input_scan_number;
        count->scanRow = 0;
        count->scanRowBlocks = 0;
        for (int i = 0; i < codec->comps_in_scan; ++i)
            if (const auto* component = codec->cur_comp_info[i])
                count->scanRowBlocks +=
                    static_cast<std::int64_t>(component->width_in_blocks) * component->v_samp_factor;
    }
    if (codec->input_iMCU_row > count->scanRow) {
        count->visits +=
            static_cast<std::int64_t>(codec->input_iMCU_row - count->scanRow) * count->scanRowBlocks;
        count->scanRow = codec->input_iMCU_row;
    }
    if (codec->output_iMCU_row > count->outputRow) {
        std::int64_t rowBlocks = 0;
        for (int i = 0; i < codec->num_components; ++i)
            rowBlocks += static_cast<std::int64_t>(codec->comp_info[i].width_in_blocks) *
                         codec->comp_info[i].v_samp_factor;
        count->visits += static_cast<std::int64_t>(codec->output_iMCU_row - count->outputRow) * rowBlocks;
        count->outputRow = codec->output_iMCU_row;
    }
}

// Warnings (a file cut short, corrupt data) are not failures: the codec makes up what it could
// not read. The first one is kept to tell the damage; trace messages are not.
void OnMessage(j_common_ptr codec, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    if (level >= 0)
        return;
    if (errors->warnings++ == 0)
        codec->err->format_message(codec, errors->warning);
}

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

void KeepMarkers(jpeg_decompress_struct& codec) {
    jpeg_save_markers(&codec, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&codec, JPEG_APP0 + 2, 0xFFFF);
}

void CollectMarkers(jpeg_decompress_struct& codec, JPEGHeader& header) {
    for (jpeg_saved_marker_ptr m = codec.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1)
            continue;
        const auto* data = reinterpret_cast<const char*>(m->data);
        if (header.EXIFData.empty() && m->data_length > kExifHeader.size() &&
            std::memcmp(data, kExifHeader.data(), kExifHeader.size()) == 0) {
            header.EXIFData.assign(data + kExifHeader.size(), m->data_length - kExifHeader.size());
        } else if (header.XMPData.empty() && m->data_length > kXmpHeader.size() &&
                   std::memcmp(data, kXmpHeader.data(), kXmpHeader.size()) == 0) {
            header.XMPData.assign(data + kXmpHeader.size(), m->data_length - kXmpHeader.size());
        }
    }
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&codec, &icc, &iccLength) && icc) {
        header.ProfileData.assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
    }
    header.Orientation = ReadExifOrientation(header.EXIFData);
}

// CMYK as JPEG files hold it: inverted when an Adobe marker says so (Photoshop writes it so).
void CmykRowToBgra(const std::uint8_t* cmyk, std::uint8_t* bgra, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgra[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgra[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgra[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        bgra[3] = 255;
    }
}

// The decoder's scale (n/8) for the target: the smallest whose result covers it. The box is the
// stored picture's, not the upright one's.
void ChooseScale(jpeg_decompress_struct& codec, int targetWidth, int targetHeight, int targetLongSide) {
    codec.scale_denom = 8;
    codec.scale_num = 8;
    const bool box = targetWidth > 0 && targetHeight > 0;
    if (!box && targetLongSide <= 0)
        return;
    for (unsigned n = 1; n < 8; ++n) {
        codec.scale_num = n;
        jpeg_calc_output_dimensions(&codec);
        const int w = static_cast<int>(codec.output_width);
        const int h = static_cast<int>(codec.output_height);
        if (box ? (w >= targetWidth && h >= targetHeight) : std::max(w, h) >= targetLongSide)
            return;
    }
    codec.scale_num = 8;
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

// Where the codec reads from: an open file or a file's bytes in memory.
struct Source {
    std::FILE* file = nullptr;
    std::string_view bytes;

    void Attach(jpeg_decompress_struct& codec) const {
        if (file)
            jpeg_stdio_src(&codec, file);
        else
            jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned long>(bytes.size()));
    }
};

std::optional<JPEGHeader> ReadHeader(const Source& source, std::string* error) {
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    JPEGHeader header;
    codec.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        if (error)
            *error = errors.message;
        jpeg_destroy_decompress(&codec);
        return std::nullopt;
    }
    jpeg_create_decompress(&codec);
    source.Attach(codec);
    KeepMarkers(codec);
    jpeg_read_header(&codec, TRUE);
    header.Width = static_cast<int>(codec.image_width);
    header.Height = static_cast<int>(codec.image_height);
    header.Components = codec.num_components;
    CollectMarkers(codec, header);
    jpeg_destroy_decompress(&codec);
    return header;
}

// The first row of iMCUs (from 0) of a single-scan file whose coefficients no picture of 8-bit
// samples can have, -1 when none has: where data that decodes without a word from the codec
// (garbage inside the file) stopped being the photograph. Such data decodes to colours that
// differ with the scale (the codec clamps them differently), so the picture is made grey from
// there at every scale.
int FirstImplausibleRow(std::string_view bytes) {
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    codec.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&codec);
        return -1;
    }
    jpeg_create_decompress(&codec);
    const Source source{nullptr, bytes};
    source.Attach(codec);
    jpeg_read_header(&codec, TRUE);
    if (jpeg_has_multiple_scans(&codec) || codec.data_precision != 8) {
        jpeg_destroy_decompress(&codec);
        return -1;
    }
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&codec);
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
            JBLOCKARRAY blocks =
                (*codec.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&codec), coefficients[c],
                                                 static_cast<JDIMENSION>(row), 1, FALSE);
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
    jpeg_abort_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    return first;
}

// Decodes the file's bytes into the importer as its settings ask.
bool Decode(JPEGImporterMBS& importer, std::string_view bytes) {
    const Source source{nullptr, bytes};
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    // Everything with a destructor lives outside the stretch the codec may jump out of.
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint32_t*> rows;
    std::shared_ptr<platform::Picture> picture;
    JPEGHeader header;
    BlockCount blocks;
    blocks.base.progress_monitor = CountBlocks;
    codec.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        importer.ErrorMessage = errors.message;
        importer.BlockVisits = blocks.visits;
        gBlockVisits += blocks.visits;
        jpeg_destroy_decompress(&codec);
        return false;
    }
    jpeg_create_decompress(&codec);
    codec.progress = &blocks.base;
    source.Attach(codec);
    jpeg_save_markers(&codec, JPEG_APP0 + 1, 0xFFFF);
    if (importer.ReadProfileData)
        jpeg_save_markers(&codec, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&codec, TRUE);
    CollectMarkers(codec, header);
    const int orientation = header.Orientation;
    const bool turned = OrientationSwapsSides(orientation);
    const int storedWidth = static_cast<int>(codec.image_width);
    const int storedHeight = static_cast<int>(codec.image_height);
    importer.Orientation = orientation;
    importer.OriginalWidth = turned ? storedHeight : storedWidth;
    importer.OriginalHeight = turned ? storedWidth : storedHeight;

    const bool isCmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    const std::int64_t pixels = static_cast<std::int64_t>(storedWidth) * storedHeight;
    std::string refusal;
    if (codec.num_components != 1 && codec.num_components != 3 && codec.num_components != 4)
        refusal = "Unsupported JPEG colour model";
    else if (pixels > platform::CurrentPictureLimits().PhotoPixels)
        refusal = "The JPEG file claims a " + std::to_string(storedWidth) + " x " +
                  std::to_string(storedHeight) + " picture, too large for a photograph (more than " +
                  std::to_string(platform::CurrentPictureLimits().PhotoPixels / 1'000'000) + " megapixels)";
    platform::JpegLayout layout;
    if (refusal.empty()) {
        codec.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRA;
        codec.dct_method = JDCT_ISLOW;
        if (turned)
            ChooseScale(codec, importer.TargetHeight, importer.TargetWidth, importer.TargetLongSide);
        else
            ChooseScale(codec, importer.TargetWidth, importer.TargetHeight, importer.TargetLongSide);
        jpeg_calc_output_dimensions(&codec);
        if (codec.output_width > kPictureSideLimit || codec.output_height > kPictureSideLimit)
            refusal = "JPEG too large for one picture: " + std::to_string(codec.output_width) + " x " +
                      std::to_string(codec.output_height);
    }
    // What the decoding will hold and visit, from the file's scans counted in its bytes, is weighed
    // against them before the codec takes memory for any of it or passes over a scan: the
    // picture, reduced or not, and the copy a reduced one is scaled into.
    std::int64_t heldPixels = 0;
    if (refusal.empty()) {
        layout = FileLayout(&codec, source.bytes);
        heldPixels = static_cast<std::int64_t>(codec.output_width) * codec.output_height;
        if (importer.TargetLongSide > 0 || (importer.TargetWidth > 0 && importer.TargetHeight > 0))
            heldPixels *= 2;
        refusal = platform::JpegWorkRefusal(layout, source.bytes.size(), heldPixels);
    }
    if (!refusal.empty()) {
        importer.ErrorMessage = refusal;
        jpeg_destroy_decompress(&codec);
        return false;
    }
    if (importer.ReadProfileData)
        importer.ProfileData =
            UsableProfile(header.ProfileData, codec.jpeg_color_space, importer.ProfileWarning);

    const int width = static_cast<int>(codec.output_width);
    const int height = static_cast<int>(codec.output_height);
    try {
        // Every row is decoded into (a picture cut short has its missing rows made up too).
        picture = turned ? platform::Picture::CreateUnfilled(height, width)
                         : platform::Picture::CreateUnfilled(width, height);
        for (int y = 0; y < picture->Height(); ++y)
            rows.push_back(picture->Row(y));
        if (isCmyk || orientation != 1)
            scratch.resize(static_cast<std::size_t>(width) * 4 * (orientation != 1 ? kPlacedBandRows : 1));
    } catch (const std::exception& e) {
        importer.ErrorMessage = std::string("Not enough memory for the picture: ") + e.what();
        jpeg_destroy_decompress(&codec);
        return false;
    }
    jpeg_start_decompress(&codec);
    const bool inverted = codec.saw_Adobe_marker;
    // The stored row from which the codec made the picture up: a file cut short or corrupt in
    // one scan leaves the rest of its rows to the codec's guess, a colour of whatever block came
    // last, different at every scale. They are made grey, the same at every scale, as the
    // photographer is told. A file of several scans is readable throughout, only less sharp.
    const int madeUpRows = codec.max_v_samp_factor * codec.min_DCT_scaled_size;
    int madeUpFrom = -1;
    const int warnedBefore = errors.warnings;
    const bool singleScan = !jpeg_has_multiple_scans(&codec);
    // Colour read at half the height is smoothed into the rows on either side of it, so the last
    // row before a made-up one takes some of its colour too.
    const bool blendsRows = codec.max_v_samp_factor > 1 && codec.do_fancy_upsampling;
    while (codec.output_scanline < codec.output_height) {
        const int y = static_cast<int>(codec.output_scanline);
        // Rows shown as they are stored are decoded in place; others pass through the scratch
        // band, placed once it is full.
        const int slot = orientation == 1 ? 0 : y % kPlacedBandRows;
        auto* stored = scratch.data() + static_cast<std::size_t>(slot) * width * 4;
        auto* bgra =
            orientation == 1 ? reinterpret_cast<std::uint8_t*>(rows[static_cast<std::size_t>(y)]) : stored;
        JSAMPROW line = isCmyk ? stored : bgra;
        jpeg_read_scanlines(&codec, &line, 1);
        if (madeUpFrom < 0 && errors.warnings > warnedBefore && !jpeg_has_multiple_scans(&codec))
            madeUpFrom = madeUpRows > 0 ? y / madeUpRows * madeUpRows : y;
        if (isCmyk)
            CmykRowToBgra(stored, bgra, width, inverted);
        if (orientation != 1 && (slot == kPlacedBandRows - 1 || y + 1 == height))
            PlaceBand(reinterpret_cast<const std::uint32_t*>(scratch.data()), y - slot, slot + 1, orientation,
                      width, height, rows);
    }
    CountBlocks(reinterpret_cast<j_common_ptr>(&codec));
    jpeg_finish_decompress(&codec);
    CountBlocks(reinterpret_cast<j_common_ptr>(&codec));
    importer.BlockVisits = blocks.visits;
    jpeg_destroy_decompress(&codec);
    // A damaged file may have decoded wrong data well before the codec noticed: the rows from
    // where its coefficients stop being a photograph's are made up too.
    // The search reads the scan again and holds the whole picture's coefficients at once: a file
    // whose bytes could not carry that is marked from where the codec noticed the damage only.
    platform::JpegLayout buffered = layout;
    buffered.MultiScan = true;
    const platform::JpegDecodeCost search = platform::JpegDecodeCostOf(buffered, heldPixels);
    const platform::JpegDecodeCost allowed = platform::JpegDecodeAllowance(bytes.size());
    const bool searchAffordable =
        search.HeldBytes <= allowed.HeldBytes && search.BlockVisits + layout.Blocks <= allowed.BlockVisits;
    if (singleScan && errors.warnings > warnedBefore && searchAffordable) {
        importer.BlockVisits += layout.Blocks;
        const int implausible = FirstImplausibleRow(bytes);
        if (implausible >= 0) {
            const int from = std::min(implausible * std::max(madeUpRows, 1), height);
            madeUpFrom = madeUpFrom < 0 ? from : std::min(madeUpFrom, from);
        }
    }
    if (madeUpFrom > 0 && blendsRows)
        --madeUpFrom;
    if (madeUpFrom >= 0)
        for (int y = madeUpFrom; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Placement at = Shown(orientation, x, y, width, height);
                rows[static_cast<std::size_t>(at.y)][at.x] = kUnreadGrey;
            }
    gBlockVisits += importer.BlockVisits;
    importer.DamageWarning = errors.warning;
    importer.Picture = std::move(picture);
    return true;
}

} // namespace

std::int64_t BlockVisitsSoFar() {
    return gBlockVisits.load();
}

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
    return ReadHeader(Source{file.get(), {}}, error);
}

std::optional<JPEGHeader> ParseJPEGHeader(std::string_view bytes, std::string* error) {
    return ReadHeader(Source{nullptr, bytes}, error);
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
