#pragma once
// The one owner of the program's encrypted SQLite databases. The first Instance() call, from the
// application's open handler on the main thread, locates or creates the application data
// folder, creates the application database from the shipped seed when it is missing, and
// migrates an older one to the current schema, one backed-up step per version.
#include "core/threads/SimpleLock.h"
#include "persistence/databases/CleanCloseRecord.h"
#include "persistence/databases/ProjectFileInfo.h"
#include "platform/FolderItem.h"
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
class KeptOpenFile;
class Thread;
} // namespace platform

class PersistenceManager;

class DatabaseManager {
public:
    inline static constexpr int kAppSchemaVersion = 27;
    inline static constexpr int kProjectSchemaVersion = 30;
    // Why a project file is refused (ProjectFileProblem).
    inline static constexpr const char* kProjectFileUnreadable =
        "It cannot be read with this installation's project key, or it is not a database.";
    inline static constexpr const char* kProjectFileDamaged =
        "The file is damaged: part of it cannot be read. Open a backup copy of the project instead.";
    inline static constexpr const char* kProjectFileForeign = "It is not a project file of Orvix Vuzedido.";
    inline static constexpr const char* kProjectFileBusy =
        "Another program is writing to it. Try again once that program has finished with the file.";
    inline static constexpr const char* kProjectFileReadOnly =
        "The file or its folder cannot be written to, and a project is saved into its file as you work. "
        "Copy the project file into a folder you can write to, or make the file and its folder "
        "writable, then open it again.";
    // Why the open project cannot be saved. "{0}" the project file's path.
    inline static constexpr const char* kProjectDiskFull =
        "The disk that holds the project file {0} is full. Free some space on it: until then, nothing "
        "you change in the project can be saved.";
    // "{0}" the project file's path, "{1}" how much room its copy needs, as "12 MB".
    inline static constexpr const char* kEarlierReleaseCopyNeedsRoom =
        "The disk that holds the project file {0} is full. The file was written by an earlier version "
        "of Orvix Vuzedido: before this version saves anything into it, a copy of the file as it is now "
        "is kept beside it, so that the earlier version can still open your project. Free at least {1} "
        "on that disk: until then, nothing you change in the project can be saved.";

    // Gives (and forgets) the copy of a former application database whose user data are to be
    // imported into a newly made one; the application object registers it.
    using RestoreUserDataSource = std::function<std::optional<platform::FolderItem>()>;

    virtual ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // Made on the first call, which also runs the schema check; raises what they raise. A
    // failed construction leaves no instance, so the next call tries again. Registered as the
    // database access (IDatabaseAccess) with the storage engine UseEngine named; FException when
    // none was named.
    static DatabaseManager& Instance();
    // The storage engine the application made, which the databases are read and written through
    // (`records` outlives the manager), and the pool the manager's connections and keys come from,
    // which each instance holds; named before the manager is first made.
    static void UseEngine(PersistenceManager& records,
                          std::shared_ptr<platform::SqlConnectionPool> connections);
    // The shipped seed's path when this is a first start (the user has no application database
    // yet) and the running user cannot read the seed the database is made from: another user's
    // installation, or one whose files lost their permissions. Nothing otherwise. Reads no file.
    static std::optional<std::string> UnreadableSeedForFirstStart();

    // The application database's connection object: configured with the file and the derived
    // key, never connected here. Every user enters AppDbLock, connects it, works, closes it and
    // leaves the lock. nullptr only on the read that creates the file.
    std::shared_ptr<platform::SQLiteDatabase> AppDataDb();
    // The pool the manager's database objects take their connections from.
    const std::shared_ptr<platform::SqlConnectionPool>& Connections() const { return mConnections; }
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
    // Writes the user's own data into a user-data backup (nullopt: the user chooses the file).
    // False after a failure, which is shown and logged; True also when the user cancels.
    virtual bool ExportUserData(const std::optional<platform::FolderItem>& file);
    // Merges a user-data backup into the application database (nullopt: the user chooses it).
    virtual bool ImportUserData(const std::optional<platform::FolderItem>& file);

