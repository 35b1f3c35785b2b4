#pragma once
// A private application data folder for one iteration of the database benchmarks, with fresh
// configuration, log and storage engine, removed afterwards. Header only.
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/db/SqlConnectionPool.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace benchsupport {

// The benchmark program's pool of database connections and derived keys, which its storage engine
// is made with (MakeStorageEngine(Connections())) and its benchmarks' own database objects share.
// Made on first use, with the program's storage engine as start-up makes it; it lives until the
// program ends.
inline const std::shared_ptr<platform::SqlConnectionPool>& Connections() {
    static const auto connections = [] {
        auto pool = std::make_shared<platform::SqlConnectionPool>();
        MakeStorageEngine(pool);
        return pool;
    }();
    return connections;
}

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
        MakeStorageEngine(Connections());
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
