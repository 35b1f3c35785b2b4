// Rendering and writing an album spread must not cost much more than the JPEG codec's own
// command-line encoder on the same pixels, measured beside it in the same run: the ratio
// "to_cjpeg" of BM_RenderAndWriteSpread (whose time runs from creating the spread to releasing
// it) against `cjpeg -quality 90` on the spread's pixels, the goal ("goal_to_cjpeg") at most 1.5
// on one core and 0.8 on every core the bench may use (argument "cores": 1, or 0 for all; every
// thread of the process, the rendering's workers among them, and the encoder it starts are moved
// onto them): the render of six frames from 24-megapixel sources and their shadows, and the
// encode. Ours and the encoder take turns, the encoder after ours in one iteration and before it
// in the next. Every write shrinks and filters each source to its frame afresh, as every export
// does.
//
// The spread is 7200 x 3600 pixels holding six frames drawn from 24-megapixel sources with drop
// shadows, written at quality 90 with the sRGB profile and 300 dots per inch.
#include "ExportJobs.h"
#include "ToolComparison.h"
#include "imaging/helpers/ColorProfiles.h"
#include "tests/support/CoresNarrowed.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

namespace {

using benchsupport::kSpreadHeight;
using benchsupport::kSpreadWidth;
using benchsupport::RenderSpread;
using benchsupport::WorkFolder;

// The parts on their own, to see where the time goes.
void BM_RenderSpread(benchmark::State& state) {
    benchsupport::SpreadSources();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSpread());
}
BENCHMARK(BM_RenderSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WriteSpread(benchmark::State& state) {
    const auto spread = RenderSpread();
    const auto target = WorkFolder() / "written.jpg";
    for (auto _ : state)
        benchsupport::WriteExport(spread, target);
}
BENCHMARK(BM_WriteSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The spread's pixels as the PPM that cjpeg reads, and the profile it embeds, made once.
std::vector<std::string> CjpegCommand() {
    const auto ppm = WorkFolder() / "spread.ppm";
    const auto profile = WorkFolder() / "sRGB.icc";
    if (!std::filesystem::exists(ppm)) {
        auto spread = RenderSpread();
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kSpreadWidth << ' ' << kSpreadHeight << "\n255\n";
        std::vector<std::uint8_t> row(kSpreadWidth * 3);
        for (int y = 0; y < kSpreadHeight; ++y)
            out.write(reinterpret_cast<const char*>(spread->MBSPicture()->RowRGB(y, row.data())),
                      kSpreadWidth * 3);
        std::ofstream(profile, std::ios::binary) << SRGBProfile();
    }
    return {"cjpeg",
            "-quality",
            "90",
            "-icc",
            profile.string(),
            "-outfile",
            (WorkFolder() / "cjpeg.jpg").string(),
            ppm.string()};
}

// Every thread of the process, and the threads and processes they start, on the first `count` of
// the cores the process may use, until the end of the scope; 0 leaves them all.
class ProcessOnCores {
public:
    explicit ProcessOnCores(int count) {
        if (count <= 0 || ::sched_getaffinity(0, sizeof mAllowed, &mAllowed) != 0)
            return;
        mNarrowed = SetForEveryThread(testsupport::FirstCores(mAllowed, count));
    }
    ~ProcessOnCores() {
        if (mNarrowed)
            SetForEveryThread(mAllowed);
    }
    ProcessOnCores(const ProcessOnCores&) = delete;
    ProcessOnCores& operator=(const ProcessOnCores&) = delete;

private:
    static bool SetForEveryThread(const cpu_set_t& cores) {
        DIR* tasks = ::opendir("/proc/self/task");
        if (!tasks)
            return false;
        bool all = true;
        while (const dirent* task = ::readdir(tasks))
            if (task->d_name[0] != '.')
                all = ::sched_setaffinity(static_cast<pid_t>(std::stoi(task->d_name)), sizeof cores,
                                          &cores) == 0 &&
                      all;
        ::closedir(tasks);
        return all;
    }

    cpu_set_t mAllowed{};
    bool mNarrowed = false;
};

// The whole export of the spread: created, drawn, written, released.
void BM_RenderAndWriteSpread(benchmark::State& state) {
    benchsupport::SpreadSources();
    const int cores = static_cast<int>(state.range(0));
    const ProcessOnCores pinned(cores);
    const auto target = WorkFolder() / "spread.jpg";
    benchsupport::CompareWithTools(state,
                                   [&] {
                                       benchsupport::WriteExport(RenderSpread(), target);
                                       return true;
                                   },
                                   {{"cjpeg", CjpegCommand(), "libjpeg-turbo-progs"}});
    state.counters["MB_written"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
    state.counters["goal_to_cjpeg"] = cores == 1 ? 1.5 : 0.8;
}
BENCHMARK(BM_RenderAndWriteSpread)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
