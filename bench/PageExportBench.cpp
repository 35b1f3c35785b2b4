// Exporting an album spread must cost little beside the JPEG codec's own command-line tools doing
// the codec's share of the same work, measured beside them in the same run: the ratio
// "to_decode_and_cjpeg" of BM_RenderAndWriteSpread (the album export timer exporting the spread,
// as every album export runs) against the codec floor, the goal ("goal_to_decode_and_cjpeg") at
// most 1.5 on one core and 0.8 on eight (argument "cores": every thread of the process, the
// rendering's workers among them, and the tools it starts are moved onto the first that many cores
// the bench may use). The floor is what no export can leave out: its six photographs decoded by
// djpeg at their frames' reductions, side by side as the export reads them (`xargs -P6`, on the
// same cores), then `cjpeg -quality 90` with the profile writing the spread's pixels. Beside it
// "to_cjpeg", the encode alone. Ours and the tools take turns, the tools after ours in one
// iteration and before it in the next.
//
// The spread is 7200 x 3600 pixels of paper colour holding six 3:2 frames with drop shadows, each
// showing a camera-like 24-megapixel JPEG (two of them stored sideways) read from its file at the
// size of its frame, as every export reads its photographs; written at quality 90 with the sRGB
// profile and 300 dots per inch. BM_RenderSpread and BM_WriteSpread time the two halves alone.
#include "AlbumExports.h"
#include "BenchApplication.h"
#include "ExportJobs.h"
#include "ProcessOnCores.h"
#include "album/model/AlbumPage.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchsupport::WorkFolder;

// The spread, made once: its six frames where ExportJobs.h places them, each a zone filled by one
// photograph of the camera-like shoot, with a drop shadow.
const std::shared_ptr<CanvasContent>& Spread() {
    static const auto spread = [] {
        benchsupport::SetUpAlbumProject();
        const auto album = benchsupport::NewPrintAlbum();
        const auto photos = benchsupport::CameraLikePhotos(benchsupport::kSpreadFrames);
        auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        page->SetBackgroundColor(Color(benchsupport::kPaperColour), PageWrite{});
        for (int i = 0; i < benchsupport::kSpreadFrames; ++i) {
            const auto& file = photos[static_cast<std::size_t>(i)];
            // The shoot stores every fourth photograph sideways: read, it stands as a portrait.
            const bool portrait = i % 4 == 0;
            auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                                 platform::Picture::Create(300, 200, 32), file.Name(),
                                                 file.NativePathText(), std::nullopt);
            image->SetOriginalSize(portrait ? benchsupport::kShootHeight : benchsupport::kShootWidth,
                                   portrait ? benchsupport::kShootWidth : benchsupport::kShootHeight);
            ProjectManager::Instance().ImageRecords().AddImage(image);
            const auto box = benchsupport::SpreadFrame(i);
            auto zone = std::make_shared<DropZone>(PersistenceManager::Instance());
            zone->AddImage(image, {});
            zone->SetPageId(page->Id(), {});
            zone->SetLeftPercent(static_cast<double>(box.x) / benchsupport::kSpreadWidth, {});
            zone->SetTopPercent(static_cast<double>(box.y) / benchsupport::kSpreadHeight, {});
            zone->SetWidthPercent(static_cast<double>(box.width) / benchsupport::kSpreadWidth, {});
            zone->SetHeightPercent(static_cast<double>(box.height) / benchsupport::kSpreadHeight, {});
            zone->SetDropShadowAmount(0.6, {});
            page->AddChild(zone, PageWrite{});
        }
        album->InsertPage(album->Pages.size(), page);
        album->SetPageIndexProperties();
        return std::shared_ptr<CanvasContent>(page);
    }();
    return spread;
}

// The parts on their own, to see where the time goes.
void BM_RenderSpread(benchmark::State& state) {
    Spread();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::RenderPage(Spread()));
}
BENCHMARK(BM_RenderSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WriteSpread(benchmark::State& state) {
    const auto spread = benchsupport::RenderPage(Spread());
    const platform::FolderItem target(WorkFolder() / "written.jpg");
    for (auto _ : state)
        benchsupport::AlbumWriter()->SaveFile(target, spread, benchsupport::kExportResolution);
}
BENCHMARK(BM_WriteSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The spread's pixels as the PPM that cjpeg reads, made once.
std::filesystem::path SpreadPixels() {
    static const auto ppm = [] {
        auto path = WorkFolder() / "spread.ppm";
        benchsupport::WritePagePixels(Spread(), path);
        return path;
    }();
    return ppm;
}

// The codec's own work for the spread: djpeg decoding each photograph at the reduction the export
// reads it at (3/8 for a landscape frame, 1/4 for a portrait one, the smallest that still covers
// its frame), all six side by side as the export reads them, then cjpeg writing the spread's pixels.
bool DecodeAndEncode(const std::vector<std::string>& cjpeg) {
    const auto photos = benchsupport::CameraLikePhotos(benchsupport::kSpreadFrames);
    std::vector<std::vector<std::string>> decodes;
    for (std::size_t i = 0; i < photos.size(); ++i)
        decodes.push_back({"djpeg", "-scale", i % 4 == 0 ? "1/4" : "3/8", "-outfile", "/dev/null",
                           photos[i].NativePathText()});
    if (benchsupport::ParallelSeconds(decodes, static_cast<unsigned>(decodes.size())) <= 0)
        return false;
    return testsupport::RunProgram(cjpeg).has_value();
}

// The whole export of the spread: rendered from its files, written, released, by the timer.
void BM_RenderAndWriteSpread(benchmark::State& state) {
    const auto cjpeg = benchsupport::CjpegCommand(SpreadPixels());
    const int cores = static_cast<int>(state.range(0));
    const benchsupport::ProcessOnCores pinned(cores);
    const auto folder = WorkFolder() / "spread";
    benchsupport::CompareWithTools(
        state, [&] { return benchsupport::ExportPages({Spread()}, folder); },
        {{"cjpeg", cjpeg, "libjpeg-turbo-progs"},
         {"decode_and_cjpeg", {}, "libjpeg-turbo-progs", [&] { return DecodeAndEncode(cjpeg); }}});
    double written = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        written += static_cast<double>(file.file_size());
    state.counters["MB_written"] = written / 1e6;
    state.counters["goal_to_decode_and_cjpeg"] = cores == 1 ? 1.5 : 0.8;
}
BENCHMARK(BM_RenderAndWriteSpread)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
