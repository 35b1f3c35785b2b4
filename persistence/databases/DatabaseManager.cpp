#include "persistence/databases/DatabaseManager.h"

#include "core/config/AppConfig.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "persistence/settings/BuiltInKeywords.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/UserDataExporter.h"
#include "persistence/settings/UserDataImporter.h"
#include "persistence/settings/UserInfo.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ResourcesFolder.h"
#include "platform/SpecialFolders.h"
#include "platform/Thread.h"
#include "platform/db/SqlKeyChange.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <unistd.h>

namespace {

constexpr const char* kDatabaseManagerSender = "DatabaseManager";
constexpr const char* kAppDataPath = "OrvixSoftware/OrvixZudodadu/Data";

// Held while the instance is made and its schema checked, so a second thread never sees a
// manager whose database is half made. Recursive: the check itself reaches Instance().
std::recursive_mutex gInstanceMutex;
std::unique_ptr<DatabaseManager> gInstance;
std::function<std::unique_ptr<DatabaseManager>()> gFactory;
// The storage engine the application named: the records every instance is registered with, and the
// pool each instance takes its connections from.
PersistenceManager* gRecords = nullptr;
std::shared_ptr<platform::SqlConnectionPool> gConnections;

std::mutex gRestoreMutex;
DatabaseManager::RestoreUserDataSource gRestoreSource;

std::optional<platform::FolderItem> TakeRestoreUserData() {
    std::lock_guard guard(gRestoreMutex);
    return gRestoreSource ? gRestoreSource() : std::nullopt;
}

// How the persistence engine reaches the databases once the manager exists.
class ManagerDatabaseAccess : public IDatabaseAccess {
public:
    ManagerDatabaseAccess(DatabaseManager& manager, PersistenceManager& records)
        : mManager(manager), mRecords(records) {}

    std::shared_ptr<platform::SQLiteDatabase> AppDataDb() override { return mManager.AppDataDb(); }
    std::shared_ptr<platform::SQLiteDatabase> ProjectDb() override { return mManager.ProjectDb(); }
    std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                 bool readOnly) override {
        auto db = mManager.GetProjectDatabase(platform::FolderItem(file));
        if (readOnly)
            db->SetReadOnly(true);
        return db;
    }
    std::filesystem::path ProjectDataFile() override {
        const auto file = mManager.ProjectDataFile();
        return file ? file->NativePath() : std::filesystem::path();
    }
    bool ProjectFileGone() override { return mManager.ProjectFileGone(); }
    std::filesystem::path ProjectDataFolder() override { return mManager.ProjectDataFolder().NativePath(); }
    bool IsAppDataDb(const platform::SQLiteDatabase& database) override {
        return &database == mManager.AppDataDb().get();
    }
    SimpleLock& AppDbLock() override { return mManager.AppDbLock(); }
    SimpleLock& ProjDbLock() override { return mManager.ProjDbLock(); }
    void PrepareDatabaseFor(PersistentObject& object) override { mManager.PrepareProjectFor(object); }
    void PrepareProjectFileForWrite() override { mManager.ReleaseHeldProjectFile(); }
    PersistenceManager& Records() override { return mRecords; }
    const std::shared_ptr<platform::SqlConnectionPool>& Connections() override {
        return mManager.Connections();
    }

private:
    DatabaseManager& mManager;
    PersistenceManager& mRecords;
};

// The current local date and time with the year set to 1970, the date the catalogue
// synchronisation reads as "never updated".
std::string ReSyncDateText() {
    std::string text = platform::FormatLocalDateTime(platform::Clock().Now());
    text.replace(0, 4, "1970");
    // 1970 has no 29 February.
    if (text.compare(5, 5, "02-29") == 0)
        text.replace(5, 5, "03-01");
    return text;
}

} // namespace

DatabaseManager::DatabaseManager() = default;

// The key preparer, if it runs, ends with the key in hand.
DatabaseManager::~DatabaseManager() = default;

void DatabaseManager::UseEngine(PersistenceManager& records,
                                std::shared_ptr<platform::SqlConnectionPool> connections) {
    std::lock_guard guard(gInstanceMutex);
    gRecords = &records;
    gConnections = std::move(connections);
}

