// How long each reader of pictures takes to give its verdict on a file, and the most memory it
// holds while it does: the import's reader (which makes the proxy the thumbnail is made from), the
// export's full-size load, the download decoder and the stored-picture decoder, each on files
// whose markers hide thousands of scans behind a marker that is no marker (in 48 KB, padded to a
// megabyte, ten stretches of them, arithmetic-coded and progressive), on sound files of one flat
// colour whose few bytes carry 64 and 100 megapixels, on a 24-megapixel photograph whose tail a
// copy turned to garbage, on a line 65000 pixels long and on a 20000 x 20000 PNG of one grey.
// Each read is timed alone, five times (the median is the figure). "peak_mb" is the resident set's
// high-water mark above what the process held before the read, "read" 1 where the reader gave a
// picture and 0 where it refused the file. Goals: a file refused or read as damaged within a
// second and 300 MB ("refused_ms_goal", "refused_mb_goal").
#include "BenchApplication.h"
#include "PictureReaders.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/PictureLoading.h"
#include "platform/GuiSession.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/media/JpegFiles.h"
#include "tests/support/media/PngFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

struct File {
    const char* name;
    std::function<std::string()> make;
};

std::vector<File> Files() {
    using Kind = testsupport::JpegScanKind;
    using Flat = testsupport::FlatJpegLayout;
    const auto hidden = [] {
        return testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000, 6000,
                                                               4800);
    };
    return {
        {"hidden_arithmetic_scans_48kb", hidden},
        {"hidden_arithmetic_scans_1mb", [hidden] { return hidden() + std::string(1'000'000, '\0'); }},
        {"hidden_arithmetic_scans_ten_stretches",
         [] {
             return testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000,
                                                                    6000, 4800, 10);
         }},
        {"hidden_progressive_scans",
         [] {
             return testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ProgressiveTwoScans, 6000, 6000,
                                                                    4800);
         }},
        {"flat_8000x8000_two_scans",
         [] { return testsupport::FlatGreyJpeg(Flat::ProgressiveTwoScans, 8000, 8000); }},
        {"flat_100mp_baseline", [] { return testsupport::FlatGreyJpeg(Flat::Baseline, 12000, 8400); }},
        {"flat_100mp_ten_scans",
         [] { return testsupport::FlatGreyJpeg(Flat::ProgressiveTenScans, 12000, 8400); }},
        {"garbled_tail_24mp",
         [] {
             testsupport::FixtureJpeg photo;
             photo.width = benchsupport::kShootWidth;
             photo.height = benchsupport::kShootHeight;
             photo.pixel = [](int x, int y) {
                 return benchsupport::CameraLikePixel(1, x, y, benchsupport::kShootWidth,
                                                      benchsupport::kShootHeight);
             };
             return testsupport::WithTailGarbled(testsupport::MakeFixtureJpeg(photo), 0.05, 1);
         }},
        {"line_65000x1",
         [] {
             testsupport::FixtureJpeg photo;
             photo.width = 65000;
             photo.height = 1;
             return testsupport::MakeFixtureJpeg(photo);
         }},
        {"png_20000x20000", [] { return testsupport::FlatPng(20000, 20000); }},
    };
}

using Reader = benchsupport::PictureReader;

std::vector<Reader> Readers() {
    auto readers = benchsupport::PhotographReaders();
    readers.push_back({"stored_picture", [](const platform::FolderItem& file, const std::string&) {
                           return platform::Picture::Open(file) != nullptr;
                       }});
    return readers;
}

void ReadTheFile(benchmark::State& state, const File& kind, const Reader& reader) {
    platform::EnsureGuiApplication();
    const auto path = std::filesystem::temp_directory_path() / "orvix-picture-verdict-bench.jpg";
    const std::string& made = benchsupport::WrittenOnce(kind.name, kind.make, path);
    const platform::FolderItem file(path);
    long peak = 0;
    bool read = false;
    for (auto _ : state) {
        testsupport::StartPeakMemoryOver();
        read = reader.read(file, made);
        peak = std::max(peak, testsupport::PeakMemoryMegabytes());
    }
    state.counters["peak_mb"] = static_cast<double>(peak);
    state.counters["read"] = read ? 1 : 0;
    state.counters["file_kb"] = static_cast<double>(made.size()) / 1024;
    state.counters["refused_ms_goal"] = 1000;
    state.counters["refused_mb_goal"] = 300;
}

const bool kRegistered = [] {
    for (const auto& kind : Files())
        for (const auto& reader : Readers())
            benchmark::RegisterBenchmark(
                (std::string("BM_Verdict/") + kind.name + "/" + reader.name).c_str(),
                [kind, reader](benchmark::State& state) { ReadTheFile(state, kind, reader); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    return true;
}();

} // namespace
