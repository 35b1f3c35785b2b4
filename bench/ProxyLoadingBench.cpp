// Importing a photograph makes a 1500-pixel proxy and the list's thumbnail from the camera file
// and encodes both in the form they are stored in, as every import must. The decoder reduces the
// picture itself while it decodes, so this should cost little more than the codec's own
// command-line decoder reducing the same file to 1/4, the decode a 1500-pixel proxy needs: goal at
// most 0.95 of the time of `djpeg -scale 1/4` ("net_to_djpeg" at most "goal_net_to_djpeg"), and
// at most 0.7 of `vipsthumbnail -s 1500`, which decodes, makes a picture of the proxy's size and
// encodes it ("net_to_vipsthumbnail" at most "goal_net_to_vipsthumbnail"). On a camera-like
// 24-megapixel JPEG (a sensor's grain, quality 90) with the sRGB profile and on one with the Adobe
// RGB profile, whose colours are converted: the same goal for both. The tools run as processes and our step
// in this one, so each tool's own start-up is measured beside it, as the same command on a 64 x 64
// JPEG kept at its own size ("djpeg_start_ms", "vipsthumbnail_start_ms": about 50 ms for vips,
// which loads its whole library first; asked for 1500 pixels vips would enlarge the little file,
// work its start-up does not do), and the "net_to_" counters compare with each tool's time less
// its start-up. Ours and the tools take turns: the tools after ours in one iteration, before it in
// the next.
// "process_start_ms" is what starting any program costs here (`true`), for reference.
#include "BenchApplication.h"
#include "ToolComparison.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistentObject.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using benchsupport::WorkFolder;

constexpr double kGoalToDjpeg = 0.95;
constexpr double kGoalToVipsthumbnail = 0.7;

// A camera-like JPEG of width x height at quality 90 with the profile, made once.
std::filesystem::path Photo(const std::string& name, const std::string& profile, int width = 6000,
                            int height = 4000) {
    const auto file = WorkFolder() / name;
    if (std::filesystem::exists(file))
        return file;
    testsupport::FixtureJpeg photo;
    photo.width = width;
    photo.height = height;
    photo.quality = 90;
    photo.icc = profile;
    photo.pixel = [width, height](int x, int y) {
        return benchsupport::CameraLikePixel(0, x, y, width, height);
    };
    testsupport::WriteFixtureJpeg(file, photo);
    return file;
}

// The two tools' commands on a photograph; on a 64 x 64 one, made no larger, they time the tools'
// own start-up.
std::vector<std::string> Djpeg(const std::filesystem::path& photo) {
    return {"djpeg", "-scale", "1/4", "-outfile", "/dev/null", photo.string()};
}
std::vector<std::string> Vipsthumbnail(const std::filesystem::path& photo, const std::string& size = "1500") {
    return {"vipsthumbnail", photo.string(), "-s", size, "-o", (WorkFolder() / "vips.jpg").string()};
}

void ImportAgainstTools(benchmark::State& state, const std::filesystem::path& photo) {
    const platform::FolderItem file(photo);
    const auto tiny = Photo("tiny.jpg", SRGBProfile(), 64, 64);
    const std::vector<benchsupport::ReferenceTool> tools = {
        {"djpeg", Djpeg(photo), "libjpeg-turbo-progs"},
        {"djpeg_start", Djpeg(tiny), "libjpeg-turbo-progs"},
        {"vipsthumbnail", Vipsthumbnail(photo), "libvips-tools"},
        {"vipsthumbnail_start", Vipsthumbnail(tiny, "64"), "libvips-tools"},
        {"process_start", {"true"}, "coreutils"}};
    benchsupport::CompareWithTools(
        state,
        [&] {
            const auto imported = ImageHelper::ReadPhotoFile(file);
            if (!imported || imported->Proxy->Width() != ImageHelper::kProxySize)
                return false;
            const auto thumb = Image::ThumbFromProxy(imported->Proxy);
            if (!thumb || thumb->Height() != Image::kThumbShortSide)
                return false;
            // The two stored encodes, as the import makes them.
            const auto storedProxy = PersistentObject::StoredForm(*imported->Proxy);
            const auto storedThumb = PersistentObject::StoredForm(*thumb);
            benchmark::DoNotOptimize(storedThumb.data());
            return !storedProxy.empty() && !storedThumb.empty();
        },
        tools);
    const auto djpeg = state.counters.find("djpeg_ms");
    if (djpeg == state.counters.end())
        return;
    const double ours = state.counters.at("to_djpeg").value * djpeg->second.value;
    state.counters["ours_ms"] = ours;
    // Our step against a start-up says nothing.
    for (const char* startUp : {"to_djpeg_start", "to_vipsthumbnail_start", "to_process_start"})
        state.counters.erase(startUp);
    for (const std::string tool : {"djpeg", "vipsthumbnail"}) {
        const auto theirs = state.counters.find(tool + "_ms");
        const auto start = state.counters.find(tool + "_start_ms");
        if (theirs != state.counters.end() && start != state.counters.end() &&
            theirs->second.value > start->second.value)
            state.counters["net_to_" + tool] = ours / (theirs->second.value - start->second.value);
    }
    state.counters["goal_net_to_djpeg"] = kGoalToDjpeg;
    state.counters["goal_net_to_vipsthumbnail"] = kGoalToVipsthumbnail;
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
