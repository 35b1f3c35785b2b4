// Opening a project of 200 photographs (24 megapixels each) until every thumbnail shows, against
// the codec's command-line decoder reducing the same 200 files by 1/8 (`djpeg -scale 1/8`) one
// after the other, measured in the same run; the goal shares the decoder's time out over the
// cores, and "open_to_djpeg_per_core" is the ratio to that. Each open is followed by one run of the
// decoder, so that both meet the same load on a shared machine. The photographs are made once and kept
// in the temporary folder for later runs and repetitions; the project is imported from them once
// per run.
#include "BenchApplication.h"
#include "app/App.h"
#include "app/Version.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestApplication.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using testsupport::RunProgram;

namespace {

constexpr int kPhotos = 200;

// The photographs, made when the temporary folder does not hold them all yet.
std::vector<platform::FolderItem> Photos() {
    static const auto photos = benchsupport::ShootPhotos(kPhotos);
    return photos;
}

// A private home with the application and a project holding the imported photographs.
struct BenchProject {
    BenchProject() {
        project = std::make_shared<Project>("Thumbnails");
        project->ProjectDbFile = platform::FolderItem(bench.Documents() / "Thumbnails.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance().ImageRecords().AddFiles(Photos(), false);
    }

    benchsupport::BenchApplication bench{"orvix-thumbnail-bench"};
    std::shared_ptr<Project> project;
};

// The serial time of the codec's command-line decoder reducing every photograph by 1/8; zero
// when it is not installed.
double SerialDjpegSeconds() {
    const auto output = std::filesystem::temp_directory_path() /
                        ("orvix-thumbnail-bench-djpeg-" + std::to_string(::getpid()) + ".ppm");
    const auto start = std::chrono::steady_clock::now();
    for (const auto& photo : Photos()) {
        if (!RunProgram({"djpeg", "-scale", "1/8", "-outfile", output.string(), photo.NativePathText()}))
            return 0;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(output);
    return elapsed.count();
}

// Opening the project file until the thumbnail timer has handed every thumbnail over and
// switched itself off. "longest_stall_ms" is the longest time the main thread did not come back
// to its event loop after the open returned, a bound on the longest tick.
void BM_ProjectOpenToAllThumbnails(benchmark::State& state) {
    static BenchProject bench;
    auto& manager = ProjectManager::Instance();
    const auto file = *bench.project->ProjectDbFile;
    double total = 0;
    double serialTotal = 0;
    double longestStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        manager.UnloadProject();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = manager.Open(file, false);
        auto last = std::chrono::steady_clock::now();
        const bool done =
            opened &&
            platform::RunEventsUntil(
                [&] {
                    const auto now = std::chrono::steady_clock::now();
                    longestStall =
                        std::max(longestStall, std::chrono::duration<double, std::milli>(now - last).count());
                    last = now;
                    return !manager.Thumbnails().Timer().IsRunning();
                },
                std::chrono::minutes(2));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!done || manager.Images().size() != static_cast<std::size_t>(kPhotos)) {
            state.SkipWithError("the project's thumbnails did not all load");
            return;
        }
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
        const double decoded = SerialDjpegSeconds();
        if (decoded <= 0) {
            state.SkipWithError("djpeg is not installed (Debian package libjpeg-turbo-progs)");
            return;
        }
        serialTotal += decoded;
    }
    const double open = total / static_cast<double>(state.iterations());
    const double serial = serialTotal / static_cast<double>(state.iterations());
    // The goal compares with the decoder's serial time shared out over the cores.
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    state.counters["open_ms"] = open * 1000;
    state.counters["djpeg_serial_ms"] = serial * 1000;
    state.counters["cores"] = cores;
    state.counters["open_to_djpeg_per_core"] = open / (serial / cores);
    state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(BM_ProjectOpenToAllThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