DatabaseManager& DatabaseManager::Instance() {
    std::lock_guard guard(gInstanceMutex);
    if (gInstance == nullptr) {
        if (gRecords == nullptr || gConnections == nullptr)
            throw FException("The databases were not given the storage engine they are written through");
        std::unique_ptr<DatabaseManager> manager =
            gFactory ? gFactory() : std::unique_ptr<DatabaseManager>(new DatabaseManager());
        manager->mConnections = gConnections;
        manager->Initialize();
        gInstance = std::move(manager);
        gRecords->UseAccess(std::make_shared<ManagerDatabaseAccess>(*gInstance, *gRecords));
        gInstance->CheckAppSchema();
    }
    return *gInstance;
}

void DatabaseManager::Initialize() {
    // Copies and backups killed before their rename are swept while no write of ours can be
    // under way in the folder.
    const auto folder = AppDataFolder();
    if (const int swept = Extensions::SweepWorkingFiles(folder.NativePath()); swept > 0)
        AppLog::Info(kDatabaseManagerSender,
                     "Deleted " + std::to_string(swept) + " unfinished files in " + folder.NativePathText());
    mIsInitialized = AppDataDb() != nullptr;
}

void DatabaseManager::SetRestoreUserDataSource(RestoreUserDataSource source) {
    std::lock_guard guard(gRestoreMutex);
    gRestoreSource = std::move(source);
}

void DatabaseManager::SetFactoryForTesting(std::function<std::unique_ptr<DatabaseManager>()> factory) {
    std::lock_guard guard(gInstanceMutex);
    gFactory = std::move(factory);
}

void DatabaseManager::ResetForTesting() {
    std::lock_guard guard(gInstanceMutex);
    // The access made of the manager goes with it: the engine it was given to is left without one.
    if (gInstance != nullptr && gRecords != nullptr)
        gRecords->UseAccess(nullptr);
    gInstance.reset();
    gFactory = nullptr;
    if (gConnections != nullptr)
        gConnections->CloseAllDatabaseConnections();
}

std::string DatabaseManager::EncodeMD5(std::string_view text) {
    return DatabaseKeys::Derived(text);
}

void DatabaseManager::Fail(const std::string& logText, const std::string& exceptionText) {
    AppLog::Error(kDatabaseManagerSender, logText);
    throw FException(exceptionText);
}

platform::FolderItem DatabaseManager::AppDataFolder() {
    if (!mAppDataFolder) {
        const auto base = platform::SpecialFolders::ApplicationData();
        if (!base)
            throw FException("The user's application data folder cannot be found");
        if (Extensions::ChildPathExists(base, kAppDataPath)) {
            mAppDataFolder = platform::FolderItem(base->NativePath() / kAppDataPath);
            AppLog::DebugLine("Application data folder located: " + mAppDataFolder->NativePathText());
        } else {
            mAppDataFolder =
                Extensions::CreateChildPath(*base, kAppDataPath, platform::FileAccess::OwnerOnly);
            AppLog::DebugLine("Created new application data folder: " + mAppDataFolder->NativePathText());
        }
    }
    return *mAppDataFolder;
}

void DatabaseManager::SetAppDataFolder(platform::FolderItem folder) {
    mAppDataFolder = std::move(folder);
}

std::shared_ptr<platform::SQLiteDatabase> DatabaseManager::AppDataDb() {
    if (mAppDataDb == nullptr) {
        const auto dbFile = AppDataFolder().Child(AppConfig::AppDatabaseName());
        if (!dbFile)
            throw FException("The application database has no valid file name");
        if (dbFile->Exists()) {
            mAppDataDb = std::make_shared<platform::SQLiteDatabase>(
                mConnections, dbFile->NativePath(), EncodeMD5(DatabaseKeys::ApplicationKey()));
            AppLog::DebugLine("Application database loaded: " + dbFile->Name());
            AppLog::DebugLine("AppDB SQLite Version: " + platform::SQLiteLibraryVersion());
        } else {
            AppLog::Info(kDatabaseManagerSender, "Creating application database: " + dbFile->Name());
            AppLog::DebugLine("Creating application database: " + dbFile->Name());
            CopyAppDatabase();
        }
    }
    return mAppDataDb;
}

void DatabaseManager::SetAppDataDb(std::shared_ptr<platform::SQLiteDatabase> db) {
    mAppDataDb = std::move(db);
}

std::optional<std::string> DatabaseManager::UnreadableSeedForFirstStart() {
    const auto resources = platform::ResourcesFolder();
    const auto base = platform::SpecialFolders::ApplicationData();
    if (!resources ||
        (base && std::filesystem::exists(base->NativePath() / kAppDataPath / AppConfig::AppDatabaseName())))
        return std::nullopt;
    const auto seed = resources->NativePath() / ApplicationSchema::kSeedFileName;
    if (!std::filesystem::exists(seed) || ::access(seed.c_str(), R_OK) == 0)
        return std::nullopt;
    return seed.string();
}

