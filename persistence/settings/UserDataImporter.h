#pragma once
// Merges a user-data backup into the application database: backup rows replace the application
// rows with the same key (Key for preferences, Id for the rest) and are added where none has it;
// nothing is deleted. One object per import.
#include "core/threads/SimpleLock.h"
#include "platform/FolderItem.h"
#include "platform/db/SQLiteDatabase.h"

#include <optional>
#include <string>
#include <vector>

class UserDataImporter {
public:
    inline static constexpr const char* kBrowseButtonCaption = "Select";
    inline static constexpr const char* kSpecifyImportFile = "Specify Import File";
    inline static constexpr const char* kDialogPrompt = "Choose a file to import settings and data";
    inline static constexpr const char* kCouldNotConnectAppDatabase =
        "Could not connect to the application database to import user data";

    // The application database file, the key of both files, and the current schema version.
    // Both files are opened on connections of `connections`.
    UserDataImporter(std::shared_ptr<platform::SqlConnectionPool> connections,
                     platform::FolderItem destinationDatabaseFile, std::string dbKey, int schemaVersion);

    // The lock the import holds while it writes the application database (the manager's
    // "AppDb"); none by default.
    void SetDatabaseLock(SimpleLock* lock) { mLock = lock; }

    // Reads the backup (nullopt: asks the user; nothing happens when cancelled) and merges it in
    // one transaction, so a failed import leaves the application database as it was. After a
    // successful import the preference cache is cleared and UserDataImportedEvent fired. Raises
    // std::runtime_error on failure.
    void DoImport(const std::optional<platform::FolderItem>& file);

    static bool TableExists(platform::SQLiteDatabase& db, const std::string& table);
    static bool ColumnExists(platform::SQLiteDatabase& db, const std::string& table,
                             const std::string& column);

    const std::vector<std::string>& IgnoreTables() const { return mIgnoreTables; }
    const std::vector<std::string>& PreferencesToIgnore() const { return mPreferencesToIgnore; }
    const std::optional<platform::FolderItem>& SourceDatabaseFile() const { return mSourceDatabaseFile; }
    int SchemaVersion() const { return mSchemaVersion; }

private:
    std::optional<platform::FolderItem> GetImportFile();
    void ImportData(platform::SQLiteDatabase& backup, platform::SQLiteDatabase& application);
    void ImportTable(platform::SQLiteDatabase& backup, platform::SQLiteDatabase& application,
                     const std::string& table, const std::string& keyColumn,
                     const std::vector<std::string>& keysToIgnore);

    platform::FolderItem mDestinationDatabaseFile;
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::string mDbKey;
    int mSchemaVersion = 0;
    std::optional<platform::FolderItem> mSourceDatabaseFile;
    std::vector<std::string> mIgnoreTables;
    std::vector<std::string> mPreferencesToIgnore;
    SimpleLock* mLock = nullptr;
};
