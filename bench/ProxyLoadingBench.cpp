// Importing a photograph makes a 1500-pixel proxy and the list's thumbnail from the camera file
// and encodes both in the form they are stored in, as every import must. The decoder reduces the
// picture itself while it decodes, so the proxy and thumbnail should cost little more than the
// codec's own command-line decoder reducing the same file to 1/4, the decode a 1500-pixel proxy
// needs: goal at most 0.95 of the time of `djpeg -scale 1/4` ("net_to_djpeg" at most
// "goal_net_to_djpeg"); and with the two stored encodes at most 0.7 of `vipsthumbnail -s 1500`,
// which decodes, makes a picture of the proxy's size and encodes it ("net_to_vipsthumbnail" at
// most "goal_net_to_vipsthumbnail"): each tool against the same work of ours. On a camera-like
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

// Each tool against the same work of ours: djpeg decodes, so against it ours reads the proxy and
// makes the thumbnail; vipsthumbnail also encodes what it made, so against it ours also encodes the
// stored proxy and thumbnail. `tool` is "djpeg" or "vipsthumbnail".
void ImportAgainstTool(benchmark::State& state, const std::filesystem::path& photo, const std::string& tool) {
    const platform::FolderItem file(photo);
    const auto tiny = Photo("tiny.jpg", SRGBProfile(), 64, 64);
    const bool encodes = tool == "vipsthumbnail";
    const std::vector<benchsupport::ReferenceTool> tools =
        encodes
            ? std::vector<benchsupport::ReferenceTool>{{"vipsthumbnail", Vipsthumbnail(photo),
                                                        "libvips-tools"},
                                                       {"vipsthumbnail_start", Vipsthumbnail(tiny, "64"),
                                                        "libvips-tools"},
                                                       {"process_start", {"true"}, "coreutils"}}
            : std::vector<benchsupport::ReferenceTool>{{"djpeg", Djpeg(photo), "libjpeg-turbo-progs"},
                                                       {"djpeg_start", Djpeg(tiny), "libjpeg-turbo-progs"},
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
            if (!encodes)
                return true;
            // The two stored encodes, as the import makes them.
            const auto storedProxy = PersistentObject::StoredForm(*imported->Proxy);
            const auto storedThumb = PersistentObject::StoredForm(*thumb);
            benchmark::DoNotOptimize(storedThumb.data());
            return !storedProxy.empty() && !storedThumb.empty();
        },
        tools);
    const auto theirs = state.counters.find(tool + "_ms");
    const auto start = state.counters.find(tool + "_start_ms");
    if (theirs == state.counters.end())
        return;
    const double ours = state.counters.at("to_" + tool).value * theirs->second.value;
    state.counters["ours_ms"] = ours;
    // Our step against a start-up says nothing.
    for (const std::string& startUp : {"to_" + tool + "_start", std::string("to_process_start")})
        state.counters.erase(startUp);
    if (start != state.counters.end() && theirs->second.value > start->second.value)
        state.counters["net_to_" + tool] = ours / (theirs->second.value - start->second.value);
    state.counters["goal_net_to_" + tool] = encodes ? kGoalToVipsthumbnail : kGoalToDjpeg;
}

void BM_ImportPhotoSRGB(benchmark::State& state, const std::string& tool) {
    ImportAgainstTool(state, Photo("srgb.jpg", SRGBProfile()), tool);
}
BENCHMARK_CAPTURE(BM_ImportPhotoSRGB, against_djpeg, std::string("djpeg"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ImportPhotoSRGB, against_vipsthumbnail, std::string("vipsthumbnail"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_ImportPhotoAdobeRGB(benchmark::State& state, const std::string& tool) {
    ImportAgainstTool(state, Photo("adobe.jpg", AdobeRGBProfile()), tool);
}
BENCHMARK_CAPTURE(BM_ImportPhotoAdobeRGB, against_djpeg, std::string("djpeg"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ImportPhotoAdobeRGB, against_vipsthumbnail, std::string("vipsthumbnail"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
