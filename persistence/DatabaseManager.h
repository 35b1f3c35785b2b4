#pragma once
// The one owner of the program's encrypted SQLite databases. The first Instance() call, from the
// application's open handler on the main thread, locates or creates the application data
// folder, creates the application database from the shipped seed when it is missing, and
// migrates an older one to the current schema, one backed-up step per version.
#include "core/threads/SimpleLock.h"
#include "platform/FolderItem.h"
#include "platform/db/SQLiteDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DatabaseManager {
public:
    inline static constexpr int kAppSchemaVersion = 26;

    // Gives (and forgets) the copy of a former application database whose user data are to be
    // imported into a newly made one; the application object registers it.
    using RestoreUserDataSource = std::function<std::optional<platform::FolderItem>()>;

    virtual ~DatabaseManager() = default;
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // Made on the first call, which also runs the schema check; raises what they raise. A
    // failed construction leaves no instance, so the next call tries again.
    static DatabaseManager& Instance();

    // The application database's connection object: configured with the file and the derived
    // key, never connected here. Every user enters AppDbLock, connects it, works, closes it and
    // leaves the lock. nullptr only on the read that creates the file.
    std::shared_ptr<platform::SQLiteDatabase> AppDataDb();
    void SetAppDataDb(std::shared_ptr<platform::SQLiteDatabase> db);
    // "OrvixSoftware/OrvixZudodadu/Data" under the user's application data folder.
    platform::FolderItem AppDataFolder();
    void SetAppDataFolder(platform::FolderItem folder);

    SimpleLock& AppDbLock() { return mAppDbLock; }
    SimpleLock& ProjDbLock() { return mProjDbLock; }
    // False on the run that created the application database.
    bool IsInitialized() const { return mIsInitialized; }

    // Brings the application database to kAppSchemaVersion.
    virtual void CheckAppSchema();
    // Migrates the application database one version at a time. Each step runs in a transaction
    // together with its new version, so a failed step leaves the file at its last good version.
    virtual void AppUpdate(int fromVersion, int toVersion);

    // "PRAGMA user_version" of a file, connecting with the key and then with its derived form.
    virtual int GetSchemaVersion(const platform::FolderItem& dbFile, const std::string& key);
    virtual void SetSchemaVersion(const platform::FolderItem& dbFile, const std::string& key, int version);
    // Converts a file that opens only under the key itself to the derived key. Raises nothing.
    virtual void ValidateEncryption(const platform::FolderItem& dbFile, const std::string& key);
    // Empties the three keyword tables and writes the built-in keyword set.
    virtual void PopulateKeywordData(platform::SQLiteDatabase& db);
    // Makes the next catalogue synchronisation fetch every lab and print size again.
    virtual void RequireReSync();
    // Imports a user-data backup into the application database.
    virtual bool ImportUserData(const std::optional<platform::FolderItem>& file);

    // The derived key of a key: its MD5 digest as 32 lower-case hexadecimal digits.
    static std::string EncodeMD5(std::string_view text);

    // "Backup_" + the database file's name with its first ".osa" removed + suffix + ".osa": the
    // name of a copy of the database in its own folder ("_v12" before a migration step,
    // "_Manual" when the user clears the database).
    static std::string BackupFileName(const std::string& databaseFileName, const std::string& suffix);

    static void SetRestoreUserDataSource(RestoreUserDataSource source);

    // Tests: how the next Instance() makes the manager (nullptr: a plain DatabaseManager), and
    // forgetting the instance.
    static void SetFactoryForTesting(std::function<std::unique_ptr<DatabaseManager>()> factory);
    static void ResetForTesting();

protected:
    DatabaseManager();

    // The construction steps that may call overridable operations.
    void Initialize();

    // Whether a project file opens and has its core tables. Holds ProjDbLock while it works.
    bool VerifyTablesExist(const platform::FolderItem& dbFile, const std::string& key);
    // Runs one statement, logging "PROJDB: " + description and raising FException on failure.
    void SQLExecute(platform::SQLiteDatabase& db, const std::string& sql, const std::string& description);
    // Copies the file to "Backup_<name>_v<version>.osa" before a migration step. An existing
    // backup of that name is kept: it holds the file as it was before the first try of the step.
    void AppDbBackup(const platform::FolderItem& dbFile, int version);
    void CopyAppDatabase();

    // The migration steps. Each but the change of key receives an open connection inside the
    // step's transaction, keyed as the file is at that version.
    virtual void AppUpdateV01V02(platform::SQLiteDatabase& db);
    virtual void AppUpdateV02V03(platform::SQLiteDatabase& db);
    virtual void AppUpdateV03V04(platform::SQLiteDatabase& db);
    virtual void AppUpdateV04V05(platform::SQLiteDatabase& db);
    virtual void AppUpdateV05V06(platform::SQLiteDatabase& db);
    virtual void AppUpdateV06V07(platform::SQLiteDatabase& db);
    virtual void AppUpdateV07V08(platform::SQLiteDatabase& db);
    virtual void AppUpdateV08V09(platform::SQLiteDatabase& db);
    virtual void AppUpdateV09V10(platform::SQLiteDatabase& db);
    virtual void AppUpdateV10V11(platform::SQLiteDatabase& db);
    virtual void AppUpdateV11V12(platform::SQLiteDatabase& db);
    virtual void AppUpdateV12V13(platform::SQLiteDatabase& db);
    virtual void AppUpdateV13V14(platform::SQLiteDatabase& db);
    virtual void AppUpdateV14V15(platform::SQLiteDatabase& db);
    virtual void AppUpdateV15V16(platform::SQLiteDatabase& db);
    virtual void AppUpdateV16V17(platform::SQLiteDatabase& db);
    virtual void AppUpdateV17V18(platform::SQLiteDatabase& db);
    // Re-encrypts the whole file under the derived key; runs outside any transaction.
    virtual void AppUpdateV18V19(const platform::FolderItem& dbFile);
    virtual void AppUpdateV19V20(platform::SQLiteDatabase& db);
    virtual void AppUpdateV20V21(platform::SQLiteDatabase& db);
    virtual void AppUpdateV21V22(platform::SQLiteDatabase& db);
    virtual void AppUpdateV22V23(platform::SQLiteDatabase& db);
    virtual void AppUpdateV23V24(platform::SQLiteDatabase& db);
    virtual void AppUpdateV24V25(platform::SQLiteDatabase& db);
    virtual void AppUpdateV25V26(platform::SQLiteDatabase& db);

private:
    int AppDbVersion();
    void RunAppUpdateStep(const platform::FolderItem& dbFile, int fromVersion);
    void RunStepOn(platform::SQLiteDatabase& db, int fromVersion);
    // The two re-sync preferences, written on a connection the caller holds.
    bool WriteReSyncDates(platform::SQLiteDatabase& db);
    // A statement whose failure is logged as `failureText` + message and raised as
    // `exceptionText` + message; success logs `successText`.
    void Checked(platform::SQLiteDatabase& db, const std::string& sql, const std::string& failureText,
                 const std::string& exceptionText, const std::string& successText);
    [[noreturn]] void Fail(const std::string& logText, const std::string& exceptionText);

    SimpleLock mAppDbLock{"AppDb"};
    SimpleLock mProjDbLock{"ProjectDb"};
    bool mIsInitialized = false;
    std::shared_ptr<platform::SQLiteDatabase> mAppDataDb;
    std::optional<platform::FolderItem> mAppDataFolder;
};
