// Opening a project of 2,000 photographs until its first thumbnail shows and until every one has,
// as the photographer waits after choosing the project. The project holds what an import stores:
// ten 24-megapixel photographs are imported through the program, and their records (thumbnail,
// proxy and metadata) stand for 2,000, each under an Id of its own. Goals: every thumbnail within
// 1 s ("goal_all_ms"), the first within 0.2 s ("goal_first_ms"); the ratios to them are counters.
#include "BenchApplication.h"
#include "app/App.h"
#include "app/Version.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "platform/db/SQLiteDatabase.h"
#include "tests/support/TestApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kImported = 10;
constexpr int kPhotos = 2000;
constexpr double kGoalAllMs = 1000;
constexpr double kGoalFirstMs = 200;

// A private home with the application and the project of 2,000 records, closed.
struct BenchProject {
    BenchProject() {
        project = std::make_shared<Project>("Open");
        project->ProjectDbFile = platform::FolderItem(bench.Documents() / "Open.osd");
        project->Save(false, false);
        auto& manager = ProjectManager::Instance();
        manager.ImageRecords().AddFiles(benchsupport::ShootPhotos(kImported), false);
        manager.UnloadProject();
        platform::CloseAllDatabaseConnections();
        platform::SQLiteDatabase db(project->ProjectDbFile->NativePath(),
                                    DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
        const std::string copies = std::to_string(kPhotos / kImported - 1);
        if (!db.Connect() ||
            !db.SQLExecute(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + copies +
                ") INSERT INTO Images (Id, FileName, FolderPath, Thumb, Proxy, Width, Height, "
                "CaptureDate, LastModified, ReviewStatus, Rating) SELECT printf('%08x-0000-4000-8000-"
                "%012x', n.i, Images.rowid), FileName, FolderPath, Thumb, Proxy, Width, Height, "
                "CaptureDate, LastModified, ReviewStatus, Rating FROM Images, n"))
            throw std::runtime_error("the 2,000 records could not be made: " + db.ErrorMessage());
        db.Close();
        platform::CloseAllDatabaseConnections();
        // As the program leaves a project when it quits.
        manager.Open(*project->ProjectDbFile, false);
        DatabaseManager::Instance().NoteProjectClosed();
        manager.UnloadProject();
    }

    benchsupport::BenchApplication bench{"orvix-open-bench"};
    std::shared_ptr<Project> project;
};

// The project is let go of cleanly before each open, as when the program quit after working on it.
void BM_OpenTwoThousandPhotosToAllThumbnails(benchmark::State& state) {
    static BenchProject bench;
    auto& manager = ProjectManager::Instance();
    const auto file = *bench.project->ProjectDbFile;
    double all = 0;
    double first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseManager::Instance().NoteProjectClosed();
        manager.UnloadProject();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point firstShown{};
        const bool opened = manager.Open(file, false);
        const bool done = opened && platform::RunEventsUntil(
                                        [&] {
                                            if (firstShown == std::chrono::steady_clock::time_point{} &&
                                                manager.Thumbnails().Index() > 0)
                                                firstShown = std::chrono::steady_clock::now();
                                            return !manager.Thumbnails().Timer().IsRunning();
                                        },
                                        std::chrono::minutes(2));
        const auto end = std::chrono::steady_clock::now();
        if (!done || manager.Images().size() != static_cast<std::size_t>(kPhotos)) {
            state.SkipWithError("the project's thumbnails did not all load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        all += std::chrono::duration<double, std::milli>(end - start).count();
        first += std::chrono::duration<double, std::milli>(firstShown - start).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["all_ms"] = all / iterations;
    state.counters["first_ms"] = first / iterations;
    state.counters["goal_all_ms"] = kGoalAllMs;
    state.counters["goal_first_ms"] = kGoalFirstMs;
    state.counters["all_to_goal"] = all / iterations / kGoalAllMs;
    state.counters["first_to_goal"] = first / iterations / kGoalFirstMs;
}
BENCHMARK(BM_OpenTwoThousandPhotosToAllThumbnails)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