void DatabaseManager::CopyAppDatabase() {
    const auto dbFile = AppDataFolder().Child(AppConfig::AppDatabaseName());
    const auto resources = platform::ResourcesFolder();
    if (!dbFile || !resources)
        throw FException("The program's resources folder cannot be found");
    const auto seed = resources->Child(ApplicationSchema::kSeedFileName);

    // The new database is made complete under a temporary name and only then renamed into
    // place: a failure on the way leaves no file that a later start would take as the database.
    FileCopy::TemporaryDatabaseFile cleanup(mConnections, dbFile->NativePath());
    const auto& temporary = cleanup.Path();
    std::error_code copyError;
    // The copy takes the shipped file's permissions; the user's database is the user's alone.
    // A shipped file that is there but cannot be read (another user's build, a damaged
    // installation) is said as such; a missing one shows as a file that does not connect, below.
    std::filesystem::copy_file(seed->NativePath(), temporary,
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError && seed->Exists())
        Fail("APPDB: Could not copy " + seed->NativePathText() + ": " + copyError.message(),
             "The program's own application database (" + seed->NativePathText() +
                 ") could not be read: " + copyError.message());
    // The working file is made empty beforehand: without a seed there is nothing to connect to.
    if (copyError)
        Fail("APPDB: No application database to copy at " + seed->NativePathText(),
             "Could not connect to the application data db");
    FileCopy::RestrictToOwner(temporary, copyError);

    {
        const std::string key = DatabaseKeys::ApplicationKey();
        platform::SQLiteDatabase db(mConnections, temporary, key);
        AppLog::Info(kDatabaseManagerSender, "Copying new Application Database");
        bool connected = DatabaseKeys::ConnectWithEitherForm(db, key);
        const std::string shippedKey = DatabaseKeys::ShippedApplicationKey();
        if (!connected && !copyError && key != shippedKey) {
            // The seed is made under the shipped key; an installation configured with a key of
            // its own gets its copy under that key.
            platform::SqlStatus status;
            db.SetEncryptionKey(EncodeMD5(key));
            connected = platform::ChangeDatabaseKey(*mConnections, temporary, EncodeMD5(shippedKey),
                                                    EncodeMD5(key), status) &&
                        db.Connect();
        }
        if (!connected)
            Fail("Could not connect to the application data db",
                 "Could not connect to the application data db");

        platform::SqlTransaction transaction(db);
        UserInfo userInfo(*gRecords);
        const char* user = std::getenv("USER");
        userInfo.Name = user != nullptr ? user : "";
        platform::DatabaseRecord record;
        userInfo.ToRecord(record);
        if (!transaction.Active() || !db.InsertRecord(UserInfo::kTable, record))
            Fail("APPDB: User Info Record" + db.ErrorMessage(), "Error Creating Table: " + db.ErrorMessage());
        AppLog::Info(kDatabaseManagerSender, "APPDB: Created Initial UserInfo Record");
        PopulateKeywordData(db);
        // A new installation can make albums for a lab's sizes before it has reached the ordering
        // service: the built-in catalogue stands in until the first sync.
        if (std::string error; !BuiltInCatalogue::WriteFreshCatalogue(db, error))
            Fail("APPDB: Error Inserting Print Sizes: " + error, "Error Inserting Print Sizes: " + error);
        AppLog::Info(kDatabaseManagerSender, "APPDB: Added the built-in print-lab catalogue");
        if (!transaction.Commit())
            Fail("APPDB: Could not write the new application database: " + db.ErrorMessage(),
                 "Error Creating Table: " + db.ErrorMessage());
    }
    mConnections->CloseDatabaseConnections(temporary);
    std::error_code renameError;
    std::filesystem::rename(temporary, dbFile->NativePath(), renameError);
    if (renameError)
        Fail("APPDB: Could not put the new application database in place: " + renameError.message(),
             "Could not create the application database: " + renameError.message());
    cleanup.Keep();

    if (const auto restore = TakeRestoreUserData()) {
        if (!ImportUserData(restore))
            AppLog::Error(kDatabaseManagerSender,
                          "APPDB: Error importing user data after data base recreation");
    }
}

int DatabaseManager::AppDbVersion() {
    const auto db = AppDataDb();
    if (db == nullptr)
        throw FException("The application database connection is missing");
    const platform::FolderItem file(db->DatabaseFile());
    if (!file.Exists())
        return 0;
    return GetSchemaVersion(file, DatabaseKeys::ApplicationKey());
}

