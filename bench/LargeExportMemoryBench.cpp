// Writing a picture far larger than memory must keep the process small: a 30000 x 15000 page
// (1.35 GB of pixels) drawn and written as JPEG; goal a peak under 512 MiB ("peak_MiB", the
// process's largest resident size while the page is made, drawn and written).
#include "core/drawing/RenderSettings.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The process's peak resident size in KiB since the last ResetPeak.
double PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_WriteHugePicture(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvix-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto source = ImageHelper::CreateLargePicture(6000, 4000, false);
    source->SetForeColor(0x4080C0);
    source->FillRect(0, 0, 6000, 4000);
    source->SetForeColor(0xC04020);
    source->FillRect(1000, 1000, 4000, 2000);
    const double before = PeakKiB();
    ResetPeak();
    for (auto _ : state) {
        RenderSettings::FullResolutionScope fullResolution;
        auto page = ImageHelper::CreateLargePicture(30000, 15000, false);
        page->SetForeColor(0xF4F1EA);
        page->FillRect(0, 0, page->Width(), page->Height());
        for (int i = 0; i < 4; ++i)
            page->DrawPicture(*source, 1000 + i * 7200, 2000 + (i % 2) * 5000, 6000, 4000, 0, 0, -1, -1);
        page->DrawPicture(*source, 500, 500, 29000, 1000, 0, 0, -1, -1); // a band scaled across the page
        JpgExporter exporter;
        exporter.Quality = 90;
        exporter.SaveFile(platform::FolderItem(folder / "huge.jpg"), page, 300);
        state.counters["MB_written"] =
            static_cast<double>(std::filesystem::file_size(folder / "huge.jpg")) / 1e6;
    }
    state.counters["peak_MiB"] = PeakKiB() / 1024.0;
    state.counters["peak_before_MiB"] = before / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteHugePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
