// Importing a photograph makes a 1500-pixel proxy from the camera file; the decoder reduces by
// 1/4 itself, so the import should cost little more than the codec's own command-line decoder
// doing the same reduction: goal at most 1.5 times `djpeg -scale 1/4` on a 24-megapixel JPEG (the
// "proxy_to_djpeg" counter). `vipsthumbnail -s 1500` is timed too when it is installed.
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/PictureLoading.h"
#include "tests/support/RunProgram.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <unistd.h>

using testsupport::RunProgram;

namespace {

double gProxySeconds = 0;

std::filesystem::path WorkFolder() {
    static const auto folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("orvix-proxy-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A 6000 x 4000 photograph-like JPEG at quality 90 with the sRGB profile, made once.
const std::filesystem::path& Photo() {
    static const auto path = [] {
        const auto file = WorkFolder() / "photo.jpg";
        testsupport::FixtureJpeg photo;
        photo.width = 6000;
        photo.height = 4000;
        photo.quality = 90;
        photo.icc = SRGBProfile();
        photo.pixel = [](int x, int y) {
            const double v = std::sin(x * 0.01) * std::cos(y * 0.013);
            const auto red = static_cast<std::uint8_t>(128 + 100 * v + ((x * 7 + y * 13) % 23));
            const auto green = static_cast<std::uint8_t>(128 + 90 * std::sin(y * 0.004 + x * 0.002));
            const auto blue = static_cast<std::uint8_t>((x ^ y) & 255);
            return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
        };
        testsupport::WriteFixtureJpeg(file, photo);
        return file;
    }();
    return path;
}

template <typename Step> double Timed(benchmark::State& state, const Step& step) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!step())
            return -1;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_ProxyFromJpeg(benchmark::State& state) {
    const platform::FolderItem file(Photo());
    gProxySeconds = Timed(state, [&] {
        const auto photo = ImageHelper::ReadPhotoFile(file);
        benchmark::DoNotOptimize(photo);
        return photo && photo->Proxy->Width() == 1500;
    });
    if (gProxySeconds < 0)
        state.SkipWithError("the proxy could not be made");
}
BENCHMARK(BM_ProxyFromJpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DjpegQuarter(benchmark::State& state) {
    const std::vector<std::string> command = {
        "djpeg", "-scale", "1/4", "-outfile", (WorkFolder() / "djpeg.ppm").string(), Photo().string()};
    const double seconds = Timed(state, [&] { return RunProgram(command).has_value(); });
    if (seconds < 0) {
        state.SkipWithError("djpeg is not installed (Debian package libjpeg-turbo-progs)");
        return;
    }
    if (gProxySeconds > 0)
        state.counters["proxy_to_djpeg"] = gProxySeconds / seconds;
}
BENCHMARK(BM_DjpegQuarter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_VipsThumbnail(benchmark::State& state) {
    const std::vector<std::string> command = {
        "vipsthumbnail", Photo().string(), "-s", "1500", "-o", (WorkFolder() / "vips.jpg").string()};
    const double seconds = Timed(state, [&] { return RunProgram(command).has_value(); });
    if (seconds < 0) {
        state.SkipWithError("vipsthumbnail is not installed (Debian package libvips-tools)");
        return;
    }
    if (gProxySeconds > 0)
        state.counters["proxy_to_vipsthumbnail"] = gProxySeconds / seconds;
    std::filesystem::remove_all(WorkFolder());
}
BENCHMARK(BM_VipsThumbnail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
