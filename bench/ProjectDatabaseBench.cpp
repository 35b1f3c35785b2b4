// Cost of opening projects and of the user-data backup: a first-release project file brought to
// the current schema when it is loaded, a new project file, the check of every page of a large
// project before it opens, and an export and import of a user's data with a thousand preferences
// and a hundred logos.
#include "ScratchHome.h"
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "tests/support/LegacyProjectDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using benchsupport::ScratchHome;

ProjectFileInfo ProjectAt(const std::filesystem::path& file) {
    ProjectFileInfo project;
    project.ProjectDbFile = platform::FolderItem(file);
    project.Name = "Bench";
    return project;
}

} // namespace

static void BM_LoadFirstReleaseProject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home(true);
            const auto file = home.Root() / "Old.osd";
            testsupport::WriteFirstReleaseProject(benchsupport::Connections(), file);
            const auto project = ProjectAt(file);
            state.ResumeTiming();
            benchmark::DoNotOptimize(DatabaseManager::Instance().LoadProjectDatabase(&project));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFirstReleaseProject)->Unit(benchmark::kMillisecond);

static void BM_CreateAndLoadNewProject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home(true);
            const auto project = ProjectAt(home.Root() / "New.osd");
            state.ResumeTiming();
            DatabaseManager::Instance().CreateProjectDatabase(project);
            benchmark::DoNotOptimize(DatabaseManager::Instance().LoadProjectDatabase(&project));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndLoadNewProject)->Unit(benchmark::kMillisecond);

static void BM_ExportAndImportUserData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home(true);
            auto& manager = DatabaseManager::Instance();
            auto db = manager.AppDataDb();
            if (!db->Connect())
                std::abort();
            db->BeginTransaction();
            const platform::SqlBlob logo(20000, 0x5A);
            for (int index = 0; index < 1000; ++index)
                db->SQLExecute(
                    "INSERT INTO Preferences VALUES (?, ?, ?)",
                    {"p" + std::to_string(index), "Key" + std::to_string(index), std::string("value")});
            for (int index = 0; index < 100; ++index)
                db->SQLExecute("INSERT INTO Logo VALUES (?, NULL, ?)", {"l" + std::to_string(index), logo});
            db->Commit();
            db->Close();
            const platform::FolderItem backup(home.Root() / "MyOrvixData.ovd");
            state.ResumeTiming();
            manager.ExportUserData(backup);
            benchmark::DoNotOptimize(manager.ImportUserData(backup));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportAndImportUserData)->Unit(benchmark::kMillisecond);

// The check of every page that comes before a project file is opened, on a project of 500 MB:
// two thousand photos, each with its proxy picture of 256 kB.
static void BM_CheckPagesOfA500MBProject(benchmark::State& state) {
    ScratchHome home(true);
    const auto file = home.Root() / "Large.osd";
    const auto project = ProjectAt(file);
    auto& manager = DatabaseManager::Instance();
    manager.CreateProjectDatabase(project);
    {
        platform::SQLiteDatabase db(benchsupport::Connections(), file, "");
        if (!DatabaseKeys::ConnectWithEitherForm(db, DatabaseKeys::ProjectKey()) ||
            !db.SQLExecute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO Images (Id, FileName, Proxy) "
                           "SELECT printf('%036d', i), 'IMG_' || i || '.jpg', randomblob(262144) FROM n"))
            std::abort();
    }
    benchsupport::Connections()->CloseAllDatabaseConnections();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    const platform::FolderItem dbFile(file);
    for (auto _ : state) {
        if (!manager.ProjectFileProblem(dbFile).empty())
            std::abort();
    }
}
BENCHMARK(BM_CheckPagesOfA500MBProject)->Unit(benchmark::kMillisecond)->Iterations(3);
