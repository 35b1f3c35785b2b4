// Start-up cost of the application database: making it from the seed on the first run, and
// bringing a first-release file to the current schema (25 steps, each with its backup).
#include "ScratchHome.h"
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "tests/support/LegacyAppDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using benchsupport::ScratchHome;

} // namespace

static void BM_FirstRunCreatesTheApplicationDatabase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home(false);
            state.ResumeTiming();
            benchmark::DoNotOptimize(DatabaseManager::Instance().IsInitialized());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRunCreatesTheApplicationDatabase)->Unit(benchmark::kMillisecond);

static void BM_MigrateFirstReleaseDatabaseToCurrentSchema(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home(false);
            std::filesystem::create_directories(home.AppData());
            testsupport::WriteLegacyAppDatabase(benchsupport::Connections(),
                                                home.AppData() / "OSAppDataV7.osa",
                                                DatabaseKeys::ApplicationKey());
            state.ResumeTiming();
            benchmark::DoNotOptimize(DatabaseManager::Instance().IsInitialized());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MigrateFirstReleaseDatabaseToCurrentSchema)->Unit(benchmark::kMillisecond);
