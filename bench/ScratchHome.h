#pragma once
// A private application data folder for one iteration of the database benchmarks, with fresh
// configuration, log and storage engine, removed afterwards. Header only.
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

class ScratchHome {
public:
    // `openDatabases`: the application database is made at once, else by whoever first asks.
    explicit ScratchHome(bool openDatabases) {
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
        if (openDatabases)
            DatabaseManager::Instance();
    }
    ~ScratchHome() {
        DatabaseManager::ResetForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }
    std::filesystem::path AppData() const { return mRoot / "OrvixSoftware/OrvixZudodadu/Data"; }

private:
    std::filesystem::path mRoot;
};

} // namespace benchsupport
