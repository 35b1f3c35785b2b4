// Writing a picture far larger than memory must keep the process small: a 30000 x 15000 page
// (1.35 GB of pixels) drawn and written as JPEG; goal a peak under 512 MiB ("peak_MiB", the
// process's largest resident size while the page is made, drawn and written).
#include "ExportJobs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using benchsupport::PeakKiB;

void BM_WriteHugePicture(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvix-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto source = benchsupport::HugePageSource();
    const double before = PeakKiB();
    benchsupport::ResetPeak();
    for (auto _ : state) {
        benchsupport::WriteHugePage(*source, folder / "huge.jpg");
        state.counters["MB_written"] =
            static_cast<double>(std::filesystem::file_size(folder / "huge.jpg")) / 1e6;
    }
    state.counters["peak_MiB"] = PeakKiB() / 1024.0;
    state.counters["peak_before_MiB"] = before / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteHugePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
