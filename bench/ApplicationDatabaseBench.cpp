// Start-up cost of the application database: making it from the seed on the first run, and
// bringing a first-release file to the current schema (25 steps, each with its backup).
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

// A private application data folder for one iteration, removed afterwards.
class ScratchHome {
public:
    ScratchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mRoot = pattern;
        ::setenv("XDG_DATA_HOME", mRoot.c_str(), 1);
        AppConfig::ResetForTesting();
        AppConfig::SetEnvironment(AppConfig::kProduction);
        AppLog::ResetForTesting();
        DatabaseManager::ResetForTesting();
        MakeStorageEngine();
    }
    ~ScratchHome() {
        DatabaseManager::ResetForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    std::filesystem::path AppData() const { return mRoot / "OrvixSoftware/OrvixZudodadu/Data"; }

private:
    std::filesystem::path mRoot;
};

} // namespace

static void BM_FirstRunCreatesTheApplicationDatabase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScratchHome home;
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
            ScratchHome home;
            std::filesystem::create_directories(home.AppData());
            testsupport::WriteLegacyAppDatabase(home.AppData() / "OSAppDataV7.osa",
                                                DatabaseKeys::ApplicationKey());
            state.ResumeTiming();
            benchmark::DoNotOptimize(DatabaseManager::Instance().IsInitialized());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MigrateFirstReleaseDatabaseToCurrentSchema)->Unit(benchmark::kMillisecond);
