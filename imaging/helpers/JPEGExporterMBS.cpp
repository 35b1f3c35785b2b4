#include "imaging/helpers/JPEGExporterMBS.h"

#include "core/files/ReplacingFile.h"
#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/RowBands.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <jpeglib.h>

namespace ImageHelper {

namespace {

// The codec's default error handler ends the process; this one jumps back to the writer with
// the codec's message.
struct CompressErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnCodecError(j_common_ptr codec) {
    auto* errors = reinterpret_cast<CompressErrors*>(codec->err);
    (*codec->err->format_message)(codec, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnCodecMessage(j_common_ptr, int) {}

struct Segments {
    std::string exif;
    std::string xmp;
    const std::string* profile = nullptr;
};

// What the compression needs, kept outside the function that calls setjmp so that a jump back
// skips no destructor.
struct EncodeJob {
    jpeg_compress_struct codec;
    CompressErrors errors;
    int width = 0;
    int height = 0;
    int quality = 75;
    int unit = 1;
    int xDensity = 72;
    int yDensity = 72;
    const Segments* segments = nullptr;
    std::function<const std::uint8_t*(int)> rows;
    bool rowMissing = false;
};

// 0 on success, 1 when the codec failed. Row exceptions propagate.
int Compress(EncodeJob& job) {
    if (setjmp(job.errors.jump))
        return 1;
    jpeg_compress_struct& codec = job.codec;
    codec.image_width = static_cast<JDIMENSION>(job.width);
    codec.image_height = static_cast<JDIMENSION>(job.height);
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, job.quality, TRUE);
    codec.write_JFIF_header = TRUE;
    codec.density_unit = static_cast<UINT8>(job.unit);
    codec.X_density = static_cast<UINT16>(job.xDensity);
    codec.Y_density = static_cast<UINT16>(job.yDensity);
    jpeg_start_compress(&codec, TRUE);
    const Segments& segments = *job.segments;
    if (!segments.exif.empty())
        jpeg_write_marker(&codec, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(segments.exif.data()),
                          static_cast<unsigned>(segments.exif.size()));
    if (!segments.xmp.empty())
        jpeg_write_marker(&codec, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(segments.xmp.data()),
                          static_cast<unsigned>(segments.xmp.size()));
    if (!segments.profile->empty())
        jpeg_write_icc_profile(&codec, reinterpret_cast<const JOCTET*>(segments.profile->data()),
                               static_cast<unsigned>(segments.profile->size()));
    while (codec.next_scanline < codec.image_height) {
        const std::uint8_t* row = job.rows(static_cast<int>(codec.next_scanline));
        if (!row) {
            job.rowMissing = true;
            jpeg_abort_compress(&codec);
            return 0;
        }
        JSAMPROW rowPointer = const_cast<JSAMPROW>(row);
        jpeg_write_scanlines(&codec, &rowPointer, 1);
    }
    jpeg_finish_compress(&codec);
    return 0;
}

// A job whose codec is made with it and destroyed with it, with the memory of a JPEG written
// to memory (ToMemory), kept outside the functions that call setjmp.
struct Session {
    std::unique_ptr<EncodeJob> job = std::make_unique<EncodeJob>();
    unsigned char* memory = nullptr;
    unsigned long memoryBytes = 0;

    Session() {
        job->codec.err = jpeg_std_error(&job->errors.pub);
        job->errors.pub.error_exit = OnCodecError;
        job->errors.pub.emit_message = OnCodecMessage;
        jpeg_create_compress(&job->codec);
    }
    ~Session() {
        jpeg_destroy_compress(&job->codec);
        std::free(memory);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void ToMemory() { jpeg_mem_dest(&job->codec, &memory, &memoryBytes); }
    // The settings' size, quality and density, with `height` rows.
    void Take(const EncodeJob& settings, int height) {
        job->width = settings.width;
        job->height = height;
        job->quality = settings.quality;
        job->unit = settings.unit;
        job->xDensity = settings.xDensity;
        job->yDensity = settings.yDensity;
    }
};

std::string WithHeader(const std::string& block, std::string_view header) {
    if (block.empty() || std::string_view(block).substr(0, header.size()) == header)
        return block;
    return std::string(header) + block;
}

// Pictures at least this large are written in bands side by side when their rows allow it.
constexpr std::int64_t kBandedPixels = std::int64_t{1} << 20;
// About this many bands, so that every thread of the pool gets several.
constexpr int kWantedBands = 32;

// The size in pixels of the codec's unit of compression (MCU) for the settings Compress makes:
// a band must start on a row of units.
struct UnitSize {
    int width = 0;
    int height = 0;
};

UnitSize UnitOfCompression() {
    jpeg_compress_struct codec{};
    CompressErrors errors{};
    codec.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnCodecError;
    errors.pub.emit_message = OnCodecMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&codec);
        return {};
    }
    jpeg_create_compress(&codec);
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    int horizontal = 1, vertical = 1;
    for (int c = 0; c < codec.num_components; ++c) {
        horizontal = std::max(horizontal, codec.comp_info[c].h_samp_factor);
        vertical = std::max(vertical, codec.comp_info[c].v_samp_factor);
    }
    jpeg_destroy_compress(&codec);
    return {DCTSIZE * horizontal, DCTSIZE * vertical};
}

// One band compressed as a JPEG of its own.
struct Band {
    std::string jpeg;
    std::string error;   // the codec's message when it failed
    int missingRow = -1; // the row that was not handed over
};

void CompressBand(const EncodeJob& settings, const Segments& segments, int firstRow, int rows,
                  const std::function<const std::uint8_t*(int)>& sharedRows, Band& band) {
    Session session;
    session.ToMemory();
    session.Take(settings, rows);
    EncodeJob* job = session.job.get();
    job->segments = &segments;
    job->rows = [&](int row) { return sharedRows(firstRow + row); };
    if (Compress(*job) != 0) {
        band.error = job->errors.message;
        return;
    }
    if (job->rowMissing) {
        band.missingRow = firstRow + static_cast<int>(job->codec.next_scanline);
        return;
    }
    band.jpeg.assign(reinterpret_cast<const char*>(session.memory), session.memoryBytes);
}

int BigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]);
}