    // The projects folder: the preference "ProjectsFolder" when it names an existing folder in
    // production, otherwise the environment's default folder, which the preference then names.
    platform::FolderItem ProjectDataFolder();
    void SetProjectDataFolder(platform::FolderItem folder);
    // The open project's database file; nullopt while no project is open.
    std::optional<platform::FolderItem> ProjectDataFile() const;
    void SetProjectDataFile(std::optional<platform::FolderItem> file);
    // Whether the open project's file, opened or made in this run, is no longer where it was: its
    // folder was moved, renamed or deleted while the project was open, or another file (another
    // project's, copied there) took its name: the path no longer holds the very file opened
    // (device and inode). Nothing is then made in its place (PrepareProjectFor raises), and the
    // file under its name is neither read nor written as the project's (ProjectDb answers none).
    bool ProjectFileGone() const;
    // The open project's file as it was last written, wherever it is now (gone from its folder,
    // ProjectFileGone, or held by another program), written to `to` (replacing a file there):
    // through a temporary file, read back whole, and then the open project's file. Raises
    // FException with the reason, `to` then as it was.
    void SaveProjectFileAs(const platform::FolderItem& to);
    // A new, unconnected connection object on the file, keyed with both forms of the project key:
    // connecting (inside ProjDbLock) keeps the one that opens it.
    virtual std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const platform::FolderItem& dbFile);
    // A new connection object for the open project's file on every call; nullptr (logged) when
    // no project is open or its file is missing or gone (ProjectFileGone). Users enter ProjDbLock
    // around their work.
    std::shared_ptr<platform::SQLiteDatabase> ProjectDb();
    // The schema version of the open project's file; raises FException without one.
    int ProjDbVersion();
    void SetProjDbVersion(int version);

    // Creates a new project's database file (schema 29, one Project row), complete under a
    // temporary name before it takes the file's name. An existing file is never touched.
    virtual void CreateProjectDatabase(const ProjectFileInfo& project);
    // Why a project file may not be opened, in words for the photographer; empty when it may: it
    // connects under the project key, every page of it reads well, it holds no triggers or views
    // and it has the core tables of its version. Every page is read unless the file is as the
    // program left it when it let go of it cleanly (NoteProjectClosed). Logs the details; writes
    // nothing to the file.
    std::string ProjectFileProblem(const platform::FolderItem& dbFile);
    // What the window shows while every page of a project file is read, on the main thread: the
    // file's name, how much of it has been read (0 to 1, rising), and whether the check has ended;
    // it returns once `done` answers true, turning the event loop meanwhile.
    using WholeFileCheckWait =
        std::function<void(const std::string& fileName, const std::function<double()>& progress,
                           const std::function<bool()>& done)>;
    // The same; a check of every page runs on a thread of its own while `wait` shows it (called
    // only when that check runs). Main thread, holding no database lock.
    std::string ProjectFileProblem(const platform::FolderItem& dbFile, const WholeFileCheckWait& wait);
    // Whether ProjectFileProblem reads every page of the file: it is not as the program left it
    // when it let go of it cleanly (a run that ended without letting go, a file changed since).
    bool NeedsWholeFileCheck(const platform::FolderItem& dbFile);
    // Derives the project key of each file, in the order given, on a thread of its own, so that
    // opening one of them does not wait for its key (the dashboard's recent projects): the key is
    // derived from tens of thousands of hash rounds for every file, once in the run. A new call
    // takes the place of the files still waiting. Kept in memory only.
    void PrepareKeysOf(const std::vector<platform::FolderItem>& files);
    // Checks the project's file, makes it the current one, migrates it to the current schema,
    // brings it to the derived key and removes orphaned rows. A file of an earlier release (an
    // older schema, or pages of 1 KB) is first copied byte for byte beside it, before anything
    // writes to it: "Backup_<name>_v<version>.osd" before a migration, else
    // "Backup_<name>_v<version>_1KB.osd". When the disk has no room for that copy, a file of the
    // current schema opens as it is and is held so (ProjectWritesHeld) until there is room; a
    // file to migrate raises, untouched. The file current before, when another, is noted as let
    // go of cleanly; the loaded one is no longer, before anything writes to it. False for no
    // project, a missing file or a file ProjectFileProblem refuses, which is left untouched and
    // leaves no file current; raises what migration and cleaning raise, but for a cleaning that a
    // full disk refused, which is logged and left for the next open.
    virtual bool LoadProjectDatabase(const ProjectFileInfo* project);
    // Why nothing may be written to the open project's file now, in words for the photographer;
    // empty when it may. While a reason stands, every connection made on the file is read-only,
    // and a save of a stored object raises it (after trying once more to keep the copy its open
    // could not, when its disk has room for it now).
    std::string ProjectWritesHeld() const;
    // The photographer's words for a failed write to a project file when the disk that holds it
    // is full (kProjectDiskFull); empty when it is not.
    static std::string DiskFullReason(const platform::FolderItem& dbFile);
    // Notes the open project's file as let go of cleanly, as it is now, so that its next open
    // need not read every page of it. Called once nothing more will write to it (the program
    // quits after its last save). A write after this changes the file's state, and a file so
    // changed is checked whole again.
    void NoteProjectClosed();
    // Migrates a project file one version at a time; each step commits together with its new
    // version, so a failed step leaves the file at its last good version.
    virtual void ProjUpdate(const platform::FolderItem& dbFile, int fromVersion, int toVersion);
    // Deletes pages that belong to nothing, then drop zones without a page and image frames
    // without a drop zone, all in one transaction.
    virtual void CleanProjectDatabase(const platform::FolderItem& dbFile);

    // The project model tells the persistence engine which stored objects are projects, so
    // that a new project gets its file before its first transaction. nullptr: none.
    static void SetProjectDescriber(ProjectDescriber describer);
    // Creates and opens a project's file when the engine is about to save it for the first time;
    // raises ProjectWritesHeld's reason for a save into a file held as it is; brings the open
    // project's file to the current page size before a save of its objects once the program has
    // changed a row of it other than the project record's since it opened it (the stamps of its
    // opening and saving alone leave a file of an earlier release readable by that release).
    void PrepareProjectFor(PersistentObject& object);
    // A file held as it is (ProjectWritesHeld) is backed up and let go of once there is room;
    // raises the hold's reason while there is not.
    void ReleaseHeldProjectFile();
    // A project file of 1 KB pages, as earlier releases wrote them, is copied whole into pages
    // of the current size (platform::kDatabasePageSize) after a backup of it is kept (the copy its
    // open kept, else one made now), and the copy takes its place once it reads back whole; until
    // then the file stays as it was. Any failure leaves the file as it was, in use as before, and
    // is logged. Nothing happens while this thread has a transaction open on the file, to a file
    // already in the current size, or while the file's disk has too little room for the copies;
    // after a try that ran out of room, until a file's size more than then is free.
    void EnlargeProjectPages(const platform::FolderItem& dbFile);
    // Whether the disk of `dbFile` (`length` bytes) has room for its copy in large pages, and for
    // its backup unless it is `backedUp`; logged once when it has not.
    bool HasRoomToEnlarge(const platform::FolderItem& dbFile, std::uintmax_t length, bool backedUp);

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
    virtual void AppUpdateV26V27(platform::SQLiteDatabase& db);

    // The project migration steps, each on an open connection inside the step's transaction,
    // keyed as the file is at that version; the change of key works on the file itself.
    virtual void ProjUpdateV1V2(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV2V3(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV3V4(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV4V5(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV5V6(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV6V7(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV7V8(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV8V9(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV9V10(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV10V11(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV11V12(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV12V13(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV13V14(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV14V15(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV15V16(const platform::FolderItem& dbFile);
    virtual void ProjUpdateV16V17(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV17V18(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV18V19(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV19V20(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV20V21(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV21V22(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV22V23(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV23V24(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV24V25(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV25V26(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV26V27(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV27V28(platform::SQLiteDatabase& db);
    // Moves the images' thumbnail and proxy after their other columns.
    virtual void ProjUpdateV28V29(platform::SQLiteDatabase& db);
    virtual void ProjUpdateV29V30(platform::SQLiteDatabase& db);

private:
    void RunProjUpdateStep(const platform::FolderItem& dbFile, int fromVersion);
    void RunProjStepOn(platform::SQLiteDatabase& db, int fromVersion);
    // Keeps a copy of a project file as it was before its migration from `version`.
    void ProjDbBackup(const platform::FolderItem& dbFile, int version);
    // Keeps a copy of a project file, named with `suffix` (BackupFileName), unless one is kept:
    // the copy, or the failure (logged), as the system gave it.
    std::error_code ProjDbBackupAs(const platform::FolderItem& dbFile, const std::string& suffix);
    // Keeps the open file of 1 KB pages at schema `version` as it is, before anything writes to
    // it, and lets go of a hold on it; false, with the file held as it is, when its disk has no
    // room for the copy. Raises for any other failure. The caller holds ProjDbLock.
    bool KeepEarlierReleaseCopy(const platform::FolderItem& dbFile, int version);
    // Rows of the file that the program has changed, other than the project record's.
    static std::uint64_t ChangesBesideProjectRecord(const platform::FolderItem& dbFile);
    // The steps of LoadProjectDatabase, which holds ProjDbLock: the file made the current one
    // (the previous one noted as closed, the leftovers of a killed creation swept, no hold or
    // enlargement noted for it yet); cleaned, unless its disk is full; its changes at the open
    // noted.
    void MakeCurrent(const platform::FolderItem& dbFile, const std::optional<platform::FolderItem>& previous);
    void CleanUnlessDiskFull(const platform::FolderItem& dbFile);
    void NoteChangesAtOpen(const platform::FolderItem& dbFile);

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
    // The record of project files let go of cleanly, in the application data folder.
    CleanCloseRecord ClosedCleanly();
    // Notes the file as let go of cleanly; the caller holds ProjDbLock.
    void NoteClosed(const platform::FolderItem& dbFile);

    // The file now at `dbFile`'s path becomes the one the open project's writes are checked
    // against (ProjectFileGone): the file just opened, or one the program itself put in its place.
    void KeepOpenedFile(const platform::FolderItem& dbFile);

    // The file ProjectFileProblem last passed, as it was then: opening a project checks the file
    // before the open project is let go and loads it right after, and reading every page of a
    // large project twice would double the wait.
    std::optional<ProjectFileState> mLastSoundFile;
    bool mIsInitialized = false;
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::shared_ptr<platform::SQLiteDatabase> mAppDataDb;
    std::optional<platform::FolderItem> mAppDataFolder;
    mutable std::mutex mProjectMutex; // the members below are read from any thread
    std::optional<platform::FolderItem> mProjectDataFile;
    std::optional<platform::FolderItem> mProjectDataFolder;
    // The file held as it is, why (ProjectWritesHeld), and its schema version, which names the
    // copy it needs first.
    std::optional<std::filesystem::path> mHeldFile;
    std::string mHeldReason;
    int mHeldVersion = 0;
    // The copy the open of the current file kept of it as its earlier release left it.
    std::optional<std::filesystem::path> mEarlierReleaseCopy;
    // The current file as it was opened, kept open so that the project can still be saved
    // elsewhere once its folder has been moved away.
    std::shared_ptr<platform::KeptOpenFile> mOpenedFile;
    // ChangesBesideProjectRecord of the current file once its open had done its own writes.
    std::uint64_t mChangesAtOpen = 0;
    // The free bytes a file's disk must have before its pages are enlarged again, after a try
    // that ran out of room; and whether the wait has been logged.
    std::optional<std::uintmax_t> mRoomToEnlarge;
    bool mRoomToEnlargeLogged = false;
    // Derives the keys PrepareKeysOf was given.
    std::unique_ptr<platform::Thread> mKeyPreparer;
};
