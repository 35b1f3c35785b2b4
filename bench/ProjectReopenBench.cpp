// A project of 10,000 photographs reopened on the screen it was left on, as the photographer
// starts the program and clicks the project: from the open to the first frame the main window
// presents on the desktop that shows that screen whole ("screenful_ms", the mean, and
// "screenful_median_ms" of the opens; goal 50 ms, "goal_ms", the median against it
// "screenful_to_goal"), on the project home (the film strip's thumbnails drawn) and on a wall
// gallery (the wall's canvases drawn with their photographs, beside the film strip). Each open runs
// in a process of its own, the program started again in the same home, on a copy of the project
// opened and closed there once before, once the program has started and its empty window has
// drawn.
//
// The window runs as the program runs it: shown on an X server, drawn by its OpenGL surface and
// composed by the desktop, its events delivered by the desktop's event loop; a frame counts once
// the window has swapped it onto the screen. A frame is whole when it shows what the window shows
// once everything has arrived and settled ("complete_ms"); the screenful may still lack the room's
// photograph, the largest picture, which may come in a later frame ("room_after_ms": how much
// later), and nothing else. "main_cpu_ms" is the processor time the main thread has used by the
// screenful, "process_cpu_ms" that of every thread of the process (the workers and the software
// OpenGL's), "frames" the frames presented until then. The project holds what an import stores
// (LargeProject.h); the gallery is one wall of nine canvases in a grid, each showing one of the
// imported photographs. The projects are made once and kept in the temporary folder for later
// runs. Run under an X server with OpenGL, as the program's window runs: xvfb-run with
// QT_QPA_PLATFORM=xcb.
#include "BenchApplication.h"
#include "LargeProject.h"
#include "MainWindowRun.h"
#include "ToolComparison.h"
#include "app/App.h"
#include "app/dashboard/DashboardPanel.h"
#include "app/dashboard/DashboardWindow.h"
#include "core/math/Random.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/SaveWorker.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/gl/GLSurface.h"
#include "tests/support/RunProgram.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/TextMenu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using GlobalDefs::EnumSubProjects;

constexpr int kPhotos = 10000;
constexpr int kWallCanvases = 9;
constexpr double kGoalMs = 50;
// How long after the open the frames are watched; the window then settles.
constexpr auto kWatched = std::chrono::seconds(2);
constexpr const char* kHome = "--home=";
constexpr const char* kReopen = "--reopen=";
constexpr const char* kOpenAndQuit = "--open-and-quit=";

enum class Screen { ProjectHome, WallGallery };

// The processor time the calling thread (or the whole process) has used, in milliseconds.
double CpuMs(clockid_t clock) {
    timespec time{};
    ::clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}
double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

platform::GLSurface* Surface() {
    const auto main = MainFrame::Current();
    return main && main->GLSurface() ? &main->GLSurface()->Control() : nullptr;
}

// What a frame shows, sampled: the colour of every 8th pixel of every 4th row.
std::vector<std::uint32_t> Sample(const std::shared_ptr<platform::Picture>& frame) {
    std::vector<std::uint32_t> samples;
    if (!frame)
        return samples;
    for (int y = 0; y < frame->Height(); y += 4) {
        const std::uint32_t* row = frame->Row(y);
        for (int x = 0; x < frame->Width(); x += 8)
            samples.push_back(row[x] & 0xFFFFFFu);
    }
    return samples;
}

// `also` run at every frame the surface presents, before what the window runs then (which comes
// after the frame is on the screen), for as long as it lives.
class WatchedFrames {
public:
    WatchedFrames(platform::GLSurface& surface, std::function<void()> also)
        : mSurface(surface), mWindows(surface.OnPresented) {
        mSurface.OnPresented = [this, also = std::move(also)] {
            also();
            if (mWindows)
                mWindows();
        };
    }
    ~WatchedFrames() { mSurface.OnPresented = mWindows; }
    WatchedFrames(const WatchedFrames&) = delete;
    WatchedFrames& operator=(const WatchedFrames&) = delete;

private:
    platform::GLSurface& mSurface;
    std::function<void()> mWindows;
};

// The window made to render a frame now; what it presented. Nothing when no frame came.
std::vector<std::uint32_t> PresentedNow(platform::GLSurface& surface) {
    bool presented = false;
    const WatchedFrames watched(surface, [&presented] { presented = true; });
    surface.Invalidate();
    platform::RunDesktopEventsUntil([&presented] { return presented; }, std::chrono::seconds(10));
    return presented ? Sample(surface.LastFrame()) : std::vector<std::uint32_t>();
}

