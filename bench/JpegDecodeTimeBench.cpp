// What a JPEG's decoding spends in the codec on each reader of photographs, on the decoding
// thread's own clock, beside what it may spend (JpegDecodeTimeAllowed): camera-like photographs of
// 24 and 100 megapixels in every layout cameras and editors write (and arithmetic-coded ones, whose
// bytes cost the most), pictures of one flat grey of 100 megapixels, whose visits of blocks cost as
// much as a photograph's without their bytes, and crafted files whose refinement scans make the
// codec take 63 decisions a block for almost no bytes, which are stopped. Each read is made once.
// Counters: "codec_s" the codec's time, "allowed_s" what the decoding's blocks, bytes and pixels
// allow it at its end, "headroom" the one over the other (how far inside its allowance a sound
// photograph stays), "read" 1 where the reader gave a picture, "overspent" 1 where it was stopped
// for its time. Goals: every sound file read, a crafted one stopped within a second
// ("stopped_s_goal").
#include "BenchApplication.h"
#include "PictureReaders.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/PictureLoading.h"
#include "platform/GuiSession.h"
#include "platform/JpegWork.h"
#include "platform/Picture.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

struct File {
    std::string name;
    std::function<std::string()> make;
};

testsupport::FixtureJpeg CameraLike(int width, int height, int lumaH, int components, bool progressive,
                                    bool arithmetic, int quality) {
    auto photo = testsupport::CameraLikeFixture(width, height);
    photo.lumaH = lumaH;
    photo.lumaV = lumaH;
    photo.components = components;
    photo.progressive = progressive;
    photo.arithmetic = arithmetic;
    photo.quality = quality;
    return photo;
}

std::vector<File> Files() {
    std::vector<File> files;
    const struct {
        const char* name;
        int lumaH;
        int components;
        bool progressive;
        bool arithmetic;
        int quality;
    } layouts[] = {
        {"baseline_420_q90", 2, 3, false, false, 90},
        {"baseline_444_q97", 1, 3, false, false, 97},
        {"progressive_420_q90", 2, 3, true, false, 90},
        {"progressive_444_q97", 1, 3, true, false, 97},
        {"gray_q90", 1, 1, false, false, 90},
        {"progressive_gray_q90", 1, 1, true, false, 90},
        {"cmyk_q90", 1, 4, false, false, 90},
        {"arithmetic_420_q90", 2, 3, false, true, 90},
        {"arithmetic_progressive_444_q97", 1, 3, true, true, 97},
    };
    const struct {
        int width;
        int height;
        const char* name;
    } sizes[] = {{6000, 4000, "24mp"}, {12000, 8400, "100mp"}};
    for (const auto& size : sizes)
        for (const auto& l : layouts)
            files.push_back({std::string("camera_") + size.name + "_" + l.name, [size, l] {
                                 return testsupport::MakeFixtureJpeg(
                                     CameraLike(size.width, size.height, l.lumaH, l.components, l.progressive,
                                                l.arithmetic, l.quality));
                             }});
    using Flat = testsupport::FlatJpegLayout;
    files.push_back(
        {"flat_100mp_baseline", [] { return testsupport::FlatGreyJpeg(Flat::Baseline, 12000, 8400); }});
    files.push_back({"flat_100mp_ten_scans",
                     [] { return testsupport::FlatGreyJpeg(Flat::ProgressiveTenScans, 12000, 8400); }});
    files.push_back({"flat_8000x8000_two_scans",
                     [] { return testsupport::FlatGreyJpeg(Flat::ProgressiveTwoScans, 8000, 8000); }});
    files.push_back({"crafted_refinements_6400x6400_120kb",
                     [] { return testsupport::CostlyRefinementsJpeg(6400, 6400, 1, 10); }});
    files.push_back({"crafted_refinements_9000x9000_padded_1300kb", [] {
                         return testsupport::CostlyRefinementsJpeg(9000, 9000, 1, 10) +
                                std::string(1'100'000, '\0');
                     }});
    return files;
}

using Reader = benchsupport::PictureReader;

std::vector<Reader> Readers() {
    return benchsupport::PhotographReaders();
}

void ReadTheFile(benchmark::State& state, const File& kind, const Reader& reader) {
    platform::EnsureGuiApplication();
    const auto path = std::filesystem::temp_directory_path() / "orvix-jpeg-decode-time-bench.jpg";
    const std::string& made = benchsupport::WrittenOnce(kind.name, kind.make, path);
    const platform::FolderItem file(path);
    bool read = false;
    platform::JpegWorkDone before;
    platform::JpegWorkDone after;
    for (auto _ : state) {
        before = platform::JpegWorkSoFar();
        read = reader.read(file, made);
        after = platform::JpegWorkSoFar();
    }
    const platform::JpegDecodeProgress done{after.BlockVisits - before.BlockVisits,
                                            static_cast<std::uint64_t>(after.BytesRead - before.BytesRead),
                                            after.Pixels - before.Pixels};
    const double spent = static_cast<double>(after.Nanoseconds - before.Nanoseconds) / 1e9;
    const double allowed = static_cast<double>(platform::JpegDecodeTimeAllowed(done)) / 1e9;
    state.counters["codec_s"] = spent;
    state.counters["allowed_s"] = allowed;
    state.counters["headroom"] = spent > 0 ? allowed / spent : 0;
    state.counters["read"] = read ? 1 : 0;
    state.counters["overspent"] = after.Overspent > before.Overspent ? 1 : 0;
    state.counters["file_kb"] = static_cast<double>(made.size()) / 1024;
    state.counters["stopped_s_goal"] = 1;
}

const bool kRegistered = [] {
    for (const auto& kind : Files())
        for (const auto& reader : Readers())
            benchmark::RegisterBenchmark(
                ("BM_DecodeTime/" + kind.name + "/" + reader.name).c_str(),
                [kind, reader](benchmark::State& state) { ReadTheFile(state, kind, reader); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

} // namespace
