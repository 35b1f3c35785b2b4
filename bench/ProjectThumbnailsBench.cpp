// Opening a project of 200 photographs (24 megapixels each) until every thumbnail is loaded, one
// per tick of the manager's 15 ms thumbnail timer, against the codec's command-line decoder
// reducing the same 200 files by 1/8 (`djpeg -scale 1/8`); the "open_to_djpeg" counter is the
// ratio. The photographs are made once and kept in the temporary folder for later runs; the
// project is imported from them at start.
#include "app/App.h"
#include "app/Version.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/MainThread.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestApplication.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using testsupport::RunProgram;

namespace {

constexpr int kPhotos = 200;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

double gOpenSeconds = 0;

std::filesystem::path PhotoFolder() {
    return std::filesystem::temp_directory_path() / "orvix-thumbnail-bench-photos";
}

// The photographs, made when the folder does not hold them all yet.
std::vector<platform::FolderItem> Photos() {
    static const auto photos = [] {
        std::filesystem::create_directories(PhotoFolder());
        std::vector<platform::FolderItem> files;
        for (int i = 0; i < kPhotos; ++i) {
            const auto path = PhotoFolder() / ("IMG_" + std::to_string(1000 + i) + ".jpg");
            if (!std::filesystem::exists(path)) {
                testsupport::FixtureJpeg photo;
                photo.width = kWidth;
                photo.height = kHeight;
                photo.app1 = {
                    testsupport::MakeExif(1, "2020:06:" + std::to_string(10 + i % 20) + " 12:00:00")};
                photo.quality = 80;
                photo.pixel = [](int x, int y) {
                    return static_cast<std::uint32_t>((x * 255 / kWidth) << 16 | (y & 255) << 8 | 128);
                };
                const auto partial = path.string() + ".part";
                testsupport::WriteFixtureJpeg(partial, photo);
                std::filesystem::rename(partial, path);
            }
            files.emplace_back(path);
        }
        return files;
    }();
    return photos;
}

// A private home with the application and a project holding the imported photographs.
struct BenchProject {
    BenchProject() {
        for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
            std::filesystem::create_directories(home / variable);
            ::setenv(variable, (home / variable).c_str(), 1);
        }
        DatabaseManager::Instance();
        project = std::make_shared<Project>("Thumbnails");
        project->ProjectDbFile = platform::FolderItem(home / "XDG_DOCUMENTS_DIR" / "Thumbnails.osd");
        project->Save(false, false);
        ProjectManager::Instance().AddFilesToCurrentPorject(Photos(), false);
    }
    ~BenchProject() {
        ProjectManager::Reset();
        std::filesystem::remove_all(home);
    }

    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("orvix-thumbnail-bench-" + std::to_string(::getpid()));
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    App app;
    std::shared_ptr<Project> project;
};

// What opening the project does with its images: the list read from the file in row order, then
// the thumbnail timer started from the first image.
void OpenImages() {
    ProjectManager::Reset();
    auto& manager = ProjectManager::Instance();
    std::vector<std::string> ids;
    {
        IDatabaseAccess& access = DatabaseAccess();
        SimpleLock::Hold hold(access.ProjDbLock());
        const auto db = access.ProjectDb();
        if (db && db->Connect()) {
            for (auto rs = db->SQLSelect("SELECT Id FROM Images"); rs && !rs->AfterLastRow(); rs->MoveNext())
                ids.push_back(rs->Field("Id")->StringValue());
            db->Close();
        }
    }
    for (const auto& id : ids) {
        auto image = std::make_shared<Image>(Guid(id));
        image->Load(false, nullptr);
        manager.AddImage(std::move(image));
    }
    manager.StartThumbLoading();
}

void BM_ProjectOpenToAllThumbnails(benchmark::State& state) {
    static BenchProject bench;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        OpenImages();
        auto& manager = ProjectManager::Instance();
        const bool done = platform::RunEventsUntil([&] { return !manager.ThumbLoadTimer().IsRunning(); },
                                                   std::chrono::minutes(2));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!done || manager.Images().size() != static_cast<std::size_t>(kPhotos)) {
            state.SkipWithError("the project's thumbnails did not all load");
            return;
        }
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
    }
    gOpenSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProjectOpenToAllThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DjpegEighthOfEveryPhoto(benchmark::State& state) {
    const auto photos = Photos();
    const auto output = std::filesystem::temp_directory_path() / "orvix-thumbnail-bench-djpeg.ppm";
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& photo : photos) {
            if (!RunProgram(
                    {"djpeg", "-scale", "1/8", "-outfile", output.string(), photo.NativePathText()})) {
                state.SkipWithError("djpeg is not installed (Debian package libjpeg-turbo-progs)");
                return;
            }
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
    }
    const double seconds = total / static_cast<double>(state.iterations());
    if (gOpenSeconds > 0)
        state.counters["open_to_djpeg"] = gOpenSeconds / seconds;
}
BENCHMARK(BM_DjpegEighthOfEveryPhoto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