// The wall view of the gallery shown; nothing on another screen.
std::shared_ptr<GD::UI::WallView> ShownWall() {
    const auto main = MainFrame::Current();
    const auto gallery = main ? std::dynamic_pointer_cast<GD::UI::MainView>(
                                    main->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu))
                              : nullptr;
    return gallery && gallery->InWallMode() && gallery->Visible() ? gallery->WallViewControl() : nullptr;
}

// The program's own event loop, as it turns while the photographer works, until `done` or the time
// is up: the desktop's events, the timers and the posted work each come as they come to the program.
// (RunDesktopEventsUntil runs the posted work between batches of the desktop's events, ahead of
// what the desktop queued meanwhile: the news that a frame is shown among it.)
void RunTheProgramUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done() && Clock::now() < deadline)
        platform::RunDesktopEventsFor(std::chrono::milliseconds(20));
}

// What one reopen measured.
struct Reopened {
    double screenfulMs = 0;
    double completeMs = 0;
    double mainCpuMs = 0;
    double processCpuMs = 0;
    double frames = 0;
};

// The project file clicked among the dashboard's recent projects, as the photographer clicks it,
// once the dashboard has shown and the window has been at rest for a while; `clicked` runs just
// before.
class ClickOnTheRecentProject {
public:
    ClickOnTheRecentProject(std::filesystem::path file, std::function<void()> clicked)
        : mFile(std::move(file)), mClicked(std::move(clicked)) {
        mWatch.SetPeriod(10);
        mWatch.SetAction([this] { Watch(); });
        mWatch.SetMode(platform::Timer::Mode::Multiple);
    }
    bool Clicked() const { return mDone; }
    // The dashboard shown and the project clicked in it.
    bool Opened() const { return mOpened; }

private:
    void Watch() {
        const App* app = App::Instance();
        const auto& dashboard = app ? app->OrvixDashboard() : nullptr;
        if (!dashboard || !dashboard->IsVisible() || !dashboard->MainPanel()) {
            mShownAt.reset();
            return;
        }
        if (!mShownAt)
            mShownAt = Clock::now();
        if (Clock::now() - *mShownAt < kAtRest)
            return;
        mWatch.SetMode(platform::Timer::Mode::Off);
        mDone = true;
        const auto panel = dashboard->MainPanel();
        for (const auto& row : panel->RecentProjectsList()->Buttons()) {
            const auto* listed = std::any_cast<platform::FolderItem>(&row->Tag());
            if (!listed || listed->NativePath() != mFile)
                continue;
            mClicked();
            mOpened = true;
            panel->HandleProjectClicked(*row);
            return;
        }
    }
    // As long as the program takes to be at rest (Settle).
    static constexpr auto kAtRest = std::max(SaveWorker::kCacheKeptWhileIdle,
                                             std::chrono::milliseconds(MainFrame::kLeftViewsMilliseconds)) +
                                    std::chrono::milliseconds(500);
    std::filesystem::path mFile;
    std::function<void()> mClicked;
    platform::Timer mWatch;
    std::optional<Clock::time_point> mShownAt;
    bool mDone = false;
    bool mOpened = false;
};

