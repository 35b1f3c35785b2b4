#include "JpegFiles.h"

#include "support/RunProgram.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <lcms2.h>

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

FixtureJpeg GradientFixtureJpeg() {
    FixtureJpeg photo;
    photo.width = 1600;
    photo.height = 1200;
    photo.quality = 92;
    photo.pixel = [](int x, int y) {
        return (static_cast<std::uint32_t>(x * 255 / 1600) << 16) |
               (static_cast<std::uint32_t>(y * 255 / 1200) << 8) | 0x40u;
    };
    return photo;
}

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
    if (photo.components == 3) {
        codec.comp_info[0].h_samp_factor = photo.lumaH;
        codec.comp_info[0].v_samp_factor = photo.lumaV;
    }
    codec.arith_code = photo.arithmetic ? TRUE : FALSE;
    std::vector<jpeg_scan_info> script;
    for (const auto& scan : photo.scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = static_cast<int>(scan.components.size());
        for (std::size_t i = 0; i < scan.components.size() && i < MAX_COMPS_IN_SCAN; ++i)
            info.component_index[i] = scan.components[i];
        info.Ss = scan.ss;
        info.Se = scan.se;
        info.Ah = scan.ah;
        info.Al = scan.al;
        script.push_back(info);
    }
    if (!script.empty()) {
        codec.scan_info = script.data();
        codec.num_scans = static_cast<int>(script.size());
    }
    codec.restart_in_rows = photo.restartRows;
    codec.density_unit = static_cast<UINT8>(photo.densityUnit);
    codec.X_density = static_cast<UINT16>(photo.xDensity);
    codec.Y_density = static_cast<UINT16>(photo.yDensity);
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

namespace {

// One directory entry; `data` is the value in the block's byte order.
struct TiffEntry {
    unsigned tag = 0;
    unsigned type = 0;
    unsigned count = 0;
    std::string data;
};

class TiffBytes {
public:
    explicit TiffBytes(bool bigEndian) : mBig(bigEndian) {}

    std::string U16(unsigned v) const {
        std::string t(2, '\0');
        t[mBig ? 0 : 1] = static_cast<char>((v >> 8) & 255);
        t[mBig ? 1 : 0] = static_cast<char>(v & 255);
        return t;
    }
    std::string U32(unsigned v) const {
        return mBig ? U16(v >> 16) + U16(v & 0xFFFF) : U16(v & 0xFFFF) + U16(v >> 16);
    }
    TiffEntry Short(unsigned tag, unsigned v) const { return {tag, 3, 1, U16(v)}; }
    TiffEntry Long(unsigned tag, unsigned v) const { return {tag, 4, 1, U32(v)}; }
    TiffEntry Rational(unsigned tag, unsigned v) const { return {tag, 5, 1, U32(v) + U32(1)}; }
    TiffEntry Ascii(unsigned tag, const std::string& text) const {
        return {tag, 2, static_cast<unsigned>(text.size() + 1), text + '\0'};
    }

    // The directories laid out one after the other, each followed by its data; `links` gives,
    // for an entry of directory i whose tag is the key, the directory whose offset it holds.
    std::string Layout(std::vector<std::vector<TiffEntry>> directories,
                       const std::vector<std::pair<unsigned, std::size_t>>& links,
                       bool chainFirstToLast) const {
        std::vector<std::size_t> offsets;
        std::size_t at = 8;
        for (const auto& entries : directories) {
            offsets.push_back(at);
            at += 2 + entries.size() * 12 + 4;
            for (const auto& e : entries)
                if (e.data.size() > 4)
                    at += e.data.size() + e.data.size() % 2;
        }
        for (auto& entries : directories)
            for (auto& e : entries)
                for (const auto& [tag, target] : links)
                    if (e.tag == tag)
                        e.data = U32(static_cast<unsigned>(offsets[target]));
        std::string t = mBig ? "MM" : "II";
        t += U16(42) + U32(8);
        for (std::size_t d = 0; d < directories.size(); ++d) {
            const auto& entries = directories[d];
            std::size_t data = offsets[d] + 2 + entries.size() * 12 + 4;
            std::string tail;
            t += U16(static_cast<unsigned>(entries.size()));
            for (const auto& e : entries) {
                t += U16(e.tag) + U16(e.type) + U32(e.count);
                if (e.data.size() <= 4) {
                    t += e.data + std::string(4 - e.data.size(), '\0');
                } else {
                    t += U32(static_cast<unsigned>(data));
                    tail += e.data + std::string(e.data.size() % 2, '\0');
                    data += e.data.size() + e.data.size() % 2;
                }
            }
            const bool chained = chainFirstToLast && d == 0 && directories.size() > 1;
            t += U32(chained ? static_cast<unsigned>(offsets.back()) : 0);
            t += tail;
        }
        return t;
    }

private:
    bool mBig;
};

} // namespace

