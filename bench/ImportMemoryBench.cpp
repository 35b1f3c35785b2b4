// The memory an import of 2,000 and of 10,000 photographs (1200 x 800, camera-like) costs, as the
// photographer adds them to a new project through "+ ADD PHOTOS": the program's main window up on
// the project (its film strips, its grid and summary bars following the import as they do in the
// program) and the import window's run, with its summary. The most the process held while the
// import ran ("peak_mb", VmHWM), what it holds once the import has ended and the program is at
// rest ("after_mb"), and what the same project holds freshly opened in the main window of a
// process of its own, as after quitting and starting the program again ("fresh_open_mb"). Goals:
// after_mb within 1.3 times fresh_open_mb ("after_to_fresh_open"), and the peak of 10,000 under
// 1.5 GiB ("peak_to_goal"). Run on the offscreen desktop (QT_QPA_PLATFORM=offscreen) or under
// an X server.
// The 10,000 are the 2,000 files under five names each (hard links): the import takes every name
// as a new photograph. The photographs are made once and kept in the temporary folder.
#include "BenchApplication.h"
#include "CopiedPhotographs.h"
#include "ExportJobs.h"
#include "MainWindowRun.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPeakGoalMb = 1536;
constexpr double kAfterToFreshGoal = 1.3;

void BM_ImportPhotosMemory(benchmark::State& state) {
    auto& bench = benchsupport::Home("orvix-import-memory-bench");
    const int count = static_cast<int>(state.range(0));
    const auto photos = benchsupport::CopiedPhotographs(count);
    double peak = 0;
    double after = 0;
    double fresh = 0;
    // Counted over the repetitions too: each imports into a file of its own, never into the one
    // a repetition before filled.
    static int run = 0;
    for (auto _ : state) {
        const auto file =
            bench.Documents() / ("Memory" + std::to_string(count) + "-" + std::to_string(run++) + ".osd");
        benchsupport::MakeEmptyProject(file, "Memory");
        // The new project open in the main window; the program is started on the first.
        if (!benchsupport::OpenInTheProgram(bench, file)) {
            state.SkipWithError("the new project did not open");
            return;
        }
        benchsupport::Settle();
        benchsupport::ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        if (!benchsupport::AddPhotos(photos, static_cast<std::size_t>(count))) {
            state.SkipWithError("the import did not bring in every photograph");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchsupport::Settle();
        peak = benchsupport::PeakKiB() / 1024.0;
        after = benchsupport::ResidentMegabytes();
        const auto opened = benchsupport::OpenedAfreshMegabytes(file);
        if (!opened) {
            state.SkipWithError("the project did not open afresh");
            return;
        }
        fresh = *opened;
    }
    state.counters["peak_mb"] = peak;
    state.counters["after_mb"] = after;
    state.counters["fresh_open_mb"] = fresh;
    state.counters["after_to_fresh_open"] = after / fresh;
    state.counters["goal_after_to_fresh_open"] = kAfterToFreshGoal;
    state.counters["peak_to_goal"] = peak / kPeakGoalMb;
}
BENCHMARK(BM_ImportPhotosMemory)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunMainWindowBenchmarks(argc, argv);
}