// In a process started for it, in the home of the earlier runs: the program started as the
// photographer starts it again, its window shown on the desktop with the dashboard in front, which
// makes the keys of the recent projects meanwhile; then the project clicked in the dashboard's
// list once the window is at rest, and the window left to the desktop's event delivery until it
// has settled, every frame it presented read back as it was presented (the time the reading takes
// left out of the times). Nothing when the window never showed what it settled on, or the desktop
// shows no OpenGL window.
std::optional<Reopened> Reopen(const std::filesystem::path& folder, const std::filesystem::path& file) {
    benchsupport::BenchApplication home(folder, false);
    benchsupport::StartTheProgram(home);
    auto* surface = Surface();
    if (!MainFrame::Current() || !surface)
        return std::nullopt;
    struct Frame {
        double ms;
        double cpuMs;
        double processCpuMs;
        std::vector<std::uint32_t> samples;
    };
    std::vector<Frame> shown;
    // The reading back of each frame, left out of the times that follow it.
    double readingMs = 0;
    double readingCpuMs = 0;
    double cpuStart = 0;
    double processStart = 0;
    auto start = Clock::now();
    const auto presented = [&] {
        const auto at = Clock::now();
        const double cpu = ThreadCpuMs();
        const double process = ProcessCpuMs();
        auto samples = Sample(surface->LastFrame());
        shown.push_back({std::chrono::duration<double, std::milli>(at - start).count() - readingMs,
                         cpu - cpuStart - readingCpuMs, process - processStart - readingCpuMs,
                         std::move(samples)});
        readingMs += std::chrono::duration<double, std::milli>(Clock::now() - at).count();
        readingCpuMs += ThreadCpuMs() - cpu;
    };
    std::optional<WatchedFrames> watched;
    const ClickOnTheRecentProject click(file, [&] {
        watched.emplace(*surface, presented);
        cpuStart = ThreadCpuMs();
        processStart = ProcessCpuMs();
        start = Clock::now();
    });
    RunTheProgramUntil([&] { return click.Clicked() && Clock::now() - start >= kWatched; },
                       std::chrono::minutes(2));
    if (!click.Opened())
        return std::nullopt;
    watched.reset();
    benchsupport::Settle();
    const auto settled = PresentedNow(*surface);
    // Where the settled frame shows the room's photograph: what the window shows without it.
    auto withoutRoom = settled;
    if (const auto wall = ShownWall()) {
        wall->DropBackgroundCache();
        withoutRoom = PresentedNow(*surface);
    }
    benchsupport::EndTheProgram(home);
    const auto whole = [&](const Frame& frame) { return !settled.empty() && frame.samples == settled; };
    const auto wholeButTheRoom = [&](const Frame& frame) {
        if (settled.empty() || frame.samples.size() != settled.size() || withoutRoom.size() != settled.size())
            return false;
        for (std::size_t i = 0; i < settled.size(); ++i)
            if (frame.samples[i] != settled[i] && frame.samples[i] != withoutRoom[i])
                return false;
        return true;
    };
    const auto completeFrame = std::find_if(shown.begin(), shown.end(), whole);
    const auto screenfulFrame = std::find_if(shown.begin(), shown.end(), wholeButTheRoom);
    if (completeFrame == shown.end() || screenfulFrame == shown.end())
        return std::nullopt;
    const auto& first = *screenfulFrame;
    return Reopened{first.ms, completeFrame->ms, first.cpuMs, first.processCpuMs,
                    static_cast<double>(screenfulFrame - shown.begin() + 1)};
}

benchsupport::BenchApplication& Home() {
    return benchsupport::Home("orvix-reopen-bench");
}

