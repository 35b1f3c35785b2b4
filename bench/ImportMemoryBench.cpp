// The memory an import of 2,000 and of 10,000 photographs (1200 x 800, camera-like) costs, as the
// photographer adds them to a new project through "+ ADD PHOTOS": the program's main window up on
// the project (its film strips, its grid and summary bars following the import as they do in the
// program) and the import window's run, with its summary. The most the process held while the
// import ran ("peak_mb", VmHWM), what it holds once the import has ended and the program is at
// rest ("after_mb"), and what the same project holds freshly opened in the main window of a
// process of its own, as after quitting and starting the program again ("fresh_open_mb"). Goals:
// after_mb within 1.3 times fresh_open_mb ("after_to_fresh_open"), and the peak of 10,000 under
// 1.5 GiB ("peak_to_goal"). Run on the offscreen desktop (QT_QPA_PLATFORM=offscreen) or under
// an X server.
// The 10,000 are the 2,000 files under five names each (hard links): the import takes every name
// as a new photograph. The photographs are made once and kept in the temporary folder.
#include "BenchApplication.h"
#include "BenchMain.h"
#include "ExportJobs.h"
#include "app/EULAWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ThumbnailLoader.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/SaveWorker.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kDistinct = 2000;
constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr double kPeakGoalMb = 1536;
constexpr double kAfterToFreshGoal = 1.3;
constexpr const char* kOpenAfresh = "--open-afresh=";

std::vector<platform::FolderItem> DistinctPhotos() {
    static const auto photos = benchsupport::KeptPhotos("orvix-import-memory-photos", kDistinct, [](int i) {
        testsupport::FixtureJpeg photo;
        photo.width = kWidth;
        photo.height = kHeight;
        photo.quality = 90;
        photo.app1 = {testsupport::MakeExif(i % 4 == 0 ? 6 : 1, "2022:05:14 11:00:00")};
        photo.pixel = [i](int x, int y) { return benchsupport::CameraLikePixel(i, x, y, kWidth, kHeight); };
        return photo;
    });
    return photos;
}

// `count` names, every distinct photograph linked under count / 2,000 of them.
std::vector<platform::FolderItem> PhotosOf(int count) {
    const auto distinct = DistinctPhotos();
    if (count <= kDistinct)
        return {distinct.begin(), distinct.begin() + count};
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvix-import-memory-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    std::vector<platform::FolderItem> files;
    for (int i = 0; i < count; ++i) {
        const auto path = folder / ("IMG_" + std::to_string(10000 + i) + ".jpg");
        if (!std::filesystem::exists(path))
            std::filesystem::create_hard_link(distinct[static_cast<std::size_t>(i % kDistinct)].NativePath(),
                                              path);
        files.emplace_back(path);
    }
    return files;
}

// Lets the program settle as at rest: the events and writes the import left run out, and the
// project file's save worker, with nothing more to run, gives back its cache.
void Settle() {
    platform::RunEventsUntil([] { return false; },
                             SaveWorker::kCacheKeptWhileIdle + std::chrono::milliseconds(500));
}

// The program started on a project file, as when the desktop hands one over (a double-click),
// after its first run: the licence agreement accepted, the application opened, its main window
// shown and the project opened in it, with no dashboard in front. Its lock of one running copy
// lives in the home's folder, so that the process that opens the project afresh is not taken for
// a second copy. False when the project did not open.
bool StartTheProgramOn(benchsupport::BenchApplication& home, const std::filesystem::path& file) {
    const auto runtime = home.home / "XDG_RUNTIME_DIR";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    home.app.Event_Open();
    MainFrame::Instance();
    home.app.Event_OpenDocument(platform::FolderItem(file));
    const auto& current = ProjectManager::Instance().CurrentProject();
    return current && current->ProjectDbFile && current->ProjectDbFile->NativePath() == file;
}

