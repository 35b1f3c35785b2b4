#include "PngFiles.h"

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace testsupport {

namespace {

struct Source {
    const std::string& bytes;
    std::size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (source.at + length > source.bytes.size())
        png_error(png, "the file ends early");
    std::memcpy(out, source.bytes.data() + source.at, length);
    source.at += length;
}

bool ReadWith(png_structp png, png_infop info, Source& source, PngContents& contents) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, ReadFromSource);
    png_read_info(png, info);
    contents.width = static_cast<int>(png_get_image_width(png, info));
    contents.height = static_cast<int>(png_get_image_height(png, info));
    contents.colourType = png_get_color_type(png, info);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length))
        contents.iccProfile.assign(reinterpret_cast<const char*>(profile), length);
    png_get_pHYs(png, info, &contents.xPerMetre, &contents.yPerMetre, &contents.unit);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    contents.rows.assign(static_cast<std::size_t>(contents.height), std::vector<std::uint8_t>(rowBytes));
    for (auto& row : contents.rows)
        png_read_row(png, row.data(), nullptr);
    return true;
}

int Dpi(std::uint32_t perMetre, int unit) {
    return unit == PNG_RESOLUTION_METER ? static_cast<int>(std::lround(perMetre * 0.0254)) : 0;
}

} // namespace

int PngContents::XDpi() const {
    return Dpi(xPerMetre, unit);
}
int PngContents::YDpi() const {
    return Dpi(yPerMetre, unit);
}

std::optional<PngContents> ReadPng(const std::string& bytes) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    Source source{bytes};
    PngContents contents;
    const bool read = info && ReadWith(png, info, source, contents);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read)
        return std::nullopt;
    return contents;
}

namespace {

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

bool WriteFlat(png_structp png, png_infop info, int width, int height, std::string& out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, WriteToString, Flush);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3, 0x80);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string FlatPng(int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string out;
    const bool written = info && WriteFlat(png, info, width, height, out);
    png_destroy_write_struct(&png, &info);
    return written ? out : std::string();
}

} // namespace testsupport
