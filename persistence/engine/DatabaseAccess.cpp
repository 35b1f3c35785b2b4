#include "persistence/engine/DatabaseAccess.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"

FileDatabaseAccess::FileDatabaseAccess(PersistenceManager& records,
                                       std::shared_ptr<platform::SqlConnectionPool> connections,
                                       std::filesystem::path appFile, std::string appKey)
    : mRecords(records), mConnections(std::move(connections)),
      mAppDb(
          std::make_shared<platform::SQLiteDatabase>(mConnections, std::move(appFile), std::move(appKey))) {}

void FileDatabaseAccess::SetProjectDatabase(std::filesystem::path file, std::string key) {
    std::lock_guard guard(mMutex);
    mProjectFile = std::move(file);
    mProjectKey = std::move(key);
}

void FileDatabaseAccess::SetProjectDataFolder(std::filesystem::path folder) {
    std::lock_guard guard(mMutex);
    mProjectFolder = std::move(folder);
}

std::shared_ptr<platform::SQLiteDatabase>
FileDatabaseAccess::GetProjectDatabase(const std::filesystem::path& file, bool readOnly) {
    std::lock_guard guard(mMutex);
    auto db = std::make_shared<platform::SQLiteDatabase>(mConnections, file, mProjectKey);
    db->SetReadOnly(readOnly);
    return db;
}

std::filesystem::path FileDatabaseAccess::ProjectDataFile() {
    std::lock_guard guard(mMutex);
    return mProjectFile;
}

std::filesystem::path FileDatabaseAccess::ProjectDataFolder() {
    std::lock_guard guard(mMutex);
    return mProjectFolder;
}

std::shared_ptr<platform::SQLiteDatabase> FileDatabaseAccess::AppDataDb() {
    std::lock_guard guard(mMutex);
    return std::filesystem::exists(mAppDb->DatabaseFile()) ? mAppDb : nullptr;
}

std::shared_ptr<platform::SQLiteDatabase> FileDatabaseAccess::ProjectDb() {
    std::lock_guard guard(mMutex);
    if (mProjectFile.empty()) {
        AppLog::Error("DatabaseManager", "Project Database can't be loaded because no Project is selected.");
        return nullptr;
    }
    if (!std::filesystem::exists(mProjectFile)) {
        AppLog::Error("DatabaseManager",
                      "No Database file found for Project" + mProjectFile.filename().string());
        return nullptr;
    }
    return std::make_shared<platform::SQLiteDatabase>(mConnections, mProjectFile, mProjectKey);
}

bool FileDatabaseAccess::IsAppDataDb(const platform::SQLiteDatabase& database) {
    std::lock_guard guard(mMutex);
    return &database == mAppDb.get();
}
