#pragma once
// A private home for one iteration of a benchmark, removed afterwards: the application's data
// folder inside it, the configuration, the log and the databases started afresh, and the storage
// engine wired as start-up wires it.
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchHome {
public:
    // With `Databases::Opened` the application database is made (or read) at once, as a start-up
    // has done before any project is touched.
    enum class Databases { NotYetOpened, Opened };

    explicit ScratchHome(Databases databases = Databases::NotYetOpened) {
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
        if (databases == Databases::Opened)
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