std::string MakeExif(const ExifFields& f) {
    const TiffBytes b(f.bigEndian);
    constexpr unsigned kExifDirectory = 0x8769;
    std::vector<TiffEntry> first, exif, thumbnail;
    if (f.imageWidth > 0) {
        first.push_back(b.Long(0x0100, static_cast<unsigned>(f.imageWidth)));
        first.push_back(b.Long(0x0101, static_cast<unsigned>(f.imageHeight)));
    }
    if (f.orientation > 0)
        first.push_back(b.Short(0x0112, static_cast<unsigned>(f.orientation)));
    if (f.resolution > 0) {
        first.push_back(b.Rational(0x011A, static_cast<unsigned>(f.resolution)));
        first.push_back(b.Rational(0x011B, static_cast<unsigned>(f.resolution)));
        first.push_back(b.Short(0x0128, 2));
    }
    if (!f.dateTime.empty())
        first.push_back(b.Ascii(0x0132, f.dateTime));
    if (!f.dateTimeOriginal.empty())
        exif.push_back(b.Ascii(0x9003, f.dateTimeOriginal));
    if (!f.offsetTime.empty())
        exif.push_back(b.Ascii(0x9010, f.offsetTime));
    if (!f.offsetTimeOriginal.empty())
        exif.push_back(b.Ascii(0x9011, f.offsetTimeOriginal));
    if (!f.subSecTimeOriginal.empty())
        exif.push_back(b.Ascii(0x9291, f.subSecTimeOriginal));
    if (f.pixelWidth > 0) {
        exif.push_back(b.Short(0xA002, static_cast<unsigned>(f.pixelWidth)));
        exif.push_back(b.Short(0xA003, static_cast<unsigned>(f.pixelHeight)));
    }
    constexpr unsigned kInteropDirectory = 0xA005;
    if (f.damagedInteropDirectory)
        exif.push_back(b.Long(kInteropDirectory, 0));
    if (!f.bodySerialNumber.empty())
        exif.push_back(b.Ascii(0xA431, f.bodySerialNumber));
    std::vector<std::vector<TiffEntry>> directories{first};
    std::vector<std::pair<unsigned, std::size_t>> links;
    if (!exif.empty()) {
        directories[0].push_back(b.Long(kExifDirectory, 0));
        directories.push_back(exif);
        links.emplace_back(kExifDirectory, 1);
    }
    if (f.thumbnail)
        directories.push_back({b.Rational(0x011A, 72), b.Rational(0x011B, 72), b.Short(0x0128, 2)});
    std::string t = b.Layout(directories, links, f.thumbnail);
    if (f.damagedInteropDirectory) {
        // Pointed at the end of the block, where a count of 200 entries is followed by one.
        for (auto& e : directories[1])
            if (e.tag == kInteropDirectory)
                e.data = b.U32(static_cast<unsigned>(t.size()));
        t = b.Layout(directories, links, f.thumbnail) + b.U16(200) + std::string(12, '\0') + b.U32(0);
    }
    return f.withHeader ? std::string("Exif\0\0", 6) + t : t;
}

