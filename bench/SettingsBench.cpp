// Preference reads: views read "ViewFileNames" once per thumbnail and list row, so a cached read
// must cost next to nothing next to one that reaches the database.
#include "ScratchHome.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/ResourcesFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A copy of the shipped application database registered as the program's, removed afterwards.
class ScratchDatabase {
public:
    ScratchDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mRoot = pattern;
        const auto file = mRoot / "app.osa";
        std::filesystem::copy_file(platform::ResourcesFolder()->Child("ApplicationDb.osa")->NativePath(),
                                   file);
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), benchsupport::Connections(), file,
            DatabaseKeys::Derived(DatabaseKeys::ShippedApplicationKey())));
        SettingsManager::ResetForTesting();
    }
    ~ScratchDatabase() {
        SettingsManager::ResetForTesting();
        PersistenceManager::Instance().UseAccess(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

private:
    std::filesystem::path mRoot;
};

void BM_CachedPreferenceRead(benchmark::State& state) {
    ScratchDatabase database;
    SettingsManager::Instance().SetPreference("ViewFileNames", Variant(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsManager::Instance().GetBooleanPreference("ViewFileNames", false));
}
BENCHMARK(BM_CachedPreferenceRead);

void BM_UncachedPreferenceRead(benchmark::State& state) {
    ScratchDatabase database;
    SettingsManager::Instance().SetPreference("ViewFileNames", Variant(true));
    for (auto _ : state) {
        state.PauseTiming();
        SettingsManager::ResetForTesting();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SettingsManager::Instance().GetPreference("ViewFileNames"));
    }
}
BENCHMARK(BM_UncachedPreferenceRead);

} // namespace
