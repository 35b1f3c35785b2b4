#include "persistence/settings/UserDataExporter.h"

#include "core/files/Extensions.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/settings/BackupFileChooser.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/UserDataBackup.h"
#include "platform/SpecialFolders.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& entry : names) {
        if (EqualsIgnoringCase(entry, name))
            return true;
    }
    return false;
}

} // namespace

const std::vector<std::string>& UserDataExporter::PreferencesToIgnore() {
    static const std::vector<std::string> keys = {
        "SplashImage",          "SplashLink", "HasAcceptedEULA", "PrintSizesLastUpdated",
        "CompaniesLastUpdated", "UserID",     "ProjectsFolder",  "UserEmail"};
    return keys;
}

UserDataExporter::UserDataExporter(std::shared_ptr<platform::SqlConnectionPool> connections,
                                   platform::FolderItem sourceDatabaseFile, std::string dbKey,
                                   int schemaVersion)
    : mConnections(std::move(connections)), mSourceDatabaseFile(std::move(sourceDatabaseFile)),
      mDbKey(std::move(dbKey)), mSchemaVersion(schemaVersion) {}

std::optional<platform::FolderItem> UserDataExporter::GetExportFile() {
    auto request = UserDataBackup::RememberedFileRequest(BackupFileChooser::Request::Kind::Save);
    request.actionButtonCaption = kBrowseButtonCaption;
    request.title = kSpecifyExportFile;
    request.promptText = kDialogPrompt;

    auto chosen = BackupFileChooser::Choose(request);
    if (chosen) {
        if (const auto parent = chosen->Parent())
            SettingsHooks::SetPreference(UserDataBackup::kExportFolderPreference, parent->NativePathText());
        SettingsHooks::SetPreference(UserDataBackup::kExportFileNamePreference, chosen->Name());
    }
    return chosen;
}

void UserDataExporter::DoExport(const std::optional<platform::FolderItem>& file) {
    mDestinationDatabaseFile = file ? file : GetExportFile();
    if (!mDestinationDatabaseFile)
        return;
    const std::filesystem::path target = mDestinationDatabaseFile->NativePath();

    platform::SQLiteDatabase source(mConnections, mSourceDatabaseFile.NativePath(), mDbKey);
    if (!DatabaseKeys::ConnectWithEitherForm(source, mDbKey, DatabaseKeys::KeyForm::AsGiven))
        throw std::runtime_error(kCouldNotConnectAppDatabase);
    struct CloseOnExit {
        platform::SQLiteDatabase& db;
        ~CloseOnExit() { db.Close(); }
    } closeSource{source};

    // Written whole under a temporary name, then renamed over the target: an export that fails
    // half-way leaves the user's earlier backup in place and no partial file behind.
    FileCopy::TemporaryDatabaseFile cleanup(mConnections, target);
    const auto& temporary = cleanup.Path();
    {
        platform::SQLiteDatabase backup(mConnections, temporary, mDbKey);
        if (!backup.CreateDatabaseFile())
            throw std::runtime_error(kCouldNotCreateExportFile);
        platform::SqlTransaction transaction(backup);
        if (!transaction.Active() ||
            !backup.SQLExecute("PRAGMA user_version = " + std::to_string(mSchemaVersion) + ";"))
            throw std::runtime_error(std::string(kCouldNotCreateExportFile) + " " + backup.ErrorMessage());
        for (const auto& table : UserDataBackup::Tables()) {
            if (!backup.SQLExecute(table.createStatement))
                throw std::runtime_error("Could not create the backup table " + table.name + ": " +
                                         backup.ErrorMessage());
        }
        ExportData(source, backup);
        if (!transaction.Commit())
            throw std::runtime_error("Could not write the user data export file: " + backup.ErrorMessage());
        backup.Close();
    }
    mConnections->CloseDatabaseConnections(temporary);
    mConnections->CloseDatabaseConnections(target);
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError)
        throw std::runtime_error(std::string(kCouldNotCreateExportFile) + " " + renameError.message());
    cleanup.Keep();
}

void UserDataExporter::ExportData(platform::SQLiteDatabase& source, platform::SQLiteDatabase& backup) {
    for (const auto& table : UserDataBackup::ExportOrder())
        ExportTable(source, backup, table,
                    table == "Preferences" ? PreferencesToIgnore() : std::vector<std::string>{});
}

void UserDataExporter::ExportTable(platform::SQLiteDatabase& source, platform::SQLiteDatabase& backup,
                                   const std::string& table, const std::vector<std::string>& keysToIgnore) {
    const auto backupColumns = DirectSql::ColumnNames(backup, table);
    auto rows = source.SQLSelect("SELECT * FROM " + platform::QuoteSqlIdentifier(table));
    if (rows == nullptr)
        throw std::runtime_error("Error exporting " + table + ": " + source.ErrorMessage());
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        if (!keysToIgnore.empty()) {
            const auto* key = rows->Field("Key");
            if (key != nullptr && UserDataBackup::KeyContainsAny(key->StringValue(), keysToIgnore))
                continue;
        }
        // Values keep their stored type: numbers stay numbers, pictures stay bytes.
        platform::DatabaseRecord record;
        for (int index = 1; index <= rows->FieldCount(); ++index) {
            const auto* field = rows->IdxField(index);
            if (Contains(backupColumns, field->Name()))
                record.Set(field->Name(), field->Value());
        }
        if (!backup.InsertRecord(table, record))
            throw std::runtime_error("Error exporting " + table + " record.\n" + backup.ErrorMessage());
    }
}