void DatabaseManager::CheckAppSchema() {
    const int version = AppDbVersion();
    if (version >= kAppSchemaVersion)
        return;
    AppLog::Info(kDatabaseManagerSender, "Application database version " + std::to_string(version) +
                                             " requires update to " + std::to_string(kAppSchemaVersion));
    AppUpdate(version, kAppSchemaVersion);
    ValidateEncryption(platform::FolderItem(AppDataDb()->DatabaseFile()), DatabaseKeys::ApplicationKey());
}

void DatabaseManager::AppUpdate(int fromVersion, int toVersion) {
    const auto db = AppDataDb();
    if (db == nullptr)
        throw FException("The application database connection is missing");
    const platform::FolderItem dbFile(db->DatabaseFile());
    const std::string latest = std::to_string(kAppSchemaVersion);
    while (fromVersion < toVersion) {
        const std::string timer = "Updating Application DB from version " + std::to_string(fromVersion) +
                                  " to version " + std::to_string(fromVersion + 1);
        AppLog::StartTimer(timer);
        if (fromVersion == kAppSchemaVersion)
            Fail("Intermediate app version is at latest (v" + latest + "), update process should have ended",
                 "No Application Schema update path exists for version " + latest);
        if (fromVersion < 1 || fromVersion > kAppSchemaVersion)
            Fail("No AppUpdate case found for " + std::to_string(fromVersion) + " -> " +
                     std::to_string(toVersion),
                 "No Application Schema update path exists for " + std::to_string(fromVersion) + " -> " +
                     std::to_string(toVersion));
        AppDbBackup(dbFile, fromVersion);
        RunAppUpdateStep(dbFile, fromVersion);
        AppLog::LogTimer(timer, 0);
        ++fromVersion;
    }
}

void DatabaseManager::RunAppUpdateStep(const platform::FolderItem& dbFile, int fromVersion) {
    const std::string stepName =
        "AppUpdateV" + std::to_string(fromVersion) + "V" + std::to_string(fromVersion + 1);
    AppLog::Info(kDatabaseManagerSender, stepName);
    const std::string key = DatabaseKeys::ApplicationKey();
    if (fromVersion == 18) {
        // A change of key cannot run inside a transaction; the version is stored right after it.
        AppUpdateV18V19(dbFile);
        SetSchemaVersion(dbFile, key, 19);
        return;
    }
    // Files below version 19 are encrypted under the key itself, later ones under its derived key.
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), fromVersion < 19 ? key : EncodeMD5(key));
    if (!db.Connect())
        Fail("APPDB: Could not connect for " + stepName + ": " + db.ErrorMessage(),
             "Could not connect to the application database for " + stepName + ": " + db.ErrorMessage());
    // The step and its new version commit together or not at all.
    platform::SqlTransaction transaction(db);
    if (!transaction.Active())
        Fail("APPDB: Could not begin " + stepName + ": " + db.ErrorMessage(),
             "Could not begin " + stepName + ": " + db.ErrorMessage());
    RunStepOn(db, fromVersion);
    // The catalogue changed shape here: the next synchronisation fetches all of it again. Written
    // on the step's own connection, since the file is not yet under the key AppDataDb uses.
    if (fromVersion == 13 && !WriteReSyncDates(db))
        throw FException("Could not require a catalogue re-sync: " + db.ErrorMessage());
    const std::string version = std::to_string(fromVersion + 1);
    if (!db.SQLExecute("PRAGMA user_version = " + version + ";") || !transaction.Commit())
        Fail("APPDB: Could not store version " + version + ": " + db.ErrorMessage(),
             "Could not store application database version " + version + ": " + db.ErrorMessage());
}