// Where a JPEG the codec made has its frame header (SOF) and scan header (SOS), and where its
// compressed data starts; nothing when its markers do not read so.
struct Layout {
    std::size_t frame = 0;
    std::size_t scan = 0;
    std::size_t data = 0;
};

std::optional<Layout> LayoutOf(const std::string& jpeg) {
    Layout layout;
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        if (static_cast<std::uint8_t>(jpeg[at]) != 0xFF)
            return std::nullopt;
        const auto length = static_cast<std::size_t>(BigEndian16(jpeg, at + 2));
        if (marker >= 0xC0 && marker <= 0xC2)
            layout.frame = at;
        if (marker == 0xDA) {
            layout.scan = at;
            layout.data = at + 2 + length;
            if (layout.frame == 0 || layout.data + 2 > jpeg.size())
                return std::nullopt;
            return layout;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

bool EndsWithEndOfImage(const std::string& jpeg) {
    return jpeg.size() >= 2 && static_cast<std::uint8_t>(jpeg[jpeg.size() - 2]) == 0xFF &&
           static_cast<std::uint8_t>(jpeg[jpeg.size() - 1]) == 0xD9;
}

// A picture written in bands: the JPEG, or the writer's error code and message.
struct BandedJpeg {
    int error = JPEGExporterMBS::kNoError;
    std::string message;
    std::string jpeg;
};

// The rows compressed in bands side by side; nothing when the picture is too small to gain from
// it. Settings as Compress takes them from a job.
std::optional<BandedJpeg> CompressInBands(const std::function<const std::uint8_t*(int)>& rows,
                                          const EncodeJob& settings, const Segments& segments) {
    const int width = settings.width;
    const int height = settings.height;
    const UnitSize size = UnitOfCompression();
    if (size.width == 0 || static_cast<std::int64_t>(width) * height < kBandedPixels)
        return std::nullopt;
    const int unitsAcross = (width + size.width - 1) / size.width;
    const int unitRows = (height + size.height - 1) / size.height;
    // The restart interval, counted in units, holds at most 65535.
    const int mostUnitRows = 65535 / unitsAcross;
    const int unitRowsPerBand = std::min(mostUnitRows, (unitRows + kWantedBands - 1) / kWantedBands);
    if (unitRowsPerBand < 1)
        return std::nullopt;
    const int bandRows = unitRowsPerBand * size.height;
    const int bandCount = (height + bandRows - 1) / bandRows;
    if (bandCount < 2)
        return std::nullopt;

    const std::string noProfile;
    Segments none;
    none.profile = &noProfile;
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    ForEachOnPool(bandCount, [&](int index) {
        const int first = index * bandRows;
        CompressBand(settings, index == 0 ? segments : none, first, std::min(bandRows, height - first), rows,
                     bands[static_cast<std::size_t>(index)]);
    });
    BandedJpeg result;
    for (const Band& band : bands) {
        if (!band.error.empty())
            return BandedJpeg{JPEGExporterMBS::kEncoderError, band.error, {}};
        if (band.missingRow >= 0)
            return BandedJpeg{
                JPEGExporterMBS::kNoRowData, "No pixels for row " + std::to_string(band.missingRow), {}};
    }
    const BandedJpeg unexpected{
        JPEGExporterMBS::kEncoderError, "The codec wrote a JPEG of an unexpected layout", {}};

    // The first band's headers, made to describe the whole picture with a restart after every
    // band; then every band's compressed data, a restart marker before each but the first.
    const std::string& head = bands.front().jpeg;
    const auto layout = LayoutOf(head);
    if (!layout || !EndsWithEndOfImage(head))
        return unexpected;
    const int interval = unitRowsPerBand * unitsAcross;
    std::string& jpeg = result.jpeg;
    jpeg.assign(head, 0, layout->scan);
    jpeg[layout->frame + 5] = static_cast<char>(height >> 8);
    jpeg[layout->frame + 6] = static_cast<char>(height & 0xFF);
    const char restartInterval[] = {
        '\xFF', '\xDD', 0, 4, static_cast<char>(interval >> 8), static_cast<char>(interval & 0xFF)};
    jpeg.append(restartInterval, sizeof restartInterval);
    jpeg.append(head, layout->scan, head.size() - 2 - layout->scan);
    for (std::size_t index = 1; index < bands.size(); ++index) {
        const std::string& band = bands[index].jpeg;
        const auto place = LayoutOf(band);
        if (!place || !EndsWithEndOfImage(band))
            return unexpected;
        jpeg.push_back('\xFF');
        jpeg.push_back(static_cast<char>(0xD0 + (index - 1) % 8));
        jpeg.append(band, place->data, band.size() - 2 - place->data);
    }
    jpeg.append("\xFF\xD9", 2);
    return result;
}

} // namespace

JPEGExporterMBS::JPEGExporterMBS() = default;

JPEGExporterMBS::~JPEGExporterMBS() = default;

void JPEGExporterMBS::Fail(int code, std::string message) {
    ErrorCode = code;
    ErrorMessage = std::move(message);
}

void JPEGExporterMBS::ExportRGBwithRowDataEvent(int width, int height, int rowBytes) {
    ErrorCode = kNoError;
    ErrorMessage.clear();
    Data.clear();
    Unplaced.reset();
    if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION ||
        rowBytes < width * 3) {
        Fail(kInvalidSize,
             "Cannot write a JPEG of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return;
    }
    const int unit = std::clamp(ResolutionUnit, 0, 2);
    const int xDensity = std::clamp(HorizontalResolution, 1, 65535);
    const int yDensity = std::clamp(VerticalResolution, 1, 65535);
    Segments segments;
    // The copied EXIF describes the photograph it came from: readers must not turn the upright
    // pixels again, nor take the photograph's density, size or thumbnail for this picture's.
    segments.exif =
        WithHeader(ExifForWrittenPicture(EXIFData, width, height, unit, xDensity, yDensity), kExifHeader);
    segments.xmp = WithHeader(XMPData, kXmpHeader);
    segments.profile = &ProfileData;
    if (segments.exif.size() > kMaxSegmentData || segments.xmp.size() > kMaxSegmentData) {
        Fail(kBlockTooLarge, "The EXIF or XMP block is larger than one JPEG segment holds (" +
                                 std::to_string(kMaxSegmentData) + " bytes)");
        return;
    }

    std::unique_ptr<ReplacingFile> file;
    if (File) {
        try {
            file = std::make_unique<ReplacingFile>(*File);
        } catch (const std::exception& e) {
            Fail(kFileError, e.what());
            return;
        }
    }
    // The file placed, or left whole for the caller to place.
    const auto finish = [&] {
        try {
            if (!LeaveUnplaced) {
                file->Commit();
                return;
            }
            file->Sync();
            Unplaced = std::move(file);
        } catch (const std::exception& e) {
            Fail(kFileError, e.what());
        }
    };

    EncodeJob settings;
    settings.width = width;
    settings.height = height;
    settings.quality = std::clamp(Quality, 1, 100);
    settings.unit = unit;
    settings.xDensity = xDensity;
    settings.yDensity = yDensity;
    if (const SharedRows shared = Event_GetSharedRows()) {
        if (auto banded = CompressInBands(shared, settings, segments)) {
            if (banded->error != kNoError) {
                Fail(banded->error, std::move(banded->message));
                return;
            }
            std::string& jpeg = banded->jpeg;
            if (!file) {
                Data = std::move(jpeg);
                return;
            }
            if (std::fwrite(jpeg.data(), 1, jpeg.size(), file->Stream()) != jpeg.size()) {
                Fail(kFileError, "Cannot write " + File->string());
                return;
            }
            finish();
            return;
        }
    }

    Session session;
    if (file)
        jpeg_stdio_dest(&session.job->codec, file->Stream());
    else
        session.ToMemory();
    session.Take(settings, settings.height);
    EncodeJob* job = session.job.get();
    job->segments = &segments;
    job->rows = [this](int row) { return Event_GetRowData(row); };

    if (Compress(*job) != 0) {
        Fail(kEncoderError, job->errors.message);
        return;
    }
    if (job->rowMissing) {
        Fail(kNoRowData, "No pixels for row " + std::to_string(job->codec.next_scanline));
        return;
    }
    if (file) {
        finish();
        return;
    }
    Data.assign(reinterpret_cast<const char*>(session.memory), session.memoryBytes);
}

} // namespace ImageHelper
