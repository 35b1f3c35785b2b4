// Exporting an album spread must not cost much more than the JPEG codec's own command-line
// encoder on the same pixels, measured beside it in the same run: the ratio "to_cjpeg" of
// BM_RenderAndWriteSpread (the album export timer exporting the spread, as every album export
// runs) against `cjpeg -quality 90` on the spread's pixels, the goal ("goal_to_cjpeg") at most 1.5
// on one core and 0.8 on every core the bench may use (argument "cores": 1, or 0 for all; every
// thread of the process, the rendering's workers among them, and the encoder it starts are moved
// onto them). Ours and the encoder take turns, the encoder after ours in one iteration and before
// it in the next.
//
// The spread is 7200 x 3600 pixels of paper colour holding six 3:2 frames with drop shadows, each
// showing a camera-like 24-megapixel JPEG (two of them stored sideways) read from its file at the
// size of its frame, as every export reads its photographs; written at quality 90 with the sRGB
// profile and 300 dots per inch. Beside it "to_decode_and_cjpeg", against the codec's own work for
// the same spread (its six photographs decoded at their frames' reductions, then the encode),
// which no export can go below on one core. BM_RenderSpread and BM_WriteSpread time the two
// halves alone.
#include "AlbumExports.h"
#include "BenchApplication.h"
#include "ExportJobs.h"
#include "album/model/AlbumPage.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "tests/support/CoresNarrowed.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

namespace {

using benchsupport::WorkFolder;

// The spread, made once: its six frames where ExportJobs.h places them, each a zone filled by one
// photograph of the camera-like shoot, with a drop shadow.
const std::shared_ptr<CanvasContent>& Spread() {
    static const auto spread = [] {
        benchsupport::SetUpAlbumProject();
        const auto album = benchsupport::NewPrintAlbum();
        const auto photos = benchsupport::CameraLikePhotos(benchsupport::kSpreadFrames);
        auto page = std::make_shared<AlbumPage>(album->Id());
        page->SetBackgroundColor(Color(benchsupport::kPaperColour));
        for (int i = 0; i < benchsupport::kSpreadFrames; ++i) {
            const auto& file = photos[static_cast<std::size_t>(i)];
            // The shoot stores every fourth photograph sideways: read, it stands as a portrait.
            const bool portrait = i % 4 == 0;
            auto image = std::make_shared<Image>(platform::Picture::Create(300, 200, 32), file.Name(),
                                                 file.NativePathText(), std::nullopt);
            image->SetOriginalSize(portrait ? benchsupport::kShootHeight : benchsupport::kShootWidth,
                                   portrait ? benchsupport::kShootWidth : benchsupport::kShootHeight);
            ProjectManager::Instance().ImageRecords().AddImage(image);
            const auto box = benchsupport::SpreadFrame(i);
            auto zone = std::make_shared<DropZone>();
            zone->AddImage(image, {});
            zone->SetPageId(page->Id(), {});
            zone->SetLeftPercent(static_cast<double>(box.x) / benchsupport::kSpreadWidth, {});
            zone->SetTopPercent(static_cast<double>(box.y) / benchsupport::kSpreadHeight, {});
            zone->SetWidthPercent(static_cast<double>(box.width) / benchsupport::kSpreadWidth, {});
            zone->SetHeightPercent(static_cast<double>(box.height) / benchsupport::kSpreadHeight, {});
            zone->SetDropShadowAmount(0.6, {});
            page->AddChild(zone);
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

// The codec's own work for the spread, one command after another: djpeg decoding each photograph
// at the reduction the export reads it at (3/8 for a landscape frame, 1/4 for a portrait one, the
// smallest that still covers its frame), then cjpeg writing the spread's pixels.
bool DecodeAndEncode(const std::vector<std::string>& cjpeg) {
    const auto photos = benchsupport::CameraLikePhotos(benchsupport::kSpreadFrames);
    for (std::size_t i = 0; i < photos.size(); ++i)
        if (!testsupport::RunProgram({"djpeg", "-scale", i % 4 == 0 ? "1/4" : "3/8", "-outfile", "/dev/null",
                                      photos[i].NativePathText()}))
            return false;
    return testsupport::RunProgram(cjpeg).has_value();
}

// The whole export of the spread: rendered from its files, written, released, by the timer.
void BM_RenderAndWriteSpread(benchmark::State& state) {
    const auto cjpeg = benchsupport::CjpegCommand(SpreadPixels());
    const int cores = static_cast<int>(state.range(0));
    const ProcessOnCores pinned(cores);
    const auto folder = WorkFolder() / "spread";
    benchsupport::CompareWithTools(
        state, [&] { return benchsupport::ExportPages({Spread()}, folder); },
        {{"cjpeg", cjpeg, "libjpeg-turbo-progs"},
         {"decode_and_cjpeg", {}, "libjpeg-turbo-progs", [&] { return DecodeAndEncode(cjpeg); }}});
    double written = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        written += static_cast<double>(file.file_size());
    state.counters["MB_written"] = written / 1e6;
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
