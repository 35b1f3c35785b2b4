// Opening a project of 200 photographs (24 megapixels each) until the image browser's grid of
// 1600 x 1000 has drawn its first screenful of thumbnails, every one fitted to its cell, against
// decoding the stored thumbnails of those same photographs, the work that screenful needs besides
// reading the file, measured in the same run. The thumbnails are handed over undecoded when the
// project opens and decoded on workers as the cells are drawn, so that is what the grid's first
// screenful costs beyond the open. The floor decodes them with the codec in this process, as many
// at a time as there are cores ("decode_ms"; "to_decode" for the whole wait, "net_to_decode" for
// the part after the open); beside it the codec's command-line decoder does the same, one process a thumbnail
// ("djpeg_ms"), whose start-up, the same decode of a 64 x 64 JPEG ("djpeg_start_ms"), outweighs
// decoding a thumbnail, so its ratio is given net of it ("net_to_djpeg", our time beyond the open
// against djpeg's beyond its start-up) and swings with the load. "screen_ms" is ours, "open_ms" the open
// alone (every thumbnail handed over) and "shown" the thumbnails of the screenful. Each open is followed by
// the floors, so that both meet the same load on a shared machine. The photographs are made once and kept in
// the temporary folder for later runs and repetitions; the project is imported from them once per run.
#include "BenchApplication.h"
#include "GridScreenful.h"
#include "ToolComparison.h"
#include "core/drawing/HostGraphicsContext.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotos = 200;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
using Clock = std::chrono::steady_clock;

// The photographs, made when the temporary folder does not hold them all yet.
std::vector<platform::FolderItem> Photos() {
    static const auto photos = benchsupport::ShootPhotos(kPhotos);
    return photos;
}

// A private home with the application and a project holding the imported photographs.
struct BenchProject {
    BenchProject() {
        project = std::make_shared<Project>(PersistenceManager::Instance(), "Thumbnails");
        project->ProjectDbFile = platform::FolderItem(bench.Documents() / "Thumbnails.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance().ImageRecords().AddFiles(Photos(), false);
    }

    benchsupport::BenchApplication bench{"orvix-thumbnail-bench"};
    std::shared_ptr<Project> project;
};

// The stored thumbnails of the images as files of their own, for the decoder.
std::vector<std::string> StoredThumbnailFiles(const std::vector<std::shared_ptr<Image>>& images) {
    std::vector<std::string> files;
    for (const auto& image : images) {
        const auto& bytes = image->StoredThumb();
        if (!bytes)
            return {};
        const auto file = benchsupport::WorkFolder() / ("thumb-" + std::to_string(files.size()) + ".jpg");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        files.push_back(file.string());
    }
    return files;
}

// The decoder decoding each file into /dev/null, one process a file and `cores` at a time; zero
// when it fails or is not installed.
double DjpegSeconds(const std::vector<std::string>& files, unsigned cores) {
    std::vector<std::vector<std::string>> commands;
    for (const auto& file : files)
        commands.push_back({"djpeg", "-outfile", "/dev/null", file});
    return benchsupport::ParallelSeconds(commands, cores);
}

// The codec decoding every thumbnail in this process, `cores` at a time; zero when one fails.
double DecodeSeconds(const std::vector<std::shared_ptr<Image>>& images, unsigned cores) {
    std::vector<Image::StoredBytes> thumbnails;
    for (const auto& image : images)
        thumbnails.push_back(image->StoredThumb());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < cores; ++worker)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < thumbnails.size() && !failed; i = next++)
                if (!thumbnails[i] || !platform::Picture::Decode(*thumbnails[i]))
                    failed = true;
        });
    for (auto& worker : workers)
        worker.join();
    return failed ? 0 : std::chrono::duration<double>(Clock::now() - start).count();
}

// The decoder's start-up, as many times as there are files: the same decode of a 64 x 64 JPEG.
std::vector<std::string> StartUpFiles(std::size_t count) {
    const auto tiny = benchsupport::WorkFolder() / "tiny.jpg";
    if (!std::filesystem::exists(tiny)) {
        testsupport::FixtureJpeg photo;
        photo.width = 64;
        photo.height = 64;
        testsupport::WriteFixtureJpeg(tiny, photo);
    }
    return std::vector<std::string>(count, tiny.string());
}

void BM_ProjectOpenToFirstScreenfulOfThumbnails(benchmark::State& state) {
    // The grid draws into a picture of its own and needs the GUI application; no screen is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static BenchProject bench;
    auto& manager = ProjectManager::Instance();
    const auto file = *bench.project->ProjectDbFile;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    std::vector<std::string> thumbnails;
    double screen = 0;
    double open = 0;
    double decoder = 0;
    double startUp = 0;
    double decode = 0;
    double shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        manager.CloseProject();
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!manager.Open(file, false) ||
            !platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                      std::chrono::minutes(2))) {
            state.SkipWithError("the project did not open");
            return;
        }
        const auto opened = Clock::now();
        const auto grid = ImageGridControl::Create(SettingsManager::Instance(), ImageGroupManager::Instance(),
                                                   manager.Images());
        grid->Reposition({0, 0, kWidth, kHeight});
        const auto images = benchsupport::DrawFirstScreenful(*grid, context);
        const auto end = Clock::now();
        if (images.empty()) {
            state.SkipWithError("the grid never showed its first screenful");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        screen += std::chrono::duration<double>(end - start).count();
        open += std::chrono::duration<double>(opened - start).count();
        shown = static_cast<double>(images.size());
        if (thumbnails.empty())
            thumbnails = StoredThumbnailFiles(images);
        const double inProcess = DecodeSeconds(images, cores);
        const double decoded = DjpegSeconds(thumbnails, cores);
        const double started = DjpegSeconds(StartUpFiles(thumbnails.size()), cores);
        if (inProcess <= 0) {
            state.SkipWithError("a stored thumbnail did not decode");
            return;
        }
        decode += inProcess;
        if (decoded <= 0 || started <= 0) {
            state.SkipWithError("djpeg failed or is not installed (Debian package libjpeg-turbo-progs)");
            return;
        }
        decoder += decoded;
        startUp += started;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["screen_ms"] = screen / iterations * 1000;
    state.counters["open_ms"] = open / iterations * 1000;
    state.counters["decode_ms"] = decode / iterations * 1000;
    state.counters["to_decode"] = screen / decode;
    state.counters["net_to_decode"] = (screen - open) / decode;
    state.counters["djpeg_ms"] = decoder / iterations * 1000;
    state.counters["djpeg_start_ms"] = startUp / iterations * 1000;
    if (decoder > startUp)
        state.counters["net_to_djpeg"] = (screen - open) / (decoder - startUp);
    state.counters["shown"] = shown;
    state.counters["cores"] = static_cast<double>(cores);
}
BENCHMARK(BM_ProjectOpenToFirstScreenfulOfThumbnails)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
