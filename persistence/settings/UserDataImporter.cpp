#include "persistence/settings/UserDataImporter.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/settings/BackupFileChooser.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/UserDataBackup.h"
#include "platform/SpecialFolders.h"

#include <filesystem>
#include <stdexcept>

namespace {

// The name as the list holds it, or empty.
std::string FindName(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& entry : names) {
        if (EqualsIgnoringCase(entry, name))
            return entry;
    }
    return {};
}

struct CloseOnExit {
    platform::SQLiteDatabase& db;
    ~CloseOnExit() { db.Close(); }
};

} // namespace

UserDataImporter::UserDataImporter(std::shared_ptr<platform::SqlConnectionPool> connections,
                                   platform::FolderItem destinationDatabaseFile, std::string dbKey,
                                   int schemaVersion)
    : mDestinationDatabaseFile(std::move(destinationDatabaseFile)), mConnections(std::move(connections)),
      mDbKey(std::move(dbKey)), mSchemaVersion(schemaVersion), mIgnoreTables{"company",
                                                                             "printsizes",
                                                                             "printsize",
                                                                             "productlink",
                                                                             "productmeta",
                                                                             "userinfo",
                                                                             "keywordcategoryassignment",
                                                                             "keywordcategory"},
      // Besides the export's list: the recent projects and the paths of programs and folders of
      // the machine the backup came from, which mean nothing on this one.
      mPreferencesToIgnore{"SplashImage",
                           "SplashLink",
                           "RecentProjectsSettingsKey",
                           "HasAcceptedEULA",
                           "PrintSizesLastUpdated",
                           "CompaniesLastUpdated",
                           "UserID",
                           "ProjectsFolder",
                           "UserEmail",
                           "EditorPath"} {}

std::optional<platform::FolderItem> UserDataImporter::GetImportFile() {
    auto request = UserDataBackup::RememberedFileRequest(BackupFileChooser::Request::Kind::Open);
    request.actionButtonCaption = kBrowseButtonCaption;
    request.title = kSpecifyImportFile;
    request.promptText = kDialogPrompt;
    return BackupFileChooser::Choose(request);
}

void UserDataImporter::DoImport(const std::optional<platform::FolderItem>& file) {
    mSourceDatabaseFile = file ? file : GetImportFile();
    if (!mSourceDatabaseFile)
        return;
    // A file that is no SQLite database of ours (or missing) must not be created by connecting.
    platform::SQLiteDatabase backup(mConnections, mSourceDatabaseFile->NativePath(), mDbKey);
    if (!mSourceDatabaseFile->Exists() ||
        !DatabaseKeys::ConnectWithEitherForm(backup, mDbKey, DatabaseKeys::KeyForm::AsGiven))
        throw std::runtime_error(kCouldNotConnectAppDatabase);
    CloseOnExit closeBackup{backup};

    {
        std::optional<SimpleLock::Hold> hold;
        if (mLock != nullptr)
            hold.emplace(*mLock);
        platform::SQLiteDatabase application(mConnections, mDestinationDatabaseFile.NativePath(), mDbKey);
        if (!DatabaseKeys::ConnectWithEitherForm(application, mDbKey, DatabaseKeys::KeyForm::AsGiven))
            throw std::runtime_error(kCouldNotConnectAppDatabase);
        CloseOnExit closeApplication{application};
        // All rows or none: a failure part-way leaves the application database as it was.
        platform::SqlTransaction transaction(application);
        if (!transaction.Active())
            throw std::runtime_error("Could not begin the import: " + application.ErrorMessage());
        ImportData(backup, application);
        if (!transaction.Commit())
            throw std::runtime_error("Could not write the imported user data: " + application.ErrorMessage());
    }
    // Listeners of the event read preferences again: they must not be answered from values the
    // import has just replaced.
    SettingsHooks::ClearPreferenceCache();
    if (auto* events = EventManager::Current())
        events->FireEvent(std::make_shared<UserDataImportedEvent>());
}

