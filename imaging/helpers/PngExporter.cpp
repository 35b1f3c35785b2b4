#include "imaging/helpers/PngExporter.h"

#include "core/files/ReplacingFile.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// What the writing needs, kept outside the function that calls setjmp so that a jump back
// skips no destructor.
struct Job {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* stream = nullptr;
    const ImageHelper::PixelStore* pixels = nullptr;
    const std::string* profile = nullptr;
    int resolution = 0;
    std::vector<std::uint8_t> row;
    char message[256] = {};
};

// libpng's default error handler would end the process on some builds; this one jumps back.
void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<Job*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// 0 on success, 1 when libpng failed. Exceptions of the pixel store propagate.
int Write(Job& job) {
    if (setjmp(png_jmpbuf(job.png)))
        return 1;
    const auto& pixels = *job.pixels;
    const bool alpha = pixels.HasAlpha();
    png_init_io(job.png, job.stream);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(pixels.Width()),
                 static_cast<png_uint_32>(pixels.Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!job.profile->empty())
        png_set_iCCP(job.png, job.info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(job.profile->data()),
                     static_cast<png_uint_32>(job.profile->size()));
    if (job.resolution > 0) {
        const auto perMetre = static_cast<png_uint_32>(std::lround(job.resolution / 0.0254));
        png_set_pHYs(job.png, job.info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(job.png, job.info);
    for (int y = 0; y < pixels.Height(); ++y) {
        const std::uint8_t* row;
        if (alpha) {
            pixels.RowRGBA(y, job.row.data());
            row = job.row.data();
        } else {
            row = pixels.RowRGB(y, job.row.data());
        }
        png_write_row(job.png, row);
    }
    png_write_end(job.png, job.info);
    return 0;
}

} // namespace

PngExporter::PngExporter() : ColorProfile(SRGBProfile()) {}

void PngExporter::SaveFile(const platform::FolderItem& file,
                           const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) {
    WriteUnplaced(file, picture, resolution)->Commit();
}

std::unique_ptr<ReplacingFile>
PngExporter::WriteUnplaced(const platform::FolderItem& file,
                           const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) {
    if (!picture)
        throw FException("PngExporter.SaveFile needs a picture");
    auto output = std::make_unique<ReplacingFile>(file.NativePath());
    Job job;
    job.stream = output->Stream();
    job.pixels = picture->MBSPicture().get();
    job.profile = &ColorProfile;
    job.resolution = resolution;
    job.row.resize(static_cast<std::size_t>(picture->Width()) * 4);
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (!job.png)
        throw FException("Cannot write " + file.NativePathText() + ": the PNG writer could not start");
    job.info = png_create_info_struct(job.png);
    struct Destroy {
        Job& job;
        ~Destroy() { png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr); }
    } destroy{job};
    if (!job.info)
        throw FException("Cannot write " + file.NativePathText() + ": the PNG writer could not start");
    if (Write(job) != 0)
        throw FException("Cannot write " + file.NativePathText() + ": " + job.message);
    output->Sync();
    return output;
}
