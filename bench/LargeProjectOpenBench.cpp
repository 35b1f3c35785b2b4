// Opening a project of 2,000 and of 10,000 photographs until its first thumbnail shows and until
// every one has, as the photographer waits after choosing the project, and the memory the process
// then holds; and until the image browser's grid has drawn its first screenful. The project holds
// what an import stores (LargeProject.h). Goals, whatever the project's size: every thumbnail
// within 0.3 s ("goal_all_ms"), the first (and the grid's first screenful) within 50 ms
// ("goal_first_ms"), under 1 GiB resident after the open ("goal_resident_mb"); the ratios to them
// are counters. "open_call_ms" is the part of that wait the open itself takes before it returns.
// Last, the open after each way the project's last session ended.
#include "BenchApplication.h"
#include "BenchMain.h"
#include "GridScreenful.h"
#include "LargeProject.h"
#include "ScratchHome.h"
#include "app/App.h"
#include "app/Version.h"
#include "core/drawing/HostGraphicsContext.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "tests/support/TestApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The goals for a project of that many photographs: every thumbnail shown, the first shown, and
// the memory the process holds once every thumbnail has been shown.
struct Goals {
    double allMs;
    double firstMs;
    double residentMb;
};
Goals GoalsFor(int) {
    return {300, 50, 1024};
}

// A private home with the application, shared by the projects of every size; made on first use
// and torn down by main once the benchmarks have run.
std::optional<benchsupport::BenchApplication>& HomeSlot() {
    static std::optional<benchsupport::BenchApplication> home;
    return home;
}

benchsupport::BenchApplication& Home() {
    auto& home = HomeSlot();
    if (!home)
        home.emplace("orvix-open-bench");
    return *home;
}

// A closed project of `photos` records, made on first use.
platform::FolderItem ProjectOf(int photos) {
    static std::map<int, platform::FolderItem> made;
    if (const auto found = made.find(photos); found != made.end())
        return found->second;
    return made
        .emplace(photos,
                 benchsupport::MakeLargeProject(Home().Documents(), "Open" + std::to_string(photos), photos))
        .first->second;
}