std::string WithClaimedSize(std::string jpeg, int width, int height) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && frame) {
            jpeg[i + 5] = static_cast<char>((height >> 8) & 0xFF);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>((width >> 8) & 0xFF);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

std::string JpegClaimingSize(int width, int height, int components, bool progressive) {
    FixtureJpeg photo;
    photo.width = 8;
    photo.height = 8;
    photo.components = components;
    photo.progressive = progressive;
    return WithClaimedSize(MakeFixtureJpeg(photo), width, height);
}

namespace {

// Where the coded bytes of the scan whose header starts at `scan` end: at the next marker that is
// not a restart.
std::size_t ScanEnd(const std::string& jpeg, std::size_t scan) {
    std::size_t at = scan + 2;
    if (at + 2 > jpeg.size())
        return jpeg.size();
    at += static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at]) << 8 |
                                   static_cast<unsigned char>(jpeg[at + 1]));
    for (; at + 1 < jpeg.size(); ++at) {
        const auto next = static_cast<unsigned char>(jpeg[at + 1]);
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
            return at;
    }
    return jpeg.size();
}

} // namespace

std::string WithScansKept(const std::string& jpeg, int kept) {
    int seen = 0;
    for (auto at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2))
        if (++seen == kept)
            return jpeg.substr(0, ScanEnd(jpeg, at)) + "\xFF\xD9";
    return jpeg;
}

