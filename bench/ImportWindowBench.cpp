// Importing a shoot of 150 photographs (24 megapixels each) through the import window's run,
// against its floor measured side by side in every iteration: the codec's command-line decoder
// reducing the same files by 1/4 (`djpeg -scale 1/4`, the decode a 1500-pixel proxy needs) into
// /dev/null, one process per file and as many at a time as there are cores the bench may use
// (taskset), as `xargs -P <cores>` runs it.
// "photos_per_s" is ours, "parallel_floor_per_s" the floor's and "to_parallel_floor" their ratio
// (the goal: 0.9 or more). Beside it the serial decoder at 1/8 and 1/4, its time shared out over
// the cores ("to_floor", "to_floor4"), which assumes idle cores and is no goal. Three shoots: easy
// gradients, camera-like photographs with a sensor's grain at quality 90, and photographs of
// little detail. A 1 ms heartbeat timer on the main thread measures how the window answers
// meanwhile: "longest_stall_ms" is the longest time the main thread gave it no turn,
// "p99_stall_ms" the 99th percentile of those gaps.
// "most_held_mb" is the most memory the reads ahead held at once. Four iterations, the floors run
// after ours in one and before it in the next; run with --benchmark_repetitions=3 and read the
// medians. The photographs are made once and kept in the
// temporary folder for later runs.
#include "BenchApplication.h"
#include "ToolComparison.h"
#include "app/App.h"
#include "app/ImportRun.h"
#include "app/Version.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 150;
using Clock = std::chrono::steady_clock;

std::vector<platform::FolderItem> GradientPhotos() {
    static const auto photos = benchsupport::GradientPhotos(kPhotos);
    return photos;
}

std::vector<platform::FolderItem> CameraPhotos() {
    static const auto photos = benchsupport::CameraLikePhotos(kPhotos);
    return photos;
}

// The decoded pictures go nowhere: writing them to the disk would time the disk (a 4.5 MB file a
// photograph, which swings the floor twofold from run to run), not the decode.
constexpr const char* kNullSink = "/dev/null";

// The time of the command-line decoder reducing every photograph by 1/4, one process per file and
// `cores` of them at a time, as `ls *.jpg | xargs -P<cores> -I{} djpeg -scale 1/4 -outfile
// /dev/null {}` runs it; zero when it is not installed.
double ParallelDjpegSeconds(const std::vector<platform::FolderItem>& photos, unsigned cores) {
    std::vector<std::vector<std::string>> commands;
    for (const auto& photo : photos)
        commands.push_back({"djpeg", "-scale", "1/4", "-outfile", kNullSink, photo.NativePathText()});
    return benchsupport::ParallelSeconds(commands, cores);
}

// The serial time of the command-line decoder reducing every photograph by `scale` ("1/8"); zero
// when it is not installed.
double SerialDjpegSeconds(const std::vector<platform::FolderItem>& photos, const char* scale) {
    const auto start = Clock::now();
    for (const auto& photo : photos)
        if (!testsupport::RunProgram(
                {"djpeg", "-scale", scale, "-outfile", kNullSink, photo.NativePathText()}))
            return 0;
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return elapsed.count();
}

