// The brander's batch export of a shoot: twenty 24-megapixel photographs (6000 x 4000), each
// branded with the "Color Bar" built-in style (a bar, the logo and a text over the image), written
// at two sizes (2048 and 1024 pixels on the longer side, JPEG quality 85, the sRGB profile
// embedded): forty files a run. It is compared with the codec's own tools doing the least a
// resize to those sizes needs, for every photograph and size: `djpeg` decoding at the nearest
// smaller scale and `cjpeg` encoding with the same profile ("to_djpeg_cjpeg" is our time over
// theirs), the goal ("goal_to_djpeg_cjpeg") at most 0.7. The batch writes its independent
// photographs on every core, so the tools do too: each photograph and size is one djpeg then one
// cjpeg, as many of those side by side as there are cores (`xargs -P<cores>`), on the same cores
// (argument "cores": every thread of the process and the tools it starts on the first that many
// cores the bench may use). "photos_per_s" counts the photographs branded and written in both
// sizes per second.
#include "BenchApplication.h"
#include "ProcessOnCores.h"
#include "ToolComparison.h"
#include "app/ImageRecordFiles.h"
#include "brander/model/Brander.h"
#include "export/batch/BatchExportTimer.h"
#include "export/run/ExportRun.h"
#include "imaging/helpers/ColorProfiles.h"
#include "looks/styles/BuiltInStyles.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kPhotos = 20;

class BenchTimer : public BatchExportTimer {
public:
    using BatchExportTimer::BatchExportTimer;
    using BatchExportTimer::RunLogic;
};

std::shared_ptr<BatchExportSize> Size(int maxSize) {
    auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
    size->Format = BatchExportSize::kJpegFormat;
    size->MaxSize = maxSize;
    size->Quality = 85;
    size->DPI = 240;
    return size;
}

void BM_BrandedBatchExport(benchmark::State& state) {
    benchsupport::BenchApplication application("orvix-branded-batch-bench");
    const auto photos = benchsupport::ShootPhotos(kPhotos);
    auto brander = std::make_shared<Brander>(PersistenceManager::Instance());
    ProjectManager::Instance().SetCurrentBrander(brander);
    const auto look = BuiltInStyles::Make(PersistenceManager::Instance())[3];
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (const auto& file : photos) {
        auto image = ImageHelper::MakeImageFromFile(file);
        if (!image) {
            state.SkipWithError("a photograph could not be read");
            return;
        }
        ProjectManager::Instance().ImageRecords().AddImage(image);
        auto page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), image);
        page->SetLook(look);
        brander->Pages.push_back(page);
        pages.push_back(page);
    }
    const auto out = benchsupport::WorkFolder() / "branded";
    const auto profile = benchsupport::WorkFolder() / "sRGB.icc";
    std::ofstream(profile, std::ios::binary) << SRGBProfile();
    const int cores = static_cast<int>(state.range(0));
    const benchsupport::ProcessOnCores pinned(cores);
    int files = 0;
    const auto ours = [&] {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        BenchTimer timer(ProjectManager::Instance(), pages, {});
        // The folder stays closed: no file browser opens on every run.
        timer.SetFolderOpener([](const platform::FolderItem&) {});
        timer.SetExportSizes({Size(2048), Size(1024)});
        timer.SetExportFolder(platform::FolderItem(out));
        // The subfolders, as the export run makes them before the first file.
        if (!ExportRun::PrepareFolder(platform::FolderItem(out),
                                      BatchExportTimer::PlanFiles(pages, {}, timer.ExportSizes()))
                 .empty())
            return false;
        while (!timer.IsFinished())
            timer.RunLogic();
        files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
            files += entry.is_regular_file() ? 1 : 0;
        return timer.FailedItems() == 0 && files == 2 * kPhotos;
    };
    // The reference: per photograph and size, djpeg scaled down (1/2 for 2048, 1/4 for 1024:
    // 3000 and 1500 pixels, the nearest scales at or above the size) and cjpeg at the quality,
    // `cores` of those at a time.
    std::vector<std::vector<std::vector<std::string>>> pairs;
    for (const auto& file : photos)
        for (const char* scale : {"1/2", "1/4"}) {
            const auto stem = benchsupport::WorkFolder() / ("tool-" + std::to_string(pairs.size()));
            const auto ppm = stem.string() + ".ppm";
            pairs.push_back({{"djpeg", "-scale", scale, "-outfile", ppm, file.NativePathText()},
                             {"cjpeg", "-quality", "85", "-icc", profile.string(), "-outfile",
                              stem.string() + ".jpg", ppm}});
        }
    const auto tools = [&] {
        return benchsupport::ParallelChainsSeconds(pairs, static_cast<unsigned>(cores)) > 0;
    };
    benchsupport::CompareWithTools(state, ours, {{"djpeg_cjpeg", {}, "libjpeg-turbo-progs", tools}});
    state.counters["files"] = files;
    state.counters["goal_to_djpeg_cjpeg"] = 0.7;
    state.counters["photos_per_s"] =
        benchmark::Counter(kPhotos * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BrandedBatchExport)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
