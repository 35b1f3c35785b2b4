// Importing 500 photographs through the import window's run, which imports one file per tick of
// its timer on the main thread: the interface stays responsive while each tick stays under
// 50 ms. The next file is decoded on a worker while the main thread stores the one in hand. A 1 ms
// heartbeat timer on the main thread measures the responsiveness: "longest_stall_ms" is the longest
// time the main thread gave it no turn, "p99_stall_ms" the 99th percentile of those gaps;
// "median_file_ms" is the median time between two files imported.
// The photographs (3000 x 2000) are made once and kept in the temporary folder for later runs.
#include "BenchApplication.h"
#include "app/App.h"
#include "app/ImportRun.h"
#include "app/Version.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"
#include "tests/support/TestApplication.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kPhotos = 500;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
using Clock = std::chrono::steady_clock;

std::vector<platform::FolderItem> Photos() {
    static const auto photos = benchsupport::KeptPhotos("orvix-import-bench-photos", kPhotos, [](int i) {
        testsupport::FixtureJpeg photo;
        photo.width = kWidth;
        photo.height = kHeight;
        photo.quality = 85;
        photo.app1 = {testsupport::MakeExif(1, "2021:09:18 14:00:00")};
        photo.pixel = [i](int x, int y) {
            return static_cast<std::uint32_t>(((x + i) * 255 / kWidth) << 16 | ((x ^ y) & 255) << 8 |
                                              (y * 255 / kHeight));
        };
        return photo;
    });
    return photos;
}

void BM_ImportFiveHundredPhotosThroughTheWindow(benchmark::State& state) {
    static benchsupport::BenchApplication bench("orvix-import-bench");
    const auto photos = Photos();
    double longestStall = 0;
    std::vector<double> ticks;
    std::vector<double> gaps;
    int run = 0;
    for (auto _ : state) {
        ProjectManager::Reset();
        auto project = std::make_shared<Project>("Import" + std::to_string(run));
        project->ProjectDbFile =
            platform::FolderItem(bench.Documents() / ("Import" + std::to_string(run++) + ".osd"));
        project->Save(false, false);
        ProjectManager::Instance();

        auto last = Clock::now();
        double stall = 0;
        platform::Timer heartbeat;
        heartbeat.SetPeriod(1);
        heartbeat.SetAction([&] {
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last).count();
            stall = std::max(stall, gap);
            gaps.push_back(gap);
            last = now;
        });

        const auto start = Clock::now();
        ImportWindow::ImportRun importRun(photos, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
        auto fileDone = Clock::now();
        importRun.OnChanged = [&] {
            const auto now = Clock::now();
            ticks.push_back(std::chrono::duration<double, std::milli>(now - fileDone).count());
            fileDone = now;
        };
        heartbeat.SetMode(platform::Timer::Mode::Multiple);
        last = Clock::now();
        const bool done =
            platform::RunEventsUntil([&] { return importRun.IsFinished(); }, std::chrono::minutes(10));
        heartbeat.SetMode(platform::Timer::Mode::Off);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!done || ProjectManager::Instance().Images().size() != static_cast<std::size_t>(kPhotos)) {
            state.SkipWithError("the import did not bring in every photograph");
            return;
        }
        longestStall = std::max(longestStall, stall);
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(gaps.begin(), gaps.end());
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["p99_stall_ms"] = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    state.counters["median_file_ms"] = ticks.empty() ? 0 : ticks[ticks.size() / 2];
}
BENCHMARK(BM_ImportFiveHundredPhotosThroughTheWindow)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