// The project is let go of cleanly before each open, as when the program quit after working on it.
void BM_OpenPhotosToAllThumbnails(benchmark::State& state) {
    const int photos = static_cast<int>(state.range(0));
    const auto file = ProjectOf(photos);
    auto& manager = ProjectManager::Instance();
    double all = 0;
    double first = 0;
    double openCall = 0;
    double resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseManager::Instance().NoteProjectClosed();
        manager.CloseProject();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point firstShown{};
        const bool opened = manager.Open(file, false);
        openCall +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const bool done = opened && platform::RunEventsUntil(
                                        [&] {
                                            if (firstShown == std::chrono::steady_clock::time_point{} &&
                                                manager.Thumbnails().Index() > 0)
                                                firstShown = std::chrono::steady_clock::now();
                                            return !manager.Thumbnails().Timer().IsRunning();
                                        },
                                        std::chrono::minutes(2));
        const auto end = std::chrono::steady_clock::now();
        if (!done || manager.Images().size() != static_cast<std::size_t>(photos)) {
            state.SkipWithError("the project's thumbnails did not all load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        all += std::chrono::duration<double, std::milli>(end - start).count();
        first += std::chrono::duration<double, std::milli>(firstShown - start).count();
        resident = std::max(resident, benchsupport::ResidentMegabytes());
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto goals = GoalsFor(photos);
    state.counters["all_ms"] = all / iterations;
    state.counters["first_ms"] = first / iterations;
    state.counters["open_call_ms"] = openCall / iterations;
    state.counters["resident_mb"] = resident;
    state.counters["goal_all_ms"] = goals.allMs;
    state.counters["goal_first_ms"] = goals.firstMs;
    state.counters["goal_resident_mb"] = goals.residentMb;
    state.counters["all_to_goal"] = all / iterations / goals.allMs;
    state.counters["first_to_goal"] = first / iterations / goals.firstMs;
    state.counters["resident_to_goal"] = resident / goals.residentMb;
}
BENCHMARK(BM_OpenPhotosToAllThumbnails)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same projects opened until the image browser's grid of 1600 x 1000 has drawn its first
// screenful, every thumbnail in view drawn fitted to its cell ("screenful_ms", "shown" of them;
// goal 50 ms): the grid is made as the open returns and painted frame after frame ("frames"), the
// loader's ticks and the decoders' work taken in between, as the window does. "open_call_ms" is
// the open's part of it, "grid_made_ms" the grid's first layout, which makes the cells from the top
// to a page past the view; "rest_made_ms", after the screenful and outside its time, how long the
// grid then takes to make the cells of every other photograph.
void BM_OpenPhotosToTheGridsFirstScreenful(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kWidth = 1600;
    constexpr int kHeight = 1000;
    const int photos = static_cast<int>(state.range(0));
    const auto file = ProjectOf(photos);
    auto& manager = ProjectManager::Instance();
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    double screenful = 0;
    double open = 0;
    double grids = 0;
    double rest = 0;
    std::size_t shown = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseManager::Instance().NoteProjectClosed();
        manager.CloseProject();
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!manager.Open(file, false)) {
            state.SkipWithError("the project did not open");
            return;
        }
        const auto opened = Clock::now();
        const auto grid = ImageGridControl::Create(SettingsManager::Instance(), ImageGroupManager::Instance(),
                                                   manager.Images());
        grid->Reposition({0, 0, kWidth, kHeight});
        const auto made = Clock::now();
        int painted = 0;
        const auto images = benchsupport::DrawFirstScreenful(*grid, context, &painted);
        const auto end = Clock::now();
        frames += painted;
        if (images.empty()) {
            state.SkipWithError("the grid never showed its first screenful");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        screenful += std::chrono::duration<double, std::milli>(end - start).count();
        open += std::chrono::duration<double, std::milli>(opened - start).count();
        grids += std::chrono::duration<double, std::milli>(made - opened).count();
        shown = images.size();
        const auto restStart = Clock::now();
        if (!platform::RunEventsUntil([&] { return grid->CellsMade() == static_cast<std::size_t>(photos); },
                                      std::chrono::minutes(1))) {
            state.SkipWithError("the grid never made the cells past its view");
            return;
        }
        rest += std::chrono::duration<double, std::milli>(Clock::now() - restStart).count();
        // Every thumbnail handed over before the next open, as the other benchmark leaves it.
        platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                 std::chrono::minutes(2));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["screenful_ms"] = screenful / iterations;
    state.counters["open_call_ms"] = open / iterations;
    state.counters["grid_made_ms"] = grids / iterations;
    state.counters["rest_made_ms"] = rest / iterations;
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["frames"] = frames / iterations;
    state.counters["goal_first_ms"] = GoalsFor(photos).firstMs;
    state.counters["screenful_to_goal"] = screenful / iterations / GoalsFor(photos).firstMs;
}
BENCHMARK(BM_OpenPhotosToTheGridsFirstScreenful)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The open of the project of 10,000 photographs after each way its last session ended, as the
// photographer next opens it ("open_ms", the open call itself): the program quit (File > Quit and
// the close box alike), File > New Project, another project opened, and, the anchor, a run that
// ended without letting go of the file (killed), after which the open reads the whole file.
// "checked_whole" says whether the open had to.
enum class Ending { Quit, NewProject, AnotherOpened, Killed };
void BM_ReopenAfterEachWayOfEnding(benchmark::State& state) {
    const auto ending = static_cast<Ending>(state.range(0));
    const auto file = ProjectOf(10000);
    const auto other = ProjectOf(2000);
    auto& manager = ProjectManager::Instance();
    auto& databases = DatabaseManager::Instance();
    const auto next = platform::FolderItem(Home().Documents() / "Next.osd");
    double open = 0;
    double checked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!manager.Open(file, false)) {
            state.SkipWithError("the project did not open");
            return;
        }
        manager.SaveProject("Saving");
        switch (ending) {
        case Ending::Quit:
            manager.CloseProject();
            break;
        case Ending::NewProject:
            std::filesystem::remove(next.NativePath());
            manager.AddProject("Next", next);
            break;
        case Ending::AnotherOpened:
            manager.Open(other, false);
            break;
        case Ending::Killed:
            break;
        }
        // The run ends here; what it left of the file stays as it was.
        databases.SetProjectDataFile(std::nullopt);
        manager.SetCurrentProject(std::shared_ptr<Project>());
        benchsupport::Connections()->CloseAllDatabaseConnections();
        checked += databases.NeedsWholeFileCheck(file) ? 1 : 0;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = manager.Open(file, false);
        const auto end = std::chrono::steady_clock::now();
        if (!opened) {
            state.SkipWithError("the project did not open again");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        open += std::chrono::duration<double, std::milli>(end - start).count();
        state.PauseTiming();
        platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                 std::chrono::minutes(2));
        databases.NoteProjectClosed();
        manager.CloseProject();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / iterations;
    state.counters["checked_whole"] = checked / iterations;
}
BENCHMARK(BM_ReopenAfterEachWayOfEnding)
    ->ArgName("ending")
    ->Arg(static_cast<int>(Ending::Quit))
    ->Arg(static_cast<int>(Ending::NewProject))
    ->Arg(static_cast<int>(Ending::AnotherOpened))
    ->Arg(static_cast<int>(Ending::Killed))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarks(argc, argv, [] { HomeSlot().reset(); });
}