void DatabaseManager::RunStepOn(platform::SQLiteDatabase& db, int fromVersion) {
    using Step = void (DatabaseManager::*)(platform::SQLiteDatabase&);
    static constexpr Step kSteps[] = {&DatabaseManager::AppUpdateV01V02, &DatabaseManager::AppUpdateV02V03,
                                      &DatabaseManager::AppUpdateV03V04, &DatabaseManager::AppUpdateV04V05,
                                      &DatabaseManager::AppUpdateV05V06, &DatabaseManager::AppUpdateV06V07,
                                      &DatabaseManager::AppUpdateV07V08, &DatabaseManager::AppUpdateV08V09,
                                      &DatabaseManager::AppUpdateV09V10, &DatabaseManager::AppUpdateV10V11,
                                      &DatabaseManager::AppUpdateV11V12, &DatabaseManager::AppUpdateV12V13,
                                      &DatabaseManager::AppUpdateV13V14, &DatabaseManager::AppUpdateV14V15,
                                      &DatabaseManager::AppUpdateV15V16, &DatabaseManager::AppUpdateV16V17,
                                      &DatabaseManager::AppUpdateV17V18, nullptr,
                                      &DatabaseManager::AppUpdateV19V20, &DatabaseManager::AppUpdateV20V21,
                                      &DatabaseManager::AppUpdateV21V22, &DatabaseManager::AppUpdateV22V23,
                                      &DatabaseManager::AppUpdateV23V24, &DatabaseManager::AppUpdateV24V25,
                                      &DatabaseManager::AppUpdateV25V26, &DatabaseManager::AppUpdateV26V27};
    (this->*kSteps[fromVersion - 1])(db);
}

std::string DatabaseManager::BackupFileName(const std::string& databaseFileName, const std::string& suffix) {
    std::string name = databaseFileName;
    if (const auto osa = name.find(".osa"); osa != std::string::npos)
        name.erase(osa, 4);
    return "Backup_" + name + suffix + ".osa";
}

void DatabaseManager::AppDbBackup(const platform::FolderItem& dbFile, int version) {
    const std::string backupName = BackupFileName(dbFile.Name(), "_v" + std::to_string(version));
    const auto target = AppDataFolder().Child(backupName);
    if (!target)
        throw FException("The backup of the application database has no valid file name");
    if (target->Exists())
        return;
    std::string error;
    if (!FileCopy::CopyThroughTemporary(dbFile.NativePath(), target->NativePath(), error,
                                        platform::FileAccess::OwnerOnly))
        Fail("APPDB: Could not back up the application database to " + backupName + ": " + error,
             "Could not back up the application database before updating it from version " +
                 std::to_string(version) + ": " + error);
}

int DatabaseManager::GetSchemaVersion(const platform::FolderItem& dbFile, const std::string& key) {
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), key);
    if (!DatabaseKeys::ConnectWithEitherForm(db, key)) {
        AppLog::DebugLine("Could not connect to the db and retrieve the schema version info: " +
                          db.ErrorMessage());
        throw FException("Could not connect to the db and retrieve the schema version info " +
                         db.ErrorMessage());
    }
    const auto rows = db.SQLSelect("PRAGMA user_version;");
    if (rows == nullptr || rows->AfterLastRow())
        return 0;
    return rows->IdxField(1)->IntegerValue();
}

void DatabaseManager::SetSchemaVersion(const platform::FolderItem& dbFile, const std::string& key,
                                       int version) {
    constexpr const char* kCannotSet = "Could not connect to the db and set the schema version info";
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), key);
    if (!DatabaseKeys::ConnectWithEitherForm(db, key)) {
        AppLog::DebugLine(kCannotSet);
        throw FException(kCannotSet);
    }
    // A version that was not stored must not pass for one that was.
    if (!db.SQLExecute("PRAGMA user_version = " + std::to_string(version) + ";"))
        Fail(std::string("APPDB: ") + kCannotSet + ": " + db.ErrorMessage(), kCannotSet);
}

void DatabaseManager::ValidateEncryption(const platform::FolderItem& dbFile, const std::string& key) {
    const std::string derived = EncodeMD5(key);
    {
        platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), derived);
        if (db.Connect())
            return;
    }
    bool repaired = false;
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), key);
    if (db.Connect()) {
        AppLog::Info(kDatabaseManagerSender, "Repairing Database");
        db.Close();
        platform::SqlStatus status;
        repaired = platform::ChangeDatabaseKey(*mConnections, dbFile.NativePath(), key, derived, status);
    }
    if (!repaired)
        AppLog::Error(kDatabaseManagerSender, "Automated Database Repair Failed");
}