void ImportAgainstTheDecodeFloor(benchmark::State& state, const std::vector<platform::FolderItem>& photos) {
    static benchsupport::BenchApplication bench("orvix-import-bench");
    // The cores the bench may use (taskset): the floor runs as many decoders at a time as the
    // import has cores for, not one per core of the machine.
    const auto cores = static_cast<unsigned>(platform::UsableCores());
    std::vector<double> gaps;
    double longestStall = 0;
    double ours = 0;
    double floor = 0;
    double floor4 = 0;
    double parallel = 0;
    double mostHeld = 0;
    int run = 0;
    // The floors under the same load as ours: false when djpeg is not there.
    const auto measureFloors = [&] {
        const double inParallel = ParallelDjpegSeconds(photos, cores);
        const double serial = SerialDjpegSeconds(photos, "1/8");
        if (serial <= 0 || inParallel <= 0) {
            state.SkipWithError("djpeg is not installed (Debian package libjpeg-turbo-progs)");
            return false;
        }
        parallel += inParallel;
        floor += serial;
        floor4 += SerialDjpegSeconds(photos, "1/4");
        return true;
    };
    for (auto _ : state) {
        const bool floorsFirst = run % 2 == 1;
        if (floorsFirst) {
            state.PauseTiming();
            const bool measured = measureFloors();
            state.ResumeTiming();
            if (!measured)
                return;
        }
        ProjectManager::Reset();
        auto project = std::make_shared<Project>("Import" + std::to_string(run));
        project->ProjectDbFile =
            platform::FolderItem(bench.Documents() / ("Import" + std::to_string(run++) + ".osd"));
        project->Save(SaveFlags::None);
        ProjectManager::Instance();

        auto last = Clock::now();
        platform::Timer heartbeat;
        heartbeat.SetPeriod(1);
        heartbeat.SetAction([&] {
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last).count();
            longestStall = std::max(longestStall, gap);
            gaps.push_back(gap);
            last = now;
        });
        const auto start = Clock::now();
        {
            ImportWindow::ImportRun importRun(photos, GlobalDefs::EnumImportBehaviorType::AddNew, false,
                                              false);
            heartbeat.SetMode(platform::Timer::Mode::Multiple);
            last = Clock::now();
            const bool done =
                platform::RunEventsUntil([&] { return importRun.IsFinished(); }, std::chrono::minutes(10));
            heartbeat.SetMode(platform::Timer::Mode::Off);
            if (!done || ProjectManager::Instance().Images().size() != static_cast<std::size_t>(kPhotos)) {
                state.SkipWithError("the import did not bring in every photograph");
                return;
            }
            mostHeld = std::max(mostHeld, static_cast<double>(importRun.MostHeldBytes()) / (1 << 20));
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ours += elapsed.count();
        // The floors after ours in one iteration and before it in the next, so that neither
        // always runs on a machine the other has warmed (or loaded).
        if (!floorsFirst && !measureFloors())
            return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oursPerSecond = kPhotos / (ours / iterations);
    const double parallelPerSecond = kPhotos / (parallel / iterations);
    const double floorPerSecond = kPhotos / (floor / iterations / cores);
    const double floor4PerSecond = kPhotos / (floor4 / iterations / cores);
    std::sort(gaps.begin(), gaps.end());
    state.counters["photos_per_s"] = oursPerSecond;
    state.counters["parallel_floor_per_s"] = parallelPerSecond;
    state.counters["to_parallel_floor"] = oursPerSecond / parallelPerSecond;
    state.counters["floor_per_s"] = floorPerSecond;
    state.counters["to_floor"] = oursPerSecond / floorPerSecond;
    state.counters["floor4_per_s"] = floor4PerSecond;
    state.counters["to_floor4"] = oursPerSecond / floor4PerSecond;
    state.counters["cores"] = static_cast<double>(cores);
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["p99_stall_ms"] = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    state.counters["most_held_mb"] = mostHeld;
}
void BM_ImportAShootAgainstTheDecodeFloor(benchmark::State& state) {
    ImportAgainstTheDecodeFloor(state, GradientPhotos());
}
BENCHMARK(BM_ImportAShootAgainstTheDecodeFloor)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

void BM_ImportACameraShootAgainstTheDecodeFloor(benchmark::State& state) {
    ImportAgainstTheDecodeFloor(state, CameraPhotos());
}
BENCHMARK(BM_ImportACameraShootAgainstTheDecodeFloor)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(4);

// 24-megapixel photographs of little detail, the shoot the open benchmarks import.
void BM_ImportAShootOfLittleDetailAgainstTheDecodeFloor(benchmark::State& state) {
    ImportAgainstTheDecodeFloor(state, benchsupport::ShootPhotos(kPhotos));
}
BENCHMARK(BM_ImportAShootOfLittleDetailAgainstTheDecodeFloor)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(4);

} // namespace
