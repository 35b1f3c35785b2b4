// A project of 10,000 photographs reopened on the screen it was left on, as the photographer
// starts the program and clicks the project: from the open to the first frame of the main window
// that shows that screen whole ("screenful_ms", the mean, and "screenful_median_ms" of the opens;
// goal 50 ms, "goal_ms", the median against it "screenful_to_goal"), on
// the project home (the film strip's thumbnails drawn) and on a wall gallery (the wall's canvases
// drawn with their photographs, beside the film strip). Each open runs in a process of its own,
// the program started again in the same home, on a copy of the project opened and closed there
// once before, once the program has started and its empty window has drawn.
//
// The window paints itself whole whenever its tree has asked for a repaint, at the next turn of
// the event loop, as the window's OpenGL surface paints it. A frame is whole when it shows what the
// window shows once everything has arrived and settled ("complete_ms"); the screenful may still
// lack the room's photograph, the largest picture, which may come in a later frame
// ("room_after_ms": how much later), and nothing else. "main_cpu_ms" is the processor time the main thread
// has used by the screenful, "frames" the frames painted until then. The project holds what an import stores
// (LargeProject.h); the gallery is one wall of nine canvases in a grid, each showing one of the imported
// photographs. The projects are made once and kept in the temporary folder for later runs. Run on the
// offscreen desktop (QT_QPA_PLATFORM=offscreen).
#include "BenchApplication.h"
#include "LargeProject.h"
#include "MainWindowRun.h"
#include "ToolComparison.h"
#include "core/math/Random.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "tests/support/RunProgram.h"
#include "ui/core/FlatUIRoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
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

// The processor time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

FlatUIRoot::FlatUIRoot* Root() {
    const auto main = MainFrame::Current();
    return main && main->FlatUI() ? main->FlatUI().get() : nullptr;
}

// What the window shows, sampled: every 8th pixel of every 4th row of what it painted last.
std::vector<std::uint32_t> Sample() {
    std::vector<std::uint32_t> samples;
    const auto* root = Root();
    const auto& shown = root ? root->BackBuffer() : nullptr;
    if (!shown)
        return samples;
    for (int y = 0; y < shown->Height(); y += 4) {
        const std::uint32_t* row = shown->Row(y);
        for (int x = 0; x < shown->Width(); x += 8)
            samples.push_back(row[x]);
    }
    return samples;
}

// The wall view of the gallery shown; nothing on another screen.
std::shared_ptr<GD::UI::WallView> ShownWall() {
    const auto main = MainFrame::Current();
    const auto gallery = main ? std::dynamic_pointer_cast<GD::UI::MainView>(
                                    main->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu))
                              : nullptr;
    return gallery && gallery->InWallMode() && gallery->Visible() ? gallery->WallViewControl() : nullptr;
}

// What one reopen measured.
struct Reopened {
    double screenfulMs = 0;
    double completeMs = 0;
    double mainCpuMs = 0;
    double frames = 0;
};

// In a process started for it, in the home of the earlier runs: the program started as the
// photographer starts it again, its empty window drawn and the keys of the recent project made
// meanwhile, as the dashboard has them made; then the project opened and the window painted as it
// asks until it has settled; what the frames showed. Nothing when the window never showed what it
// settled on.
std::optional<Reopened> Reopen(const std::filesystem::path& folder, const std::filesystem::path& file) {
    benchsupport::BenchApplication home(folder, false);
    benchsupport::StartTheProgram(home);
    DatabaseManager::Instance().PrepareKeysOf({platform::FolderItem(file)});
    benchsupport::DrawAndSettle();
    auto* root = Root();
    if (!root)
        return std::nullopt;
    struct Frame {
        double ms;
        double cpuMs;
        std::vector<std::uint32_t> samples;
    };
    std::vector<Frame> shown;
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    double startMono = 0;
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        startMono = t.tv_sec + t.tv_nsec / 1e9;
        fprintf(stderr, "MARK_START %.9f\n", startMono);
    }
    if (!benchsupport::OpenTheDocument(home, file))
        return std::nullopt;
    std::uint64_t painted = 0;
    while (Clock::now() - start < kWatched) {
        if (root->RepaintsAsked() != painted) {
            painted = root->RepaintsAsked();
            root->Event_Paint({}, 1);
            if (getenv("DUMP")) {
                static int n = 0;
                const auto& b = root->BackBuffer();
                std::string name = "/tmp/speedtools/frame" + std::to_string(n++) + ".ppm";
                FILE* f = fopen(name.c_str(), "wb");
                fprintf(f, "P6\n%d %d\n255\n", b->Width(), b->Height());
                for (int y = 0; y < b->Height(); ++y)
                    for (int x = 0; x < b->Width(); ++x) {
                        auto v = b->Row(y)[x];
                        unsigned char c[3] = {(unsigned char)(v >> 16), (unsigned char)(v >> 8),
                                              (unsigned char)v};
                        fwrite(c, 1, 3, f);
                    }
                fclose(f);
            }
            shown.push_back({std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                             ThreadCpuMs() - cpuStart, Sample()});
        }
        platform::RunEventsFor(std::chrono::milliseconds(1));
    }
    benchsupport::DrawAndSettle();
    const auto settled = Sample();
    // Where the settled frame shows the room's photograph: what the window shows without it.
    auto withoutRoom = settled;
    if (const auto wall = ShownWall()) {
        wall->DropBackgroundCache();
        root->Event_Paint({}, 1);
        withoutRoom = Sample();
    }
    benchsupport::EndTheProgram(home);
    const auto whole = [&](const Frame& frame) { return frame.samples == settled; };
    const auto wholeButTheRoom = [&](const Frame& frame) {
        if (frame.samples.size() != settled.size() || withoutRoom.size() != settled.size())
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
    return Reopened{first.ms, completeFrame->ms, first.cpuMs,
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
    if (std::filesystem::exists(kept))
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
        if (!told || std::sscanf(told->c_str(), "%lf %lf %lf %lf", &one.screenfulMs, &one.completeMs,
                                 &one.mainCpuMs, &one.frames) != 4) {
            state.SkipWithError("the project did not reopen whole");
            return;
        }
        state.SetIterationTime(one.screenfulMs / 1e3);
        screenfuls.push_back(one.screenfulMs);
        total.screenfulMs += one.screenfulMs;
        total.completeMs += one.completeMs;
        total.mainCpuMs += one.mainCpuMs;
        total.frames += one.frames;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["screenful_ms"] = total.screenfulMs / iterations;
    state.counters["complete_ms"] = total.completeMs / iterations;
    state.counters["room_after_ms"] = (total.completeMs - total.screenfulMs) / iterations;
    state.counters["main_cpu_ms"] = total.mainCpuMs / iterations;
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
        std::printf("%f %f %f %f\n", reopened->screenfulMs, reopened->completeMs, reopened->mainCpuMs,
                    reopened->frames);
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