// Opens the project in the main window as the program does after a start and reads every
// thumbnail; what the process then holds, in MiB, or a negative number when the open failed.
double OpenAfresh(const std::filesystem::path& file) {
    benchsupport::BenchApplication home("orvix-import-memory-open");
    auto& manager = ProjectManager::Instance();
    if (!StartTheProgramOn(home, file) ||
        !platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                  std::chrono::minutes(5)))
        return -1;
    Settle();
    const double resident = benchsupport::ResidentMegabytes();
    DatabaseManager::Instance().NoteProjectClosed();
    manager.UnloadProject();
    MainFrame::ReleaseInstance();
    home.app.Event_Close();
    return resident;
}

// A private home with the application, made on first use and torn down by main once the
// benchmarks have run.
std::optional<benchsupport::BenchApplication>& HomeSlot() {
    static std::optional<benchsupport::BenchApplication> home;
    return home;
}

void BM_ImportPhotosMemory(benchmark::State& state) {
    auto& home = HomeSlot();
    if (!home)
        home.emplace("orvix-import-memory-bench");
    auto& bench = *home;
    const int count = static_cast<int>(state.range(0));
    const auto photos = PhotosOf(count);
    double peak = 0;
    double after = 0;
    double fresh = 0;
    // Counted over the repetitions too: each imports into a file of its own, never into the one
    // a repetition before filled.
    static int run = 0;
    for (auto _ : state) {
        const auto file =
            bench.Documents() / ("Memory" + std::to_string(count) + "-" + std::to_string(run++) + ".osd");
        {
            auto project = std::make_shared<Project>("Memory");
            project->ProjectDbFile = platform::FolderItem(file);
            project->Save(SaveFlags::None);
        }
        // The new project open in the main window; the program is started on the first.
        static bool started = false;
        const bool opened = std::exchange(started, true)
                                ? ProjectManager::Instance().Open(platform::FolderItem(file), false)
                                : StartTheProgramOn(bench, file);
        if (!opened) {
            state.SkipWithError("the new project did not open");
            return;
        }
        Settle();
        benchsupport::ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        // As "+ ADD PHOTOS" hands the chosen files over: the import window's run, shown modally,
        // and its summary when it has news.
        const auto& import = ProjectImageFiles::Current().ImportFiles;
        if (!import || !import(photos, GlobalDefs::EnumImportBehaviorType::AddAndUpdate, false, false) ||
            ProjectManager::Instance().Images().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the import did not bring in every photograph");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Settle();
        peak = benchsupport::PeakKiB() / 1024.0;
        after = benchsupport::ResidentMegabytes();
        DatabaseManager::Instance().NoteProjectClosed();
        ProjectManager::Instance().UnloadProject();
        platform::CloseAllDatabaseConnections();
        char self[4096] = {};
        const auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        const auto told =
            length > 0 ? testsupport::RunProgram({self, kOpenAfresh + file.string()}) : std::nullopt;
        if (!told || std::sscanf(told->c_str(), "%lf", &fresh) != 1 || fresh <= 0) {
            state.SkipWithError("the project did not open afresh");
            return;
        }
    }
    state.counters["peak_mb"] = peak;
    state.counters["after_mb"] = after;
    state.counters["fresh_open_mb"] = fresh;
    state.counters["after_to_fresh_open"] = after / fresh;
    state.counters["goal_after_to_fresh_open"] = kAfterToFreshGoal;
    state.counters["peak_to_goal"] = peak / kPeakGoalMb;
}
BENCHMARK(BM_ImportPhotosMemory)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Started again by the benchmark to open a project in a process of its own.
    if (argc == 2 && std::strncmp(argv[1], kOpenAfresh, std::strlen(kOpenAfresh)) == 0) {
        const double resident = OpenAfresh(argv[1] + std::strlen(kOpenAfresh));
        std::printf("%f\n", resident);
        return resident > 0 ? 0 : 1;
    }
    return benchsupport::RunBenchmarks(argc, argv, [] {
        if (HomeSlot() && MainFrame::Current()) {
            ProjectManager::Instance().UnloadProject();
            MainFrame::ReleaseInstance();
            HomeSlot()->app.Event_Close();
        }
        HomeSlot().reset();
    });
}