void UserDataImporter::ImportData(platform::SQLiteDatabase& backup, platform::SQLiteDatabase& application) {
    auto tables = backup.SQLSelect("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    if (tables == nullptr)
        throw std::runtime_error("Could not read the backup's tables: " + backup.ErrorMessage());
    std::vector<std::string> names;
    for (; !tables->AfterLastRow(); tables->MoveNext())
        names.push_back(tables->IdxField(1)->StringValue());
    for (const auto& name : names) {
        // Only the tables a backup is made of are read, under the names this program gives them:
        // nothing a backup file carries besides reaches a statement.
        std::string known;
        for (const auto& table : UserDataBackup::Tables()) {
            if (EqualsIgnoringCase(table.name, name))
                known = table.name;
        }
        if (known.empty() || !FindName(mIgnoreTables, name).empty() || !TableExists(application, known))
            continue;
        const bool preferences = known == "Preferences";
        ImportTable(backup, application, known, preferences ? "Key" : "Id",
                    preferences ? mPreferencesToIgnore : std::vector<std::string>{});
    }
}

void UserDataImporter::ImportTable(platform::SQLiteDatabase& backup, platform::SQLiteDatabase& application,
                                   const std::string& table, const std::string& keyColumn,
                                   const std::vector<std::string>& keysToIgnore) {
    const std::string quotedTable = platform::QuoteSqlIdentifier(table);
    const auto applicationColumns = DirectSql::ColumnNames(application, table);
    auto rows = backup.SQLSelect("SELECT * FROM " + quotedTable);
    if (rows == nullptr)
        throw std::runtime_error("Could not read the backup's table " + table + ": " + backup.ErrorMessage());
    if (rows->AfterLastRow())
        return;
    if (!rows->HasField(keyColumn))
        throw std::runtime_error("The backup's table " + table + " has no column " + keyColumn);

    // The backup's columns that the application table has, under the application's names.
    std::vector<std::pair<int, std::string>> columns;
    for (int index = 1; index <= rows->FieldCount(); ++index) {
        const std::string name = FindName(applicationColumns, rows->IdxField(index)->Name());
        if (!name.empty() && platform::IsSqlIdentifier(name))
            columns.emplace_back(index, name);
    }
    if (columns.empty())
        return;
    std::string assignments;
    std::string names;
    std::string marks;
    for (const auto& [index, name] : columns) {
        const std::string separator = assignments.empty() ? "" : ", ";
        assignments += separator + platform::QuoteSqlIdentifier(name) + " = ?";
        names += separator + platform::QuoteSqlIdentifier(name);
        marks += separator + "?";
    }
    const std::string quotedKey = platform::QuoteSqlIdentifier(keyColumn);
    const std::string lookup = "SELECT rowid FROM " + quotedTable + " WHERE " + quotedKey + " = ? LIMIT 1";
    const std::string update = "UPDATE " + quotedTable + " SET " + assignments + " WHERE rowid = ?";
    const std::string insert = "INSERT INTO " + quotedTable + " (" + names + ") VALUES (" + marks + ")";

    std::vector<platform::SqlValue> lookupValues(1);
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        const std::string key = rows->Field(keyColumn)->StringValue();
        if (UserDataBackup::KeyContainsAny(key, keysToIgnore))
            continue;
        std::vector<platform::SqlValue> values;
        values.reserve(columns.size() + 1);
        for (const auto& [index, name] : columns)
            values.push_back(rows->IdxField(index)->Value());
        lookupValues[0] = key;
        auto existing = application.SQLSelect(lookup, lookupValues);
        if (existing == nullptr)
            throw std::runtime_error("Could not look up " + table + " rows: " + application.ErrorMessage());
        if (!existing->AfterLastRow()) {
            values.emplace_back(std::in_place_type<std::int64_t>, existing->IdxField(1)->Int64Value());
            if (!application.SQLExecute(update, values))
                AppLog::Error("UserDataImporter", "Error updating existing record during data import: " +
                                                      application.ErrorMessage());
        } else if (!application.SQLExecute(insert, values)) {
            AppLog::Error("UserDataImporter",
                          "Error adding a record during data import: " + application.ErrorMessage());
        }
    }
}

bool UserDataImporter::TableExists(platform::SQLiteDatabase& db, const std::string& table) {
    auto rows = db.SQLSelect("SELECT name FROM sqlite_master WHERE type = 'table'");
    for (; rows != nullptr && !rows->AfterLastRow(); rows->MoveNext()) {
        if (EqualsIgnoringCase(rows->IdxField(1)->StringValue(), table))
            return true;
    }
    return false;
}

bool UserDataImporter::ColumnExists(platform::SQLiteDatabase& db, const std::string& table,
                                    const std::string& column) {
    if (!platform::IsSqlIdentifier(table))
        return false;
    return !FindName(DirectSql::ColumnNames(db, table), column).empty();
}
