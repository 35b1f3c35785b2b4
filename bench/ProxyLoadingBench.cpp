// Importing a photograph makes a 1500-pixel proxy and the list's thumbnail from the camera file.
// The decoder reduces the picture itself while it decodes, so the import should cost little more
// than the codec's own command-line decoder reducing the same file to 1/4, the decode a 1500-pixel
// proxy needs: goal at most 1.1 times `djpeg -scale 1/4` ("net_to_djpeg"), and at most half of
// `vipsthumbnail -s 1500`, which makes a picture of the proxy's size ("net_to_vipsthumbnail"). On
// a camera-like 24-megapixel JPEG (a sensor's grain, quality 90) with the sRGB profile and on one
// with the Adobe RGB profile, whose colours are converted. The tools run as processes and our step
// in this one: "process_start_ms" is what starting a program costs here (`true`), and the "net_to_"
// counters compare with each tool's time less it.
#include "BenchApplication.h"
#include "ToolComparison.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using benchsupport::WorkFolder;

// A 6000 x 4000 camera-like JPEG at quality 90 with the profile, made once per profile.
std::filesystem::path Photo(const std::string& name, const std::string& profile) {
    const auto file = WorkFolder() / name;
    if (std::filesystem::exists(file))
        return file;
    testsupport::FixtureJpeg photo;
    photo.width = 6000;
    photo.height = 4000;
    photo.quality = 90;
    photo.icc = profile;
    photo.pixel = [](int x, int y) { return benchsupport::CameraLikePixel(0, x, y, 6000, 4000); };
    testsupport::WriteFixtureJpeg(file, photo);
    return file;
}

void ImportAgainstTools(benchmark::State& state, const std::filesystem::path& photo) {
    const platform::FolderItem file(photo);
    const std::vector<benchsupport::ReferenceTool> tools = {
        {"djpeg",
         {"djpeg", "-scale", "1/4", "-outfile", (WorkFolder() / "djpeg.ppm").string(), photo.string()},
         "libjpeg-turbo-progs"},
        {"vipsthumbnail",
         {"vipsthumbnail", photo.string(), "-s", "1500", "-o", (WorkFolder() / "vips.jpg").string()},
         "libvips-tools"},
        {"process_start", {"true"}, "coreutils"}};
    benchsupport::CompareWithTools(
        state,
        [&] {
            const auto imported = ImageHelper::ReadPhotoFile(file);
            if (!imported || imported->Proxy->Width() != ImageHelper::kProxySize)
                return false;
            const auto thumb = Image::ThumbFromProxy(imported->Proxy);
            benchmark::DoNotOptimize(thumb);
            return thumb && thumb->Height() == Image::kThumbShortSide;
        },
        tools);
    const auto start = state.counters.find("process_start_ms");
    const auto djpeg = state.counters.find("djpeg_ms");
    if (start == state.counters.end() || djpeg == state.counters.end())
        return;
    const double ours = state.counters.at("to_djpeg").value * djpeg->second.value;
    for (const char* tool : {"djpeg", "vipsthumbnail"}) {
        const auto theirs = state.counters.find(std::string(tool) + "_ms");
        if (theirs != state.counters.end() && theirs->second.value > start->second.value)
            state.counters[std::string("net_to_") + tool] =
                ours / (theirs->second.value - start->second.value);
    }
}

void BM_ImportPhotoSRGB(benchmark::State& state) {
    ImportAgainstTools(state, Photo("srgb.jpg", SRGBProfile()));
}
BENCHMARK(BM_ImportPhotoSRGB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ImportPhotoAdobeRGB(benchmark::State& state) {
    ImportAgainstTools(state, Photo("adobe.jpg", AdobeRGBProfile()));
}
BENCHMARK(BM_ImportPhotoAdobeRGB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