std::string WithScanBytesAdded(const std::string& jpeg, std::size_t count) {
    const auto end = jpeg.rfind("\xFF\xD9");
    if (end == std::string::npos)
        return jpeg;
    std::string added(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        added[i] = static_cast<char>((i * 2654435761u >> 13) % 255); // never 0xFF: no marker
    return jpeg.substr(0, end) + added + jpeg.substr(end);
}

namespace {

// A 16 x 16 gradient of single blocks, from which the layouts below that claim a larger size are made.
FixtureJpeg TinyGradient() {
    FixtureJpeg photo;
    photo.width = 16;
    photo.height = 16;
    photo.lumaH = 1;
    photo.lumaV = 1;
    photo.pixel = [](int x, int y) {
        return static_cast<std::uint32_t>(x * 16) << 16 | static_cast<std::uint32_t>(y * 16);
    };
    return photo;
}

} // namespace

std::string JpegOfScanKindClaimingSize(JpegScanKind kind, int width, int height) {
    FixtureJpeg photo = TinyGradient();
    const std::vector<FixtureJpeg::Scan> componentScans{{{0}}, {{1}}, {{2}}};
    std::string bytes;
    switch (kind) {
    case JpegScanKind::OneComponentScan:
        photo.scans = componentScans;
        bytes = WithScansKept(MakeFixtureJpeg(photo), 1);
        break;
    case JpegScanKind::ArithmeticComponentScans:
        photo.arithmetic = true;
        photo.scans = componentScans;
        bytes = WithScansRepeated(MakeFixtureJpeg(photo), 100);
        break;
    case JpegScanKind::ArithmeticFlat:
        photo.arithmetic = true;
        photo.pixel = [](int, int) { return 0x808080u; };
        bytes = MakeFixtureJpeg(photo);
        break;
    case JpegScanKind::ProgressiveTwoScans:
        photo.components = 1;
        photo.scans = {{{0}, 0, 0}, {{0}, 1, 63}};
        bytes = MakeFixtureJpeg(photo);
        break;
    }
    return WithClaimedSize(bytes, width, height);
}

std::vector<NamedJpeg> JpegsBeyondTheirBytes() {
    using Kind = JpegScanKind;
    return {
        {"one component of three, 8000 x 8000",
         JpegOfScanKindClaimingSize(Kind::OneComponentScan, 8000, 8000)},
        {"one component of three, 20000 x 20000 in 320 KB",
         WithScanBytesAdded(JpegOfScanKindClaimingSize(Kind::OneComponentScan, 20000, 20000), 320'000)},
        {"100 arithmetic-coded scans of a component, 6000 x 6000",
         JpegOfScanKindClaimingSize(Kind::ArithmeticComponentScans, 6000, 6000)},
        {"100 arithmetic-coded scans of a component, 20000 x 20000",
         JpegOfScanKindClaimingSize(Kind::ArithmeticComponentScans, 20000, 20000)},
        {"flat arithmetic-coded, 12000 x 12000",
         JpegOfScanKindClaimingSize(Kind::ArithmeticFlat, 12000, 12000)},
        {"flat arithmetic-coded, 23000 x 23000",
         JpegOfScanKindClaimingSize(Kind::ArithmeticFlat, 23000, 23000)},
        {"two progressive scans, 8000 x 8000",
         JpegOfScanKindClaimingSize(Kind::ProgressiveTwoScans, 8000, 8000)},
        {"two progressive scans, 20000 x 20000 in 782 KB",
         WithScanBytesAdded(JpegOfScanKindClaimingSize(Kind::ProgressiveTwoScans, 20000, 20000), 782'000)},
    };
}

std::vector<NamedJpeg> JpegsOfEveryCameraLayout() {
    const auto photo = [](int lumaH, int lumaV, bool progressive, int components) {
        FixtureJpeg p;
        p.width = 600;
        p.height = 400;
        p.lumaH = lumaH;
        p.lumaV = lumaV;
        p.progressive = progressive;
        p.components = components;
        p.restartRows = progressive ? 0 : 2;
        p.quality = 90;
        p.pixel = [](int x, int y) {
            return static_cast<std::uint32_t>((x % 256) << 16 | (y % 256) << 8 | ((x + y) % 256));
        };
        return MakeFixtureJpeg(p);
    };
    return {
        {"baseline 4:2:0", photo(2, 2, false, 3)},   {"baseline 4:2:2", photo(2, 1, false, 3)},
        {"baseline 4:4:4", photo(1, 1, false, 3)},   {"progressive 4:2:0", photo(2, 2, true, 3)},
        {"progressive 4:4:4", photo(1, 1, true, 3)}, {"gray", photo(1, 1, false, 1)},
        {"progressive gray", photo(1, 1, true, 1)},  {"CMYK", photo(1, 1, false, 4)},
    };
}

std::string WithScansRepeated(const std::string& jpeg, int scans) {
    // A scan's coded bytes never hold FF DA (an FF there is followed by a zero or a restart), so
    // the last start-of-scan marker in the file begins its last scan, which runs to the end marker.
    const auto last = jpeg.rfind("\xFF\xDA");
    const auto end = jpeg.rfind("\xFF\xD9");
    if (last == std::string::npos || end == std::string::npos || end < last)
        return jpeg;
    std::size_t held = 0;
    for (auto at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2))
        ++held;
    const std::string scan = jpeg.substr(last, end - last);
    std::string repeated = jpeg.substr(0, end);
    for (auto count = static_cast<int>(held); count < scans; ++count)
        repeated += scan;
    return repeated + jpeg.substr(end);
}

std::string CameraProgressiveJpeg() {
    FixtureJpeg photo;
    photo.width = 600;
    photo.height = 400;
    photo.progressive = true;
    photo.pixel = [](int x, int y) {
        return static_cast<std::uint32_t>((x % 256) << 16 | (y % 256) << 8 | 90);
    };
    return MakeFixtureJpeg(photo);
}

std::string ProgressiveGrayJpegOfScans(int scans) {
    FixtureJpeg gray;
    gray.width = 1000;
    gray.height = 1000;
    gray.components = 1;
    gray.progressive = true;
    return WithScansRepeated(MakeFixtureJpeg(gray), scans);
}

std::string PngClaimingSize(int width, int height) {
    const auto crc = [](const std::string& data) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const unsigned char byte : data) {
            c ^= byte;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(static_cast<std::uint32_t>(width)) + be32(static_cast<std::uint32_t>(height)) +
                             std::string("\x08\x02\x00\x00\x00", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}

namespace {

// Coded bytes written a few bits at a time, each 0xFF followed by the zero a decoder takes it
// with, the last byte filled with ones.
class CodedBits {
public:
    void Put(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            mByte = static_cast<std::uint8_t>(mByte << 1 | ((value >> i) & 1u));
            if (++mFilled == 8)
                Flush();
        }
    }
    void Zeros(std::int64_t count) {
        for (; count > 0 && mFilled != 0; --count)
            Put(0, 1);
        mBytes.append(static_cast<std::size_t>(count / 8), '\0');
        Put(0, static_cast<int>(count % 8));
    }
    std::string Finish() {
        if (mFilled != 0)
            Put(0xFF, 8 - mFilled);
        return std::move(mBytes);
    }

private:
    void Flush() {
        mBytes += static_cast<char>(mByte);
        if (mByte == 0xFF)
            mBytes += '\0';
        mByte = 0;
        mFilled = 0;
    }
    std::string mBytes;
    std::uint8_t mByte = 0;
    int mFilled = 0;
};

std::string Segment(int marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

std::string TwoBytes(int value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// The bands of `blocks` blocks ended, as a progressive scan of the higher coefficients of a flat
// picture ends them: runs of up to 32,767 blocks, each its length's bit count (the code of that
// symbol in the table FlatGreyJpeg gives, four bits) and the rest of its length.
void EndBands(CodedBits& bits, std::int64_t blocks) {
    while (blocks > 0) {
        const auto run = static_cast<std::uint32_t>(std::min<std::int64_t>(blocks, 32767));
        const int r = std::bit_width(run) - 1;
        bits.Put(static_cast<std::uint32_t>(r), 4);
        bits.Put(run - (1u << r), r);
        blocks -= run;
    }
}

} // namespace

std::string FlatGreyJpeg(FlatJpegLayout layout, int width, int height) {
    const bool gray = layout == FlatJpegLayout::ProgressiveTwoScans || layout == FlatJpegLayout::GrayBaseline;
    const bool progressive = layout != FlatJpegLayout::Baseline && layout != FlatJpegLayout::GrayBaseline;
    struct Component {
        int h = 1;
        int v = 1;
        std::int64_t columns = 0; // blocks, as a scan of the component alone visits them
        std::int64_t rows = 0;
    };
    std::vector<Component> components =
        gray ? std::vector<Component>{{1, 1}} : std::vector<Component>{{2, 2}, {1, 1}, {1, 1}};
    const int most = gray ? 1 : 2;
    const auto ceilDiv = [](std::int64_t value, std::int64_t by) { return (value + by - 1) / by; };
    for (auto& c : components) {
        c.columns = ceilDiv(ceilDiv(std::int64_t{width} * c.h, most), 8);
        c.rows = ceilDiv(ceilDiv(std::int64_t{height} * c.v, most), 8);
    }
    const std::int64_t units = ceilDiv(width, 8 * most) * ceilDiv(height, 8 * most);
    // The blocks a scan visits: a component's own, or whole units of each of several.
    const auto blocksOf = [&](const std::vector<int>& in) {
        if (in.size() == 1)
            return components[static_cast<std::size_t>(in[0])].columns *
                   components[static_cast<std::size_t>(in[0])].rows;
        std::int64_t perUnit = 0;
        for (const int c : in)
            perUnit += components[static_cast<std::size_t>(c)].h * components[static_cast<std::size_t>(c)].v;
        return units * perUnit;
    };
    std::string frame =
        std::string(1, '\x08') + TwoBytes(height) + TwoBytes(width) + static_cast<char>(components.size());
    for (std::size_t c = 0; c < components.size(); ++c)
        frame += std::string{static_cast<char>(c + 1),
                             static_cast<char>(components[c].h << 4 | components[c].v), '\0'};
    // One table for the first coefficients, one symbol in one bit: no difference. For the rest, a
    // band ended (in one bit), or progressively, runs of ended bands of every length.
    std::string dc = std::string(1, '\x00') + '\x01' + std::string(15, '\0') + '\0';
    std::string ac = std::string(1, '\x10');
    if (progressive) {
        ac += std::string(3, '\0') + '\x0F' + std::string(12, '\0');
        for (int r = 0; r <= 14; ++r)
            ac += static_cast<char>(r << 4);
    } else {
        ac += '\x01' + std::string(15, '\0') + '\0';
    }
    std::string out = std::string("\xFF\xD8", 2) + Segment(0xDB, '\0' + std::string(64, '\x01')) +
                      Segment(progressive ? 0xC2 : 0xC0, frame) + Segment(0xC4, dc) + Segment(0xC4, ac);
    std::vector<FixtureJpeg::Scan> scans;
    if (layout == FlatJpegLayout::Baseline)
        scans = {{{0, 1, 2}}};
    else if (layout == FlatJpegLayout::GrayBaseline)
        scans = {{{0}}};
    else if (gray)
        scans = {{{0}, 0, 0}, {{0}, 1, 63}};
    else
        scans = {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2},  {{2}, 1, 63, 0, 1},      {{1}, 1, 63, 0, 1},
                 {{0}, 6, 63, 0, 2},      {{0}, 1, 63, 2, 1}, {{0, 1, 2}, 0, 0, 1, 0}, {{2}, 1, 63, 1, 0},
                 {{1}, 1, 63, 1, 0},      {{0}, 1, 63, 1, 0}};
    for (const auto& scan : scans) {
        std::string header(1, static_cast<char>(scan.components.size()));
        for (const int c : scan.components)
            header += std::string{static_cast<char>(c + 1), '\0'};
        header += std::string{static_cast<char>(scan.ss), static_cast<char>(scan.se),
                              static_cast<char>(scan.ah << 4 | scan.al)};
        CodedBits bits;
        const std::int64_t blocks = blocksOf(scan.components);
        if (!progressive)
            bits.Zeros(2 * blocks);
        else if (scan.ss == 0)
            bits.Zeros(blocks); // no difference, or a refining bit of none
        else
            EndBands(bits, blocks);
        out += Segment(0xDA, header) + bits.Finish();
    }
    return out + "\xFF\xD9";
}

std::string JpegWithScansBehindAnInvalidMarker(JpegScanKind kind, int width, int height, int hiddenScans,
                                               int regions) {
    FixtureJpeg photo = TinyGradient();
    if (kind == JpegScanKind::ArithmeticComponentScans) {
        photo.arithmetic = true;
        photo.scans = {{{0}}, {{1}}, {{2}}};
    } else if (kind == JpegScanKind::ProgressiveTwoScans) {
        photo.components = 1;
        photo.scans = {{{0}, 0, 0}, {{0}, 1, 63}};
    } else {
        throw std::invalid_argument("scans are hidden only in a layout of several");
    }
    const std::string jpeg = WithClaimedSize(MakeFixtureJpeg(photo), width, height);
    const auto first = jpeg.find("\xFF\xDA");
    const auto last = jpeg.rfind("\xFF\xDA");
    const std::string restartEveryUnit("\xFF\xDD\x00\x04\x00\x01", 6);
    const std::string noRestarts("\xFF\xDD\x00\x04\x00\x00", 6);
    const std::string firstScan = jpeg.substr(first, ScanEnd(jpeg, first) - first);
    // The last scan's header alone: with no coded bytes behind it the codec makes up its blocks,
    // passing over the whole picture all the same.
    const auto headerLength = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[last + 2]) << 8 |
                                                       static_cast<unsigned char>(jpeg[last + 3]));
    const std::string lastScan = jpeg.substr(last, 2 + headerLength);
    // The tables written for the last scan after the scan before.
    const auto before = ScanEnd(jpeg, jpeg.rfind("\xFF\xDA", last - 1));
    const std::string tables = jpeg.substr(before, last - before);
    std::string out = jpeg.substr(0, first) + restartEveryUnit + firstScan;
    for (int r = 0; r < regions; ++r) {
        std::string hidden = noRestarts + tables;
        for (int s = 0; s < hiddenScans; ++s)
            hidden += lastScan;
        hidden += restartEveryUnit + firstScan;
        // The invalid marker's next two bytes, which a walk that took it for a segment would read
        // as its length, claim the hidden scans.
        if (hidden.size() > 65533)
            throw std::invalid_argument("more scans than the bytes behind one marker hold");
        out += "\xFF\x02" + TwoBytes(static_cast<int>(hidden.size() + 2)) + hidden;
    }
    return out + "\xFF\xD9";
}

std::string WithTailGarbled(const std::string& jpeg, double fraction, unsigned seed) {
    std::string garbled = jpeg;
    std::uint32_t state = seed * 2654435761u + 1u;
    for (auto at = static_cast<std::size_t>(static_cast<double>(jpeg.size()) * (1 - fraction));
         at < garbled.size(); ++at) {
        state = state * 1664525u + 1013904223u;
        garbled[at] = static_cast<char>(state >> 24);
    }
    return garbled;
}

std::uint32_t CameraLikePixel(int seed, int x, int y, int width, int height) {
    std::uint32_t grain = static_cast<std::uint32_t>(x) * 73856093u ^
                          static_cast<std::uint32_t>(y) * 19349663u ^
                          static_cast<std::uint32_t>(seed) * 83492791u;
    grain ^= grain >> 13;
    grain *= 0x5bd1e995u;
    grain ^= grain >> 15;
    const auto channel = [&](int base, int shift) {
        const int noise = static_cast<int>((grain >> shift) & 31) - 16;
        return static_cast<std::uint32_t>(std::clamp(base + noise, 0, 255));
    };
    const int red = (x + seed * 97) % std::max(width, 1) * 200 / std::max(width, 1) + 20;
    const int green = y * 180 / std::max(height, 1) + 40;
    const int blue = ((x / 7) ^ (y / 5)) & 127;
    return channel(red, 0) << 16 | channel(green, 8) << 8 | channel(blue, 16);
}

FixtureJpeg CameraLikeFixture(int width, int height, int seed) {
    FixtureJpeg photo;
    photo.width = width;
    photo.height = height;
    photo.quality = 90;
    photo.pixel = [seed, width, height](int x, int y) { return CameraLikePixel(seed, x, y, width, height); };
    return photo;
}

std::string CostlyRefinementsJpeg(int width, int height, int components, int refinements) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&codec, &buffer, &length);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = components;
    codec.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
    jpeg_set_defaults(&codec);
    codec.arith_code = TRUE;
    for (int c = 0; c < components; ++c) {
        codec.comp_info[c].h_samp_factor = 1;
        codec.comp_info[c].v_samp_factor = 1;
    }
    // The first coefficients of every component, then for each component the rest with all but
    // `refinements` bits, and the refinements.
    std::vector<jpeg_scan_info> script;
    const auto scan = [&](std::vector<int> in, int ss, int se, int ah, int al) {
        jpeg_scan_info info{};
        info.comps_in_scan = static_cast<int>(in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            info.component_index[i] = in[i];
        info.Ss = ss;
        info.Se = se;
        info.Ah = ah;
        info.Al = al;
        script.push_back(info);
    };
    std::vector<int> all;
    for (int c = 0; c < components; ++c)
        all.push_back(c);
    scan(all, 0, 0, 0, 0);
    for (int c = 0; c < components; ++c) {
        scan({c}, 1, 63, 0, refinements);
        for (int bit = refinements; bit > 0; --bit)
            scan({c}, 1, 63, bit, bit - 1);
    }
    codec.scan_info = script.data();
    codec.num_scans = static_cast<int>(script.size());
    const auto columns = static_cast<JDIMENSION>((width + 7) / 8);
    const auto rows = static_cast<JDIMENSION>((height + 7) / 8);
    std::vector<jvirt_barray_ptr> coefficients;
    for (int c = 0; c < components; ++c)
        coefficients.push_back((*codec.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&codec),
                                                                 JPOOL_IMAGE, TRUE, columns, rows, 1));
    jpeg_write_coefficients(&codec, coefficients.data());
    for (const auto array : coefficients)
        for (JDIMENSION row = 0; row < rows; ++row) {
            JBLOCKARRAY blocks =
                (*codec.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&codec), array, row, 1, TRUE);
            for (JDIMENSION b = 0; b < columns; ++b) {
                std::fill(std::begin(blocks[0][b]), std::end(blocks[0][b]), JCOEF{0});
                blocks[0][b][63] = static_cast<JCOEF>(((b + row) % 2 != 0 ? 1 : -1) * (1 << refinements));
            }
        }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

std::string WithApplicationSegments(const std::string& jpeg, int count, int marker, const std::string& body) {
    const std::string segment = Segment(marker, body);
    std::string out = jpeg.substr(0, 2);
    out.reserve(jpeg.size() + segment.size() * static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out += segment;
    return out + jpeg.substr(2);
}

std::string WithFrameAgainAfterCut(const std::string& jpeg, double fraction) {
    const auto scan = jpeg.find("\xFF\xDA");
    if (scan == std::string::npos || scan + 4 > jpeg.size())
        return jpeg;
    const std::size_t coded = scan + 2 +
                              (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[scan + 2])) << 8 |
                               static_cast<unsigned char>(jpeg[scan + 3]));
    const std::size_t end = ScanEnd(jpeg, scan);
    const auto cut = coded + static_cast<std::size_t>(static_cast<double>(end - coded) * fraction);
    return jpeg.substr(0, cut) + jpeg.substr(2, coded - 2) + "\xFF\xD9";
}

