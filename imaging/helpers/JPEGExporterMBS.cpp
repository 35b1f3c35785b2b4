#include "imaging/helpers/JPEGExporterMBS.h"

#include "core/files/ReplacingFile.h"
#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGSegments.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include <jpeglib.h>

namespace ImageHelper {

namespace {

// The codec's default error handler ends the process; this one jumps back to the writer with
// the codec's message.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnCodecError(j_common_ptr codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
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
struct Job {
    jpeg_compress_struct codec;
    ErrorManager errors;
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
int Compress(Job& job) {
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

std::string WithHeader(const std::string& block, std::string_view header) {
    if (block.empty() || std::string_view(block).substr(0, header.size()) == header)
        return block;
    return std::string(header) + block;
}

} // namespace

void JPEGExporterMBS::Fail(int code, std::string message) {
    ErrorCode = code;
    ErrorMessage = std::move(message);
}

void JPEGExporterMBS::ExportRGBwithRowDataEvent(int width, int height, int rowBytes) {
    ErrorCode = kNoError;
    ErrorMessage.clear();
    Data.clear();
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

    std::optional<ReplacingFile> file;
    if (File) {
        try {
            file.emplace(*File);
        } catch (const std::exception& e) {
            Fail(kFileError, e.what());
            return;
        }
    }

    auto job = std::make_unique<Job>();
    job->codec.err = jpeg_std_error(&job->errors.pub);
    job->errors.pub.error_exit = OnCodecError;
    job->errors.pub.emit_message = OnCodecMessage;
    jpeg_create_compress(&job->codec);
    struct Destroy {
        jpeg_compress_struct* codec;
        ~Destroy() { jpeg_destroy_compress(codec); }
    } destroy{&job->codec};

    unsigned char* memory = nullptr;
    unsigned long memoryBytes = 0;
    struct FreeMemory {
        unsigned char** memory;
        ~FreeMemory() { std::free(*memory); }
    } freeMemory{&memory};
    if (file)
        jpeg_stdio_dest(&job->codec, file->Stream());
    else
        jpeg_mem_dest(&job->codec, &memory, &memoryBytes);

    job->width = width;
    job->height = height;
    job->quality = std::clamp(Quality, 1, 100);
    job->unit = unit;
    job->xDensity = xDensity;
    job->yDensity = yDensity;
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
        try {
            file->Commit();
        } catch (const std::exception& e) {
            Fail(kFileError, e.what());
        }
        return;
    }
    Data.assign(reinterpret_cast<const char*>(memory), memoryBytes);
}

} // namespace ImageHelper
