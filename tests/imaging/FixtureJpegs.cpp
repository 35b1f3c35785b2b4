#include "FixtureJpegs.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace testsupport {

void WriteFixtureJpeg(const std::filesystem::path& path, const FixtureJpeg& spec) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write fixture " + path.string());
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = static_cast<JDIMENSION>(spec.width);
    codec.image_height = static_cast<JDIMENSION>(spec.height);
    codec.input_components = spec.components;
    codec.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : spec.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, spec.quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    for (const auto& block : spec.app1)
        jpeg_write_marker(&codec, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(block.data()),
                          static_cast<unsigned>(block.size()));
    if (!spec.icc.empty())
        jpeg_write_icc_profile(&codec, reinterpret_cast<const JOCTET*>(spec.icc.data()),
                               static_cast<unsigned>(spec.icc.size()));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(spec.width * spec.components));
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const std::uint32_t p = spec.pixel(x, y);
            JSAMPLE* d = &row[static_cast<std::size_t>(x * spec.components)];
            if (spec.components == 1) {
                d[0] = static_cast<JSAMPLE>(p);
            } else if (spec.components == 3) {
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
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&codec, &line, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::fclose(file);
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

} // namespace testsupport