std::optional<std::string> TransformedByJpegtran(const std::filesystem::path& file,
                                                 const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"jpegtran"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.insert(command.end(), {"-copy", "all", file.string()});
    return RunProgram(command);
}

std::vector<JpegPart> JpegParts(const std::string& bytes) {
    std::vector<JpegPart> parts;
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xDA) {
            parts.push_back({marker, bytes.substr(at)});
            break;
        }
        const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
                                   static_cast<unsigned char>(bytes[at + 3]);
        parts.push_back({marker, bytes.substr(at, 2 + length)});
        at += 2 + length;
    }
    return parts;
}

void PrintTo(const JpegPart& part, std::ostream* out) {
    *out << "marker 0x" << std::hex << part.marker << std::dec << " of " << part.bytes.size() << " bytes";
}

namespace {

// The profile's file bytes; the profile is closed.
std::string SavedAndClosed(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

} // namespace

std::string MakeUnconvertibleProfile() {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigXYZData);
    return SavedAndClosed(profile);
}

std::string MakeGrayProfile() {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    return SavedAndClosed(profile);
}

std::string MakeLiftedWideProfile() {
    const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
    const cmsFloat64Number lifted[7] = {1.8, 0.95, 0.0, 1.0 / 16.0, 0.03, 0.04, 0.04};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 5, lifted);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(cmsD50_xyY(), &primaries, curves);
    cmsFreeToneCurve(curve);
    return SavedAndClosed(profile);
}