bool DatabaseManager::VerifyTablesExist(const platform::FolderItem& dbFile, const std::string& key) {
    static const char* const kRequired[] = {"CanvasText", "ImageFrame",  "Page",
                                            "Project",    "ProjectItem", "ProjectItemData"};
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), key);
    SimpleLock::Hold hold(mProjDbLock);
    std::vector<std::string> tables;
    if (DatabaseKeys::ConnectWithEitherForm(db, key)) {
        auto rows = db.SQLSelect("SELECT name FROM sqlite_master WHERE type='table'");
        if (db.Error())
            AppLog::Error(kDatabaseManagerSender, "VerifyTableExistence(): " + db.ErrorMessage());
        if (rows == nullptr)
            return false;
        for (; !rows->AfterLastRow(); rows->MoveNext())
            tables.push_back(rows->IdxField(1)->StringValue());
    } else {
        AppLog::Error(kDatabaseManagerSender, "Could Not Connect to ProjectDb");
    }
    for (const char* required : kRequired) {
        bool found = false;
        for (const auto& table : tables)
            found = found || EqualsIgnoringCase(table, required);
        if (!found) {
            AppLog::Error(kDatabaseManagerSender,
                          "PROJDB: " + dbFile.Name() + " is not a project file: it has no table " + required);
            return false;
        }
    }
    return true;
}

void DatabaseManager::SQLExecute(platform::SQLiteDatabase& db, const std::string& sql,
                                 const std::string& description) {
    if (!db.SQLExecute(sql))
        Fail("PROJDB: " + description + " " + db.ErrorMessage(),
             "Error " + description + ": " + db.ErrorMessage());
    AppLog::Info(kDatabaseManagerSender, "PROJDB: " + description + " successful");
}

void DatabaseManager::Checked(platform::SQLiteDatabase& db, const std::string& sql,
                              const std::string& failureText, const std::string& exceptionText,
                              const std::string& successText) {
    if (!db.SQLExecute(sql))
        Fail(failureText + db.ErrorMessage(), exceptionText + db.ErrorMessage());
    AppLog::Info(kDatabaseManagerSender, successText);
}

void DatabaseManager::PopulateKeywordData(platform::SQLiteDatabase& db) {
    SQLExecute(db, BuiltInKeywords::Script(), "Add keyword data");
}

bool DatabaseManager::WriteReSyncDates(platform::SQLiteDatabase& db) {
    const std::string date = ReSyncDateText();
    for (const char* key : {"CompaniesLastUpdated", "PrintSizesLastUpdated"}) {
        if (!SettingsManager::WritePreferenceRow(*gRecords, db, key, Variant(date))) {
            AppLog::Error(kDatabaseManagerSender,
                          std::string("APPDB: Could not store ") + key + ": " + db.ErrorMessage());
            return false;
        }
    }
    return true;
}

void DatabaseManager::RequireReSync() {
    const auto db = AppDataDb();
    if (db == nullptr)
        throw FException("The application database connection is missing");
    SimpleLock::Hold hold(mAppDbLock);
    if (!db->Connect()) {
        AppLog::Error(kDatabaseManagerSender,
                      "APPDB: Could not connect to require a catalogue re-sync: " + db->ErrorMessage());
        return;
    }
    WriteReSyncDates(*db);
    db->Close();
}

namespace {

// The application database file, only when its folder and the file exist; nothing is created.
std::optional<platform::FolderItem> ExistingAppDatabaseFile() {
    const auto base = platform::SpecialFolders::ApplicationData();
    if (!Extensions::ChildPathExists(base, kAppDataPath))
        return std::nullopt;
    auto file = platform::FolderItem(base->NativePath() / kAppDataPath).Child(AppConfig::AppDatabaseName());
    if (!file || !file->Exists())
        return std::nullopt;
    return file;
}

} // namespace

bool DatabaseManager::ExportUserData(const std::optional<platform::FolderItem>& file) {
    try {
        const auto dbFile = ExistingAppDatabaseFile();
        if (!dbFile)
            return false;
        UserDataExporter exporter(mConnections, *dbFile, EncodeMD5(DatabaseKeys::ApplicationKey()),
                                  kAppSchemaVersion);
        exporter.DoExport(file);
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(std::string("Error exporting user data\n\n") + e.what());
        AppLog::Error(kDatabaseManagerSender, std::string("APPDB: Error exporting user data ") + e.what());
        return false;
    }
}

bool DatabaseManager::ImportUserData(const std::optional<platform::FolderItem>& file) {
    try {
        const auto dbFile = ExistingAppDatabaseFile();
        if (!dbFile)
            return false;
        UserDataImporter importer(mConnections, *dbFile, EncodeMD5(DatabaseKeys::ApplicationKey()),
                                  kAppSchemaVersion);
        importer.SetDatabaseLock(&mAppDbLock);
        importer.DoImport(file);
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(std::string("Error importing user data\n\n") + e.what());
        AppLog::Error(kDatabaseManagerSender, std::string("APPDB: Error importing user data ") + e.what());
        return false;
    }
}
