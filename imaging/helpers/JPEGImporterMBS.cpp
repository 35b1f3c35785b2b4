#include "imaging/helpers/JPEGImporterMBS.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include <jerror.h>
#include <jpeglib.h>
#include <lcms2.h>

namespace ImageHelper {

namespace {

const char kExifHeader[] = "Exif\0\0";
constexpr std::size_t kExifHeaderSize = 6;
const char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/"; // followed by a NUL
constexpr int kPictureSideLimit = 32767;

// The codec's default error handler ends the process; ours returns to the reader with the text.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void OnError(j_common_ptr codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    codec->err->format_message(codec, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr, int) {} // warnings (a truncated file, say) are not failures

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

// Up to `count` more bytes of the file appended to `bytes`; false, with the reason, on a read
// error. Fewer bytes than asked for means the end of the file.
bool ReadInto(std::FILE* file, std::string& bytes, std::size_t count, std::string& error) {
    const std::size_t start = bytes.size();
    bytes.resize(start + count);
    const std::size_t got = std::fread(bytes.data() + start, 1, count, file);
    bytes.resize(start + got);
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
        if (header.EXIFData.empty() && m->data_length > kExifHeaderSize &&
            std::memcmp(data, kExifHeader, kExifHeaderSize) == 0) {
            header.EXIFData.assign(data + kExifHeaderSize, m->data_length - kExifHeaderSize);
        } else if (header.XMPData.empty() && m->data_length > sizeof(kXmpHeader) &&
                   std::memcmp(data, kXmpHeader, sizeof(kXmpHeader)) == 0) {
            header.XMPData.assign(data + sizeof(kXmpHeader), m->data_length - sizeof(kXmpHeader));
        }
    }
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&codec, &icc, &iccLength) && icc) {
        header.ProfileData.assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
    }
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

// The decoder's scale (n/8) for the target: the smallest whose result covers it.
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
// picture that was not CMYK. CMYK pixels are turned into RGB by formula, which no CMYK profile
// then describes; a damaged profile describes nothing. Without a profile the picture is taken
// to be in the working space, as other programs take it.
std::string UsableProfile(const std::string& data, bool cmykPixels) {
    if (data.empty() || cmykPixels)
        return {};
    cmsHPROFILE profile = cmsOpenProfileFromMem(data.data(), static_cast<cmsUInt32Number>(data.size()));
    if (!profile)
        return {};
    // As a number: a damaged header can name a colour space the enumeration does not list.
    const cmsUInt32Number space = cmsGetColorSpace(profile);
    cmsCloseProfile(profile);
    return space == cmsSigRgbData || space == cmsSigGrayData ? data : std::string();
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

// Decodes into the importer as its settings ask.
bool Decode(JPEGImporterMBS& importer, const Source& source) {
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    std::vector<std::uint8_t> cmyk;
    std::shared_ptr<platform::Picture> picture;
    JPEGHeader header;
    codec.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        importer.ErrorMessage = errors.message;
        jpeg_destroy_decompress(&codec);
        return false;
    }
    jpeg_create_decompress(&codec);
    source.Attach(codec);
    if (importer.ReadProfileData)
        jpeg_save_markers(&codec, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&codec, TRUE);
    importer.OriginalWidth = static_cast<int>(codec.image_width);
    importer.OriginalHeight = static_cast<int>(codec.image_height);

    const bool isCmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    const std::int64_t pixels = static_cast<std::int64_t>(importer.OriginalWidth) * importer.OriginalHeight;
    std::string refusal;
    if (codec.num_components != 1 && codec.num_components != 3 && codec.num_components != 4)
        refusal = "Unsupported JPEG colour model";
    else if (pixels > JPEGImporterMBS::kMaxPixels)
        refusal = "JPEG too large: " + std::to_string(importer.OriginalWidth) + " x " +
                  std::to_string(importer.OriginalHeight);
    if (refusal.empty()) {
        codec.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRA;
        codec.dct_method = JDCT_ISLOW;
        ChooseScale(codec, importer.TargetWidth, importer.TargetHeight, importer.TargetLongSide);
        jpeg_calc_output_dimensions(&codec);
        if (codec.output_width > kPictureSideLimit || codec.output_height > kPictureSideLimit)
            refusal = "JPEG too large for one picture: " + std::to_string(codec.output_width) + " x " +
                      std::to_string(codec.output_height);
    }
    if (!refusal.empty()) {
        importer.ErrorMessage = refusal;
        jpeg_destroy_decompress(&codec);
        return false;
    }
    if (importer.ReadProfileData) {
        CollectMarkers(codec, header);
        importer.ProfileData = UsableProfile(header.ProfileData, isCmyk);
    }

    try {
        picture = platform::Picture::Create(static_cast<int>(codec.output_width),
                                            static_cast<int>(codec.output_height), 32);
    } catch (const std::exception& e) {
        importer.ErrorMessage = std::string("Not enough memory for the picture: ") + e.what();
        jpeg_destroy_decompress(&codec);
        return false;
    }
    jpeg_start_decompress(&codec);
    if (isCmyk)
        cmyk.resize(static_cast<std::size_t>(codec.output_width) * 4);
    const bool inverted = codec.saw_Adobe_marker;
    while (codec.output_scanline < codec.output_height) {
        auto* row = reinterpret_cast<std::uint8_t*>(picture->Row(static_cast<int>(codec.output_scanline)));
        if (isCmyk) {
            JSAMPROW line = cmyk.data();
            jpeg_read_scanlines(&codec, &line, 1);
            CmykRowToBgra(cmyk.data(), row, static_cast<int>(codec.output_width), inverted);
        } else {
            JSAMPROW line = row;
            jpeg_read_scanlines(&codec, &line, 1);
        }
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    importer.Picture = std::move(picture);
    return true;
}

} // namespace

std::optional<std::string> ReadJPEGFile(const std::filesystem::path& path, std::string* error) {
    const auto file = OpenRegularFile(path, error);
    if (!file)
        return std::nullopt;
    std::string failure;
    // The first bytes alone tell a JPEG from anything else, however large that is.
    constexpr std::size_t kFirstRead = 1 << 16;
    constexpr std::size_t kChunk = 1 << 20;
    std::string bytes;
    try {
        bool ok = ReadInto(file.get(), bytes, kFirstRead, failure);
        if (ok && (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xD8')) {
            failure = "Not a JPEG file: " + path.string();
            ok = false;
        }
        bool more = ok && bytes.size() == kFirstRead;
        if (struct stat info{}; more && ::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0)
            bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
        while (more) {
            const std::size_t before = bytes.size();
            ok = ReadInto(file.get(), bytes, kChunk, failure);
            more = ok && bytes.size() - before == kChunk;
        }
        if (ok)
            return bytes;
    } catch (const std::bad_alloc&) {
        failure = "Not enough memory to read " + path.string();
    }
    if (error)
        *error = failure;
    return std::nullopt;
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

bool JPEGImporterMBS::Import() {
    Picture.reset();
    ErrorMessage.clear();
    ProfileData.clear();
    if (!File) {
        ErrorMessage = "No file to import";
        return false;
    }
    const auto file = OpenRegularFile(File->NativePath(), &ErrorMessage);
    if (!file)
        return false;
    return Decode(*this, Source{file.get(), {}});
}

bool JPEGImporterMBS::Import(std::string_view bytes) {
    Picture.reset();
    ErrorMessage.clear();
    ProfileData.clear();
    return Decode(*this, Source{nullptr, bytes});
}

} // namespace ImageHelper
