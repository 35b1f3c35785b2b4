#include "JpegFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace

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

std::optional<std::string> RunProgram(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (arguments.empty() || ::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

} // namespace testsupport
