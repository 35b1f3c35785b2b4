#include "JpegFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace testsupport {

namespace {

struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void OnError(j_common_ptr codec) {
    std::longjmp(reinterpret_cast<Errors*>(codec->err)->jump, 1);
}

struct Reader {
    jpeg_decompress_struct codec;
    Errors errors;
    JpegContents contents;
};

bool Decode(Reader& r, const std::string& bytes) {
    if (setjmp(r.errors.jump))
        return false;
    jpeg_mem_src(&r.codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_save_markers(&r.codec, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&r.codec, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&r.codec, TRUE);
    r.codec.out_color_space = JCS_RGB;
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&r.codec, &icc, &iccLength)) {
        r.contents.iccProfile.assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
    }
    for (auto* marker = r.codec.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1)
            r.contents.app1.emplace_back(reinterpret_cast<const char*>(marker->data), marker->data_length);
    jpeg_start_decompress(&r.codec);
    r.contents.width = static_cast<int>(r.codec.output_width);
    r.contents.height = static_cast<int>(r.codec.output_height);
    r.contents.densityUnit = r.codec.density_unit;
    r.contents.xDensity = r.codec.X_density;
    r.contents.yDensity = r.codec.Y_density;
    r.contents.rgb.resize(static_cast<std::size_t>(r.contents.width) * r.contents.height * 3);
    while (r.codec.output_scanline < r.codec.output_height) {
        JSAMPROW row =
            r.contents.rgb.data() + static_cast<std::size_t>(r.codec.output_scanline) * r.contents.width * 3;
        jpeg_read_scanlines(&r.codec, &row, 1);
    }
    jpeg_finish_decompress(&r.codec);
    return true;
}

void PutPixel(JSAMPLE* d, int components, std::uint32_t p) {
    if (components == 1) {
        d[0] = static_cast<JSAMPLE>(p);
    } else if (components == 3) {
        d[0] = static_cast<JSAMPLE>(p >> 16);
        d[1] = static_cast<JSAMPLE>(p >> 8);
        d[2] = static_cast<JSAMPLE>(p);
    } else {
        d[0] = static_cast<JSAMPLE>(p >> 24);
        d[1] = static_cast<JSAMPLE>(p >> 16);
        d[2] = static_cast<JSAMPLE>(p >> 8);
        d[3] = static_cast<JSAMPLE>(p);
    }
}

} // namespace

std::string MakeFixtureJpeg(const FixtureJpeg& photo) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&codec, &buffer, &length);
    codec.image_width = static_cast<JDIMENSION>(photo.width);
    codec.image_height = static_cast<JDIMENSION>(photo.height);
    codec.input_components = photo.components;
    codec.in_color_space = photo.components == 1 ? JCS_GRAYSCALE : photo.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, photo.quality, TRUE);
    if (photo.progressive)
        jpeg_simple_progression(&codec);
    codec.restart_in_rows = photo.restartRows;
    jpeg_start_compress(&codec, TRUE);
    for (const auto& block : photo.app1)
        jpeg_write_marker(&codec, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(block.data()),
                          static_cast<unsigned>(block.size()));
    if (!photo.icc.empty())
        jpeg_write_icc_profile(&codec, reinterpret_cast<const JOCTET*>(photo.icc.data()),
                               static_cast<unsigned>(photo.icc.size()));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(photo.width * photo.components));
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x)
            PutPixel(&row[static_cast<std::size_t>(x * photo.components)], photo.components,
                     photo.pixel(x, y));
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&codec, &line, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

void WriteFixtureJpeg(const std::filesystem::path& path, const FixtureJpeg& photo) {
    const std::string bytes = MakeFixtureJpeg(photo);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + path.string());
}

std::string MakeExif(int orientation, const std::string& dateTime, bool bigEndian, bool withHeader) {
    std::string t;
    auto put16 = [&](unsigned v) {
        if (bigEndian) {
            t += static_cast<char>(v >> 8);
            t += static_cast<char>(v & 255);
        } else {
            t += static_cast<char>(v & 255);
            t += static_cast<char>(v >> 8);
        }
    };
    auto put32 = [&](unsigned v) {
        if (bigEndian) {
            put16(v >> 16);
            put16(v & 0xFFFF);
        } else {
            put16(v & 0xFFFF);
            put16(v >> 16);
        }
    };
    t += bigEndian ? "MM" : "II";
    put16(42);
    put32(8);
    const unsigned entries = dateTime.empty() ? 1 : 2;
    put16(entries);
    put16(0x0112); // Orientation
    put16(3);
    put32(1);
    put16(static_cast<unsigned>(orientation));
    put16(0);
    const unsigned dataOffset = 8 + 2 + entries * 12 + 4;
    if (!dateTime.empty()) {
        put16(0x0132); // DateTime
        put16(2);
        put32(static_cast<unsigned>(dateTime.size() + 1));
        put32(dataOffset);
    }
    put32(0);
    if (!dateTime.empty()) {
        t += dateTime;
        t += '\0';
    }
    return withHeader ? std::string("Exif\0\0", 6) + t : t;
}

std::string MakeXmpApp1(const std::string& packet) {
    return std::string("http://ns.adobe.com/xap/1.0/") + '\0' + packet;
}

std::uint32_t JpegContents::Pixel(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

std::optional<JpegContents> ReadJpeg(const std::string& bytes) {
    auto reader = std::make_unique<Reader>();
    reader->codec.err = jpeg_std_error(&reader->errors.pub);
    reader->errors.pub.error_exit = OnError;
    jpeg_create_decompress(&reader->codec);
    const bool ok = Decode(*reader, bytes);
    jpeg_destroy_decompress(&reader->codec);
    if (!ok)
        return std::nullopt;
    return std::move(reader->contents);
}

} // namespace testsupport
