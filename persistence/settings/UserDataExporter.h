#pragma once
// Writes the user's own data from the application database into a user-data backup. One object
// per export.
#include "platform/FolderItem.h"
#include "platform/db/SQLiteDatabase.h"

#include <optional>
#include <string>
#include <vector>

class UserDataExporter {
public:
    inline static constexpr const char* kBrowseButtonCaption = "Select";
    inline static constexpr const char* kSpecifyExportFile = "Specify Export File";
    inline static constexpr const char* kDialogPrompt = "Choose a file for the exported settings and data";
    inline static constexpr const char* kCouldNotConnectAppDatabase =
        "Could not connect to the application database to export user data";
    inline static constexpr const char* kCouldNotCreateExportFile = "Could not create user data export file.";

    // Preferences of this machine or of the signed-in account, never written into a backup.
    static const std::vector<std::string>& PreferencesToIgnore();

    // The application database file, the key of both files, and the version the backup carries.
    // Both files are opened on connections of `connections`.
    UserDataExporter(std::shared_ptr<platform::SqlConnectionPool> connections,
                     platform::FolderItem sourceDatabaseFile, std::string dbKey, int schemaVersion);

    // Writes the backup into the file (nullopt: asks the user; nothing happens when cancelled).
    // The backup is complete under a temporary name before it replaces the target, so a failed
    // export leaves the target as it was. Raises std::runtime_error on failure.
    void DoExport(const std::optional<platform::FolderItem>& file);
    // The save dialog; remembers the chosen folder and name. nullopt when cancelled.
    std::optional<platform::FolderItem> GetExportFile();

    const platform::FolderItem& SourceDatabaseFile() const { return mSourceDatabaseFile; }
    const std::optional<platform::FolderItem>& DestinationDatabaseFile() const {
        return mDestinationDatabaseFile;
    }
    int SchemaVersion() const { return mSchemaVersion; }

private:
    void ExportData(platform::SQLiteDatabase& source, platform::SQLiteDatabase& backup);
    void ExportTable(platform::SQLiteDatabase& source, platform::SQLiteDatabase& backup,
                     const std::string& table, const std::vector<std::string>& keysToIgnore);

    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    platform::FolderItem mSourceDatabaseFile;
    std::string mDbKey;
    int mSchemaVersion = 0;
    std::optional<platform::FolderItem> mDestinationDatabaseFile;
};