std::string MakeTableProfile() {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    cmsPipeline* table = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 9, 3, 3, nullptr);
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* transform) -> cmsInt32Number {
            cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), in, out, 1);
            return TRUE;
        },
        toLab, 0);
    // Stored as A curves, grid and B curves, the shape the table tag takes.
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(table, cmsAT_END, grid);
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, table);
    cmsPipelineFree(table);
    cmsDeleteTransform(toLab);
    return SavedAndClosed(profile);
}

std::uint32_t ConvertWithLittleCms(std::uint32_t rgb, const std::string& fromProfile,
                                   const std::string& toProfile) {
    cmsHPROFILE from =
        cmsOpenProfileFromMem(fromProfile.data(), static_cast<cmsUInt32Number>(fromProfile.size()));
    cmsHPROFILE to = cmsOpenProfileFromMem(toProfile.data(), static_cast<cmsUInt32Number>(toProfile.size()));
    cmsHTRANSFORM transform =
        from && to ? cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_BLACKPOINTCOMPENSATION)
                   : nullptr;
    if (from)
        cmsCloseProfile(from);
    if (to)
        cmsCloseProfile(to);
    if (!transform)
        throw std::runtime_error("LittleCMS cannot convert between the profiles");
    const std::uint8_t in[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                static_cast<std::uint8_t>(rgb)};
    std::uint8_t out[3] = {};
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    return static_cast<std::uint32_t>(out[0]) << 16 | static_cast<std::uint32_t>(out[1]) << 8 | out[2];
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