// The project of 10,000 photographs left on the screen, kept in the temporary folder; made there
// first when it is not.
std::filesystem::path KeptProjectLeftOn(Screen screen) {
    const auto kept = std::filesystem::temp_directory_path() / "orvix-reopen-bench-projects" /
                      ((screen == Screen::WallGallery ? "Wall" : "Home") + std::to_string(kPhotos) + ".osd");
    // A project whose photographs have gone from their folder (or been made again since) is made
    // afresh, with them: the photographer's photographs are on the disk, and a notice that they
    // cannot be found is not the screen the benchmark times.
    if (benchsupport::ShootPhotosKeptSince(benchsupport::kImportedForLargeProjects, kept))
        return kept;
    auto& home = Home();
    const auto file = benchsupport::MakeLargeProject(home.Documents(), kept.stem().string(), kPhotos);
    if (screen == Screen::WallGallery) {
        if (!benchsupport::OpenInTheProgram(home, file.NativePath()))
            throw std::runtime_error("the project did not open in the program");
        auto& projects = ProjectManager::Instance();
        projects.AddSubProject(EnumSubProjects::Gallery, "Living room");
        const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
        if (!gallery || gallery->Walls.empty())
            throw std::runtime_error("the gallery has no wall");
        std::vector<std::shared_ptr<Image>> photos;
        for (const auto& image : projects.Images())
            if (photos.size() < static_cast<std::size_t>(kWallCanvases))
                photos.push_back(image);
        GD::Data::WallLanding landing;
        landing.Point = {0.5, 0.5};
        GD::Data::WallEdits::AddCanvases(gallery->Walls.front(), photos, landing, nullptr);
        Random random(7);
        GD::Data::WallEdits::LayOutAnew(*gallery->Walls.front(), GD::Layout::AutoDesign::Grid, false, random);
        benchsupport::DrawAndSettle();
        projects.CloseProject();
    }
    benchsupport::Connections()->CloseAllDatabaseConnections();
    std::filesystem::create_directories(kept.parent_path());
    const auto partial = kept.string() + ".part";
    std::filesystem::copy_file(file.NativePath(), partial, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(partial, kept);
    return kept;
}

// The program run on its own in `home` with the arguments; what it printed, nothing when it failed.
std::optional<std::string> RunAgain(const std::filesystem::path& home,
                                    const std::vector<std::string>& arguments) {
    char self[4096] = {};
    const auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::nullopt;
    std::vector<std::string> command{self, kHome + home.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return testsupport::RunProgram(command);
}

void BM_ReopenOnTheScreenLeftOn(benchmark::State& state) {
    const auto kept = KeptProjectLeftOn(static_cast<Screen>(state.range(0)));
    // The photographer's home and project, worked on before: opened once and closed as the
    // program quits, so that the reopens find it as they would.
    const auto home = benchsupport::WorkFolder() / ("home-" + kept.stem().string());
    const auto file = home / kept.filename();
    std::filesystem::create_directories(home);
    std::filesystem::copy_file(kept, file, std::filesystem::copy_options::overwrite_existing);
    if (!RunAgain(home, {kOpenAndQuit + file.string()})) {
        state.SkipWithError("the project did not open");
        return;
    }
    Reopened total;
    std::vector<double> screenfuls;
    for (auto _ : state) {
        const auto told = RunAgain(home, {kReopen + file.string()});
        Reopened one;
        if (!told || std::sscanf(told->c_str(), "%lf %lf %lf %lf %lf", &one.screenfulMs, &one.completeMs,
                                 &one.mainCpuMs, &one.processCpuMs, &one.frames) != 5) {
            state.SkipWithError("the project did not reopen whole (or no OpenGL window: run under xvfb-run)");
            return;
        }
        state.SetIterationTime(one.screenfulMs / 1e3);
        screenfuls.push_back(one.screenfulMs);
        total.screenfulMs += one.screenfulMs;
        total.completeMs += one.completeMs;
        total.mainCpuMs += one.mainCpuMs;
        total.processCpuMs += one.processCpuMs;
        total.frames += one.frames;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["screenful_ms"] = total.screenfulMs / iterations;
    state.counters["complete_ms"] = total.completeMs / iterations;
    state.counters["room_after_ms"] = (total.completeMs - total.screenfulMs) / iterations;
    state.counters["main_cpu_ms"] = total.mainCpuMs / iterations;
    state.counters["process_cpu_ms"] = total.processCpuMs / iterations;
    state.counters["frames"] = total.frames / iterations;
    std::sort(screenfuls.begin(), screenfuls.end());
    const double median = screenfuls[screenfuls.size() / 2];
    state.counters["screenful_median_ms"] = median;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["screenful_to_goal"] = median / kGoalMs;
}
BENCHMARK(BM_ReopenOnTheScreenLeftOn)
    ->ArgName("screen")
    ->Arg(static_cast<int>(Screen::ProjectHome))
    ->Arg(static_cast<int>(Screen::WallGallery))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

// Started again with "--home=<folder>" and "--reopen=<file>" (a reopen measured, told on the
// standard output) or "--open-and-quit=<file>" (the project opened and the program quit); else the
// benchmarks.
int main(int argc, char** argv) {
    const auto value = [&](const char* name) -> std::optional<std::string> {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
                return std::string(argv[i] + std::strlen(name));
        return std::nullopt;
    };
    const auto home = value(kHome);
    if (const auto file = value(kReopen); home && file) {
        const auto reopened = Reopen(*home, *file);
        if (!reopened)
            return 1;
        std::printf("%f %f %f %f %f\n", reopened->screenfulMs, reopened->completeMs, reopened->mainCpuMs,
                    reopened->processCpuMs, reopened->frames);
        return 0;
    }
    if (const auto file = value(kOpenAndQuit); home && file) {
        benchsupport::BenchApplication kept(*home, false);
        const bool opened = benchsupport::StartTheProgramOn(kept, *file);
        benchsupport::DrawAndSettle();
        benchsupport::EndTheProgram(kept);
        return opened ? 0 : 1;
    }
    return benchsupport::RunMainWindowBenchmarks(argc, argv);
}
