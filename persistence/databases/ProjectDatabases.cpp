// The project side of the database manager: the projects folder, the current project's file,
// creating, checking, migrating and cleaning project databases.
#include "core/config/AppConfig.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/Date.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/KeptOpenFile.h"
#include "platform/Thread.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"
#include "platform/db/SqlKeyChange.h"
#include "platform/db/SqlValue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kProjectDatabasesSender = "DatabaseManager";
// In the application data folder: the project files let go of cleanly (CleanCloseRecord).
constexpr const char* kClosedProjectsRecord = "ClosedProjects";

std::mutex gDescriberMutex;
ProjectDescriber gDescriber;

// Whether the connected file and its folder take a write: the file's version is written as it
// stands, in a transaction that is rolled back, which makes the journal beside the file as every
// save does. Only a refusal to write answers false; other failures are left to the open.
bool TakesWrites(platform::SQLiteDatabase& db, int version) {
    const bool written =
        db.SQLExecute("BEGIN IMMEDIATE") && db.SQLExecute("PRAGMA user_version = " + std::to_string(version));
    const int code = db.ErrorCode();
    const std::string message = db.ErrorMessage();
    if (db.InTransaction())
        db.SQLExecute("ROLLBACK");
    if (written)
        return true;
    AppLog::Error(kProjectDatabasesSender, "PROJDB: the write test failed: " + message);
    return code != platform::SqlResult::kReadOnly && code != platform::SqlResult::kCantOpen &&
           code != platform::SqlResult::kPerm;
}

// Less room than this left on a disk, once a whole copy of a project file would be on it, and
// the copy is not tried: less than this free is a full disk.
constexpr std::uintmax_t kRoomToSpare = 1024 * 1024;

// An amount of room as the photographer reads it: whole megabytes, rounded up.
std::string Megabytes(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

// The free room the disk of the file needs before `bytes` more are written to it: how much
// more than it has, 0 when it has enough (or when that cannot be told, and the write tells).
std::uintmax_t RoomMissing(const platform::FolderItem& file, std::uintmax_t bytes) {
    const auto space = file.AvailableSpace();
    const std::uintmax_t needed = bytes + kRoomToSpare;
    return space && *space < needed ? needed - *space : 0;
}

// "Backup_<name><suffix>.osd" beside the project file.
std::optional<platform::FolderItem> BackupOf(const platform::FolderItem& dbFile, const std::string& suffix) {
    const auto folder = dbFile.Parent();
    const std::filesystem::path path = dbFile.NativePath();
    return folder ? folder->Child("Backup_" + path.stem().string() + suffix + path.extension().string())
                  : std::nullopt;
}

std::string FullDiskWords(const platform::FolderItem& dbFile) {
    return Extensions::ReplaceFirst(DatabaseManager::kProjectDiskFull, "{0}", dbFile.NativePathText());
}

// The page size the file is written in; 0 when it does not connect.
int PageSizeOf(const std::shared_ptr<platform::SqlConnectionPool>& connections,
               const platform::FolderItem& dbFile) {
    platform::SQLiteDatabase db(connections, dbFile.NativePath(), "");
    return DatabaseKeys::ConnectWithEitherForm(db, DatabaseKeys::ProjectKey()) ? db.PageSize() : 0;
}

// Makes the indexes of ProjectSchema::IndexStatements the file lacks, and the image listing once its
// images have every column it lists, and drops its retired ones, inside the caller's transaction:
// the database's message for the first that cannot be made or dropped, empty when all are.
std::string AddParentIndexes(platform::SQLiteDatabase& db) {
    for (const auto& statement : ProjectSchema::IndexStatements())
        if (!db.SQLExecute(statement))
            return db.ErrorMessage();
    if (DirectSql::HasColumn(db, "Images", "Damage") && DirectSql::HasColumn(db, "Images", "FileKeywords") &&
        !db.SQLExecute(ProjectSchema::ImageListingStatement()))
        return db.ErrorMessage();
    for (const auto& name : ProjectSchema::RetiredIndexes())
        if (!db.SQLExecute("DROP INDEX IF EXISTS " + platform::QuoteSqlIdentifier(name)))
            return db.ErrorMessage();
    return {};
}

// What PRAGMA quick_check finds wrong with the connected database: empty when every page reads.
std::string PagesWrong(platform::SQLiteDatabase& db) {
    const auto verdict = db.SQLSelect("PRAGMA quick_check");
    const std::string found = verdict == nullptr        ? db.ErrorMessage()
                              : verdict->AfterLastRow() ? std::string("no answer")
                                                        : verdict->IdxField(1)->StringValue();
    return found == "ok" ? std::string() : found;
}

// Why the copy of a project file in large pages may not replace it: every page of it must read
// back, and it must be of the file's schema version and in the large pages. Empty when it may.
std::string CopyDiffers(const std::shared_ptr<platform::SqlConnectionPool>& connections,
                        const std::filesystem::path& copy, const std::string& key, int version) {
    platform::SQLiteDatabase check(connections, copy, key);
    if (!check.Connect())
        return check.ErrorMessage();
    if (const auto wrong = PagesWrong(check); !wrong.empty())
        return "the copy does not read back whole: " + wrong;
    const auto versionRows = check.SQLSelect("PRAGMA user_version;");
    if (versionRows == nullptr)
        return check.ErrorMessage();
    if (versionRows->AfterLastRow() || versionRows->IdxField(1)->IntegerValue() != version ||
        check.PageSize() != platform::kDatabasePageSize)
        return "the copy differs from the file";
    return {};
}

} // namespace

void DatabaseManager::SetProjectDescriber(ProjectDescriber describer) {
    std::lock_guard guard(gDescriberMutex);
    gDescriber = std::move(describer);
}

void DatabaseManager::PrepareProjectFor(PersistentObject& object) {
    ProjectDescriber describer;
    {
        std::lock_guard guard(gDescriberMutex);
        describer = gDescriber;
    }
    // The open project's file gone from its folder is not made again, empty, in its place: what
    // is written waits (PendingWrites) until it is back or the project is saved elsewhere.
    const auto open = ProjectDataFile();
    const auto project = describer ? describer(object) : std::nullopt;
    const bool ofOpenFile =
        object.ProjectDb() || (project && project->ProjectDbFile && open &&
                               project->ProjectDbFile->NativePath() == open->NativePath());
    if (ofOpenFile && ProjectFileGone())
        throw DatabaseFailure("PROJDB: the open project's file is no longer at " + open->NativePathText(),
                              platform::SqlResult::kCantOpen, open->NativePath());
    if (project && project->ProjectDbFile && !project->ProjectDbFile->Exists()) {
        CreateProjectDatabase(*project);
        LoadProjectDatabase(&*project);
    }
    if (!object.ProjectDb())
        return;
    const auto file = ProjectDataFile();
    if (!file || !file->Exists())
        return;
    ReleaseHeldProjectFile();
    // A file of an earlier release stays readable by it until the photographer has changed
    // something in it: the program's stamps of its opening and saving alone do not rewrite it.
    std::uint64_t atOpen = 0;
    {
        std::lock_guard guard(mProjectMutex);
        atOpen = mChangesAtOpen;
    }
    if (ChangesBesideProjectRecord(*file) > atOpen)
        EnlargeProjectPages(*file);
}

void DatabaseManager::ReleaseHeldProjectFile() {
    if (ProjectWritesHeld().empty())
        return;
    const auto file = ProjectDataFile();
    if (!file || !file->Exists())
        return;
    int version = 0;
    {
        std::lock_guard guard(mProjectMutex);
        version = mHeldVersion;
    }
    SimpleLock::Hold hold(mProjDbLock);
    if (!KeepEarlierReleaseCopy(*file, version))
        throw FException(ProjectWritesHeld());
    AppLog::Info(kProjectDatabasesSender, "PROJDB: " + file->Name() + " is backed up and written to again");
}

std::string DatabaseManager::ProjectWritesHeld() const {
    std::lock_guard guard(mProjectMutex);
    return mHeldFile && mProjectDataFile && mProjectDataFile->NativePath() == *mHeldFile ? mHeldReason
                                                                                         : std::string();
}

std::string DatabaseManager::DiskFullReason(const platform::FolderItem& dbFile) {
    const auto space = dbFile.AvailableSpace();
    if (!space || *space >= kRoomToSpare)
        return {};
    return Extensions::ReplaceFirst(kProjectDiskFull, "{0}", dbFile.NativePathText());
}

std::uint64_t DatabaseManager::ChangesBesideProjectRecord(const platform::FolderItem& dbFile) {
    std::uint64_t changes = 0;
    for (const auto& [table, rows] : platform::RowChangesOf(dbFile.NativePath()))
        if (!EqualsIgnoringCase(table, "Project"))
            changes += rows;
    return changes;
}

bool DatabaseManager::HasRoomToEnlarge(const platform::FolderItem& dbFile, std::uintmax_t length,
                                       bool backedUp) {
    // The whole file is written once more for the backup it lacks and once for the copy: on a disk
    // without room for them the file keeps its pages, and after a try that ran out of room no
    // save reads or copies the file again until a file's size more is free.
    const auto space = dbFile.AvailableSpace();
    std::lock_guard guard(mProjectMutex);
    const std::uintmax_t needed =
        std::max(length * (backedUp ? 1 : 2) + kRoomToSpare, mRoomToEnlarge.value_or(0));
    if (!space || *space >= needed)
        return true;
    if (!mRoomToEnlargeLogged)
        AppLog::Info(kProjectDatabasesSender, "PROJDB: " + dbFile.Name() +
                                                  " keeps its pages of 1 KB until its disk has " +
                                                  Megabytes(needed) + " free");
    mRoomToEnlargeLogged = true;
    return false;
}

void DatabaseManager::EnlargeProjectPages(const platform::FolderItem& dbFile) {
    const std::filesystem::path path = dbFile.NativePath();
    const std::string key = EncodeMD5(DatabaseKeys::ProjectKey());
    // Every save asks; the lock is taken only for a file that is to be rewritten.
    {
        platform::SQLiteDatabase db(mConnections, path, key);
        if (!db.Connect() || db.PageSize() >= platform::kDatabasePageSize)
            return;
    }
    SimpleLock::Hold hold(mProjDbLock);
    platform::SQLiteDatabase db(mConnections, path, key);
    // A transaction of this thread writes through a connection to the file as it is: the file is
    // not replaced under it.
    if (!db.Connect() || db.PageSize() >= platform::kDatabasePageSize || db.InTransaction())
        return;
    int version = 0;
    {
        const auto rows = db.SQLSelect("PRAGMA user_version;");
        if (rows == nullptr || rows->AfterLastRow())
            return;
        version = rows->IdxField(1)->IntegerValue();
    }
    const std::string suffix = "_v" + std::to_string(version) + "_1KB";
    const auto backup = BackupOf(dbFile, suffix);
    bool backedUp = backup && backup->Exists();
    {
        std::lock_guard guard(mProjectMutex);
        backedUp = backedUp || (mEarlierReleaseCopy && mProjectDataFile && *mProjectDataFile == dbFile &&
                                std::filesystem::exists(*mEarlierReleaseCopy));
    }
    const auto length = static_cast<std::uintmax_t>(dbFile.Length());
    if (!HasRoomToEnlarge(dbFile, length, backedUp))
        return;
    // Every page is read before a copy is written: a copy of a damaged file would fill the disk
    // with most of the file again before it met the damage, and say only that it did.
    if (const auto wrong = PagesWrong(db); !wrong.empty()) {
        AppLog::Error(kProjectDatabasesSender,
                      "PROJDB: " + dbFile.Name() + " keeps its pages of 1 KB: it is damaged: " + wrong);
        return;
    }
    db.Close();
    const auto outOfRoom = [&] {
        std::lock_guard guard(mProjectMutex);
        mRoomToEnlarge = dbFile.AvailableSpace().value_or(0) + length;
        mRoomToEnlargeLogged = false;
    };
    const std::string pages = std::to_string(platform::kDatabasePageSize);
    AppLog::Info(kProjectDatabasesSender,
                 "PROJDB: Writing " + dbFile.Name() + " in pages of " + pages + " bytes");
    if (!backedUp) {
        if (const auto error = ProjDbBackupAs(dbFile, suffix)) {
            if (FileCopy::IsDiskFull(error))
                outOfRoom();
            return; // logged; the file stays in use as it is
        }
    }
    FileCopy::TemporaryDatabaseFile copy(mConnections, path);
    mConnections->CloseDatabaseConnections(path);
    platform::SqlStatus status;
    std::string problem;
    bool full = false;
    if (!platform::CopyInPageSize(*mConnections, path, key, copy.Path(), platform::kDatabasePageSize,
                                  status)) {
        full = status.code == platform::SqlResult::kFull;
        problem = full ? FullDiskWords(dbFile) : status.message;
    } else {
        problem = CopyDiffers(mConnections, copy.Path(), key, version);
    }
    mConnections->CloseDatabaseConnections(copy.Path());
    std::error_code error;
    if (problem.empty()) {
        std::filesystem::permissions(copy.Path(), std::filesystem::status(path).permissions(), error);
        error.clear();
        // Replaces the file in one step: a reader finds the old file or the whole new one.
        std::filesystem::rename(copy.Path(), path, error);
        if (error)
            problem = error.message();
    }
    if (!problem.empty()) {
        if (full)
            outOfRoom();
        AppLog::Error(kProjectDatabasesSender,
                      "PROJDB: " + dbFile.Name() + " keeps its pages of 1 KB: " + problem);
        return;
    }
    copy.Keep();
    mConnections->CloseDatabaseConnections(path);
    // The copy is the open project's file from now on, the one its writes are checked against.
    if (const auto open = ProjectDataFile(); open && open->NativePath() == path)
        KeepOpenedFile(dbFile);
    AppLog::Info(kProjectDatabasesSender,
                 "PROJDB: " + dbFile.Name() + " is written in pages of " + pages + " bytes");
}

platform::FolderItem DatabaseManager::ProjectDataFolder() {
    {
        std::lock_guard guard(mProjectMutex);
        if (mProjectDataFolder)
            return *mProjectDataFolder;
    }
    const std::string path = SettingsHooks::GetPreference("ProjectsFolder");
    std::optional<platform::FolderItem> candidate;
    if (!path.empty() && Extensions::PathExists(path))
        candidate = platform::FolderItem(std::filesystem::path(path));
    else
        AppLog::DebugLine("Could not load user project folder from settings");
    platform::FolderItem folder = AppConfig::ProjectsFolder();
    if (candidate && candidate->IsFolder() && AppConfig::Environment() == AppConfig::kProduction) {
        folder = *candidate;
        AppLog::DebugLine("Project data folder located: " + folder.NativePathText());
    } else {
        SettingsHooks::SetPreference("ProjectsFolder", folder.NativePathText());
    }
    std::lock_guard guard(mProjectMutex);
    if (!mProjectDataFolder)
        mProjectDataFolder = folder;
    return *mProjectDataFolder;
}

void DatabaseManager::SetProjectDataFolder(platform::FolderItem folder) {
    std::lock_guard guard(mProjectMutex);
    mProjectDataFolder = std::move(folder);
}

std::optional<platform::FolderItem> DatabaseManager::ProjectDataFile() const {
    std::lock_guard guard(mProjectMutex);
    return mProjectDataFile;
}

void DatabaseManager::SetProjectDataFile(std::optional<platform::FolderItem> file) {
    std::lock_guard guard(mProjectMutex);
    // A file is held only while it is the open one.
    if (!file || file->NativePath() != mHeldFile)
        mHeldFile.reset();
    if (!file || !mProjectDataFile || file->NativePath() != mProjectDataFile->NativePath())
        mOpenedFile.reset();
    mProjectDataFile = std::move(file);
}

bool DatabaseManager::ProjectFileGone() const {
    std::lock_guard guard(mProjectMutex);
    // Not the name but the file: one put under its name since (another project's file copied
    // there) is as good as none, and takes nothing of this project.
    return mOpenedFile && mProjectDataFile && !mOpenedFile->IsAt(mProjectDataFile->NativePath());
}

void DatabaseManager::KeepOpenedFile(const platform::FolderItem& dbFile) {
    std::lock_guard guard(mProjectMutex);
    mOpenedFile = std::make_shared<platform::KeptOpenFile>(dbFile.NativePath());
}

void DatabaseManager::SaveProjectFileAs(const platform::FolderItem& to) {
    std::shared_ptr<platform::KeptOpenFile> opened;
    {
        std::lock_guard guard(mProjectMutex);
        opened = mOpenedFile;
    }
    if (!opened)
        throw FException("No project file is open to be saved as " + to.NativePathText());
    AppLog::Info(kProjectDatabasesSender,
                 std::string("PROJDB: ") +
                     (ProjectFileGone() ? "the project file is gone from its folder; " : "") +
                     "saving it as " + to.NativePathText());
    // Made whole and read back under a name of its own before it takes the one chosen, so that a
    // file there, which the photographer agreed to replace, is replaced whole or not at all.
    FileCopy::TemporaryDatabaseFile copy(mConnections, to.NativePath());
    {
        // No connection of the program works in the file while it is read.
        SimpleLock::Hold hold(mProjDbLock);
        std::string error;
        if (!FileCopy::CopyThroughTemporary(opened->ReadablePath(), copy.Path(), error,
                                            platform::FileAccess::OwnerOnly))
            throw FException("The project could not be written to " + to.NativePathText() + ": " + error);
    }
    const auto problem = ProjectFileProblem(platform::FolderItem(copy.Path()));
    mConnections->CloseDatabaseConnections(copy.Path());
    if (!problem.empty())
        throw FException("The project as it was last saved does not read back whole in " +
                         to.NativePathText() + ": " + problem);
    mConnections->CloseDatabaseConnections(to.NativePath());
    std::error_code renamed;
    std::filesystem::rename(copy.Path(), to.NativePath(), renamed);
    if (renamed)
        throw FException("The project could not be written to " + to.NativePathText() + ": " +
                         renamed.message());
    copy.Keep();
    const auto oldFile = ProjectDataFile();
    SetProjectDataFile(to);
    KeepOpenedFile(to);
    if (oldFile)
        mConnections->CloseDatabaseConnections(oldFile->NativePath());
    ClosedCleanly().Forget(to.NativePath());
}

std::shared_ptr<platform::SQLiteDatabase>
DatabaseManager::GetProjectDatabase(const platform::FolderItem& dbFile) {
    // Not connected: a caller connects once it holds the project database lock, so no open of
    // the file (whose key derivation holds it for reading) meets a write of another thread.
    auto db = std::make_shared<platform::SQLiteDatabase>(mConnections, dbFile.NativePath(), "");
    DatabaseKeys::KeyWithEitherForm(*db, DatabaseKeys::ProjectKey());
    {
        // A file held as it is takes no write, whichever way it would come.
        std::lock_guard guard(mProjectMutex);
        if (mHeldFile && *mHeldFile == dbFile.NativePath())
            db->SetReadOnly(true);
    }
    return db;
}

std::shared_ptr<platform::SQLiteDatabase> DatabaseManager::ProjectDb() {
    const auto file = ProjectDataFile();
    if (!file) {
        AppLog::Error(kProjectDatabasesSender,
                      "Project Database can't be loaded because no Project is selected.");
        return nullptr;
    }
    if (!file->Exists()) {
        AppLog::Error(kProjectDatabasesSender, "No Database file found for Project" + file->Name());
        return nullptr;
    }
    // A file put under the open project's name since it was opened is not read as the project's,
    // nor written to.
    if (ProjectFileGone()) {
        AppLog::Error(kProjectDatabasesSender,
                      "PROJDB: " + file->NativePathText() + " is not the project file that was opened");
        return nullptr;
    }
    return GetProjectDatabase(*file);
}

int DatabaseManager::ProjDbVersion() {
    const auto db = ProjectDb();
    if (db == nullptr)
        throw FException("No project database is open");
    const platform::FolderItem file(db->DatabaseFile());
    return file.Exists() ? GetSchemaVersion(file, DatabaseKeys::ProjectKey()) : 0;
}

void DatabaseManager::SetProjDbVersion(int version) {
    const auto db = ProjectDb();
    if (db == nullptr)
        throw FException("No project database is open");
    const platform::FolderItem file(db->DatabaseFile());
    if (file.Exists())
        SetSchemaVersion(file, DatabaseKeys::ProjectKey(), version);
}

void DatabaseManager::CreateProjectDatabase(const ProjectFileInfo& project) {
    AppLog::Info(kProjectDatabasesSender, "Create Project Database");
    if (!project.ProjectDbFile)
        throw FException("The project has no database file");
    const platform::FolderItem& dbFile = *project.ProjectDbFile;
    if (dbFile.Exists())
        return;

    // The file is made complete under a temporary name and renamed into place: a failure on the
    // way never leaves a half-made project file that a later load would take for the project.
    FileCopy::TemporaryDatabaseFile cleanup(mConnections, dbFile.NativePath());
    const auto& temporary = cleanup.Path();
    {
        platform::SQLiteDatabase db(mConnections, temporary, EncodeMD5(DatabaseKeys::ProjectKey()));
        db.SetNewFilePageSize(platform::kDatabasePageSize);
        if (!db.CreateDatabaseFile()) {
            if (!std::filesystem::exists(temporary)) {
                std::error_code missing;
                const auto folder = dbFile.NativePath().parent_path();
                const std::string why = std::filesystem::is_directory(folder, missing)
                                            ? db.ErrorMessage()
                                            : "the folder " + folder.string() + " is not there";
                Fail("PROJDB: Could not create the project database " + temporary.string() + ": " + why,
                     "Could not create the Orvix Studio Project Database: " + why);
            }
            AppLog::DebugLine("Could not connect to the project data db");
            throw FException("Could not connect to the project data db");
        }
        db.SQLExecute("PRAGMA user_version = " + std::to_string(ProjectSchema::kVersion) + ";");
        db.SQLExecute("PRAGMA foreign_keys = true;");
        platform::SqlTransaction transaction(db);
        if (!transaction.Active())
            Fail("PROJDB: Could not begin creating the project database " + db.ErrorMessage(),
                 "Could not create the Orvix Studio Project Database: " + db.ErrorMessage());
        for (const auto& table : ProjectSchema::Tables()) {
            if (!table.description.empty()) {
                SQLExecute(db, table.createStatement, table.description);
                continue;
            }
            Checked(db, table.createStatement, table.failureText, table.exceptionText, table.successText);
            if (table.name == "Project") {
                platform::DatabaseRecord record;
                record.Column("Id", project.Id.GuidString());
                record.Column("Name", project.Name);
                record.Column("Desc", project.Desc);
                if (project.Thumb != nullptr)
                    record.BlobColumn("Thumb", project.Thumb->Encode(platform::Picture::FileFormat::PNG, -1));
                else
                    record.NullColumn("Thumb");
                record.Column("CreateDate", Date::Now().SQLDateTimeUtc());
                record.Column("LastModified", Date::Now().SQLDateTimeUtc());
                record.Column("CreatedBy", "");
                if (!db.InsertRecord("Project", record))
                    Fail("PROJDB: Inserting Project Data " + db.ErrorMessage(),
                         "Error Inserting Project Data: " + db.ErrorMessage());
                AppLog::Info(kProjectDatabasesSender, "PROJDB: Created Initial Project Data");
            }
        }
        if (const auto error = AddParentIndexes(db); !error.empty())
            Fail("PROJDB: Error Adding Indexes " + error, "Error Adding Indexes " + error);
        if (!transaction.Commit())
            Fail("PROJDB: Could not write the project database " + db.ErrorMessage(),
                 "Could not create the Orvix Studio Project Database: " + db.ErrorMessage());
        // Enforcement belongs to the creating connection only; the kept connection is reused.
        db.SQLExecute("PRAGMA foreign_keys = false;");
    }
    mConnections->CloseDatabaseConnections(temporary);
    std::error_code renameError;
    // Fails rather than replaces when another file took the name meanwhile.
    std::filesystem::create_hard_link(temporary, dbFile.NativePath(), renameError);
    if (renameError)
        Fail("PROJDB: Could not put the project database in place: " + renameError.message(),
             "Could not create the Orvix Studio Project Database: " + renameError.message());
}

namespace {

// The page cache of the check's connection: the whole file up to a quarter of a gigabyte. The
// check reads every page, then matches each row of a table with its entries in the table's
// indexes; with the indexes and the pages read last held, the second part reads again only what
// a file larger than the cache holds beyond it, once, at the pace of the first (a file of a
// project of 200,000 photographs, read three times over with a small cache, is checked in four
// fifths of the time).
constexpr std::uint64_t kCheckCacheBytes = std::uint64_t{256} << 20;

std::uint64_t CheckCacheBytes(std::uint64_t size) {
    return std::min(size + (std::uint64_t{1} << 20), kCheckCacheBytes);
}

// What the check reads in all, as the thread's reads count it.
std::uint64_t CheckReads(std::uint64_t size) {
    const auto cache = CheckCacheBytes(size);
    return size + (size > cache ? size - cache : 0);
}

// The check of every page of the file on a thread of its own, with a connection of its own, while
// the window says so and shows how far the check has come: it takes about a second for every
// 10,000 photographs, and the window stood still meanwhile. How far it has come is what the
// thread's reads have returned of what the check reads in all (CheckReads), which they pass only
// by what they read before the check.
std::string CheckedAside(const std::shared_ptr<platform::SqlConnectionPool>& connections,
                         const platform::FolderItem& dbFile,
                         const DatabaseManager::WholeFileCheckWait& wait) {
    struct Check {
        std::atomic<int> thread{0};
        // What the thread had read when it ended; its own record goes with it.
        std::atomic<std::uint64_t> readAtEnd{0};
        std::atomic<bool> done{false};
        std::string verdict; // read once the thread has been joined
    };
    const auto check = std::make_shared<Check>();
    const auto path = dbFile.NativePath();
    std::error_code sizeError;
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(path, sizeError));
    platform::Thread checker("ProjectFileCheck");
    checker.Start([check, connections, path, size, key = DatabaseKeys::ProjectKey()](std::stop_token) {
        check->thread = platform::SystemThreadId();
        {
            platform::SQLiteDatabase db(connections, path, "");
            if (!DatabaseKeys::ConnectWithEitherForm(db, key)) {
                check->verdict = db.ErrorMessage();
            } else {
                db.SQLExecute("PRAGMA cache_size = -" + std::to_string(CheckCacheBytes(size) >> 10));
                const auto rows = db.SQLSelect("PRAGMA integrity_check");
                check->verdict = rows == nullptr        ? db.ErrorMessage()
                                 : rows->AfterLastRow() ? std::string("no answer")
                                                        : rows->IdxField(1)->StringValue();
            }
            db.Close();
        }
        check->readAtEnd = platform::BytesReadByThread(platform::SystemThreadId()).value_or(0);
        check->done = true;
    });
    wait(
        dbFile.Name(),
        [check, reads = static_cast<double>(CheckReads(size)), shown = std::make_shared<double>(0.0)] {
            const int thread = check->thread;
            const auto read = check->done   ? check->readAtEnd.load()
                              : thread != 0 ? platform::BytesReadByThread(thread).value_or(0)
                                            : 0;
            if (reads > 0)
                *shown = std::max(*shown, std::min(0.99, static_cast<double>(read) / reads));
            return *shown;
        },
        [check] { return check->done.load(); });
    checker.Join();
    // The thread's connection goes with it.
    connections->CloseDatabaseConnections(path);
    return check->verdict;
}

// Another program's write transaction keeps every reader out of the file.
bool Busy(const platform::SQLiteDatabase& db) {
    return db.Error() &&
           (db.ErrorCode() == platform::SqlResult::kBusy || db.ErrorCode() == platform::SqlResult::kLocked);
}

// Connects to the project file, with `integrity` also reading every page of it, waiting as the
// engine waits for a busy database while another program writes to it. Answers the integrity
// check's rows, when it was asked for and answered.
std::unique_ptr<platform::RecordSet> ConnectThroughOthersWrites(platform::SQLiteDatabase& db,
                                                                bool integrity) {
    std::unique_ptr<platform::RecordSet> check;
    for (int attempt = 1;; ++attempt) {
        // The schema sits on the first page, so a file cut short or damaged further on connects
        // and lists its tables; every page is read before anything of the file is trusted or
        // written, and every index is matched with its table: the database library, looking rows
        // up through an index that lacks one, reads outside its pages and takes the program down.
        // (Matching the indexes costs little beside deciphering the pages: 0.6 s either way for a
        // file of 10,000 photographs.)
        if (DatabaseKeys::ConnectWithEitherForm(db, DatabaseKeys::ProjectKey()) && integrity)
            check = db.SQLSelect("PRAGMA integrity_check");
        if (!Busy(db) || attempt == PersistenceManager::kAttempts)
            return check;
        db.Close();
        PersistenceManager::Pause();
    }
}

// Why a file the project key does not connect to is refused. Connecting reads the whole schema,
// which may lie on several pages; the key is told wrong only by the first page, so damage further
// on is not taken for a foreign key.
std::string UnconnectedProblem(platform::SqlConnectionPool& connections, const platform::FolderItem& dbFile,
                               const platform::SQLiteDatabase& db) {
    const std::string key = DatabaseKeys::ProjectKey();
    if (platform::KeyOpensFirstPage(connections, dbFile.NativePath(), DatabaseKeys::Derived(key)) ||
        platform::KeyOpensFirstPage(connections, dbFile.NativePath(), key)) {
        AppLog::Error(kProjectDatabasesSender,
                      "PROJDB: " + dbFile.Name() + " is damaged: " + db.ErrorMessage());
        return DatabaseManager::kProjectFileDamaged;
    }
    AppLog::Error(kProjectDatabasesSender, "Could Not Connect to ProjectDb");
    return DatabaseManager::kProjectFileUnreadable;
}

// What the file's schema lists: its version and its tables, or why it is refused.
struct ListedSchema {
    int Version = 0;
    std::vector<std::string> Tables;
    std::string Problem;
};

ListedSchema ListSchema(platform::SQLiteDatabase& db, const platform::FolderItem& dbFile) {
    auto rows = db.SQLSelect("SELECT type, name FROM sqlite_master");
    auto versionRows = db.SQLSelect("PRAGMA user_version;");
    if (rows == nullptr || versionRows == nullptr) {
        AppLog::Error(kProjectDatabasesSender, "VerifyTableExistence(): " + db.ErrorMessage());
        return {.Problem = DatabaseManager::kProjectFileUnreadable};
    }
    ListedSchema schema{.Version =
                            versionRows->AfterLastRow() ? 0 : versionRows->IdxField(1)->IntegerValue()};
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        const std::string type = rows->IdxField(1)->StringValue();
        // Our files have none: a trigger or view would run its own SQL whenever the program
        // writes or reads the file.
        if (EqualsIgnoringCase(type, "trigger") || EqualsIgnoringCase(type, "view")) {
            AppLog::Error(kProjectDatabasesSender, "PROJDB: The project file " + dbFile.Name() + " holds a " +
                                                       type + " and is not opened");
            return {.Problem = DatabaseManager::kProjectFileForeign};
        }
        if (EqualsIgnoringCase(type, "table"))
            schema.Tables.push_back(rows->IdxField(2)->StringValue());
    }
    return schema;
}

// Files of the first release have no CanvasText yet; their first migration step adds it. Foreign
// when one of the others is missing.
std::string FirstReleaseProblem(const std::vector<std::string>& tables) {
    for (const char* required : {"ImageFrame", "Page", "Project", "ProjectItem", "ProjectItemData"})
        if (std::none_of(tables.begin(), tables.end(),
                         [&](const std::string& table) { return EqualsIgnoringCase(table, required); }))
            return DatabaseManager::kProjectFileForeign;
    return {};
}

} // namespace

CleanCloseRecord DatabaseManager::ClosedCleanly() {
    return CleanCloseRecord(AppDataFolder().NativePath() / kClosedProjectsRecord);
}

bool DatabaseManager::NeedsWholeFileCheck(const platform::FolderItem& dbFile) {
    const auto state = ProjectFileState::Of(dbFile.NativePath());
    return !state || !ClosedCleanly().Vouches(*state);
}

void DatabaseManager::NoteClosed(const platform::FolderItem& dbFile) {
    // Connections kept open on the file write nothing more; they are let go of with it.
    mConnections->CloseDatabaseConnections(dbFile.NativePath());
    if (const auto state = ProjectFileState::Of(dbFile.NativePath()))
        ClosedCleanly().Note(*state);
}

void DatabaseManager::NoteProjectClosed() {
    SimpleLock::Hold hold(mProjDbLock);
    // Only the file the program had open is vouched for: one put under its name is another's.
    if (const auto file = ProjectDataFile(); file && !ProjectFileGone())
        NoteClosed(*file);
}

void DatabaseManager::PrepareKeysOf(const std::vector<platform::FolderItem>& files) {
    // The files still waiting are given up with the earlier thread, which ends with the key in
    // hand; its name is free again before the next thread takes it.
    mKeyPreparer.reset();
    if (files.empty())
        return;
    std::vector<std::filesystem::path> paths;
    for (const auto& file : files)
        paths.push_back(file.NativePath());
    // The key as a connection is first handed it (ConnectWithEitherForm).
    auto key = DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
    mKeyPreparer = std::make_unique<platform::Thread>("ProjectKeyPreparer");
    mKeyPreparer->Start(
        [connections = mConnections, paths = std::move(paths), key = std::move(key)](std::stop_token stop) {
            for (const auto& path : paths) {
                if (stop.stop_requested())
                    return;
                platform::PrepareKey(*connections, path, key);
            }
        });
}

std::string DatabaseManager::ProjectFileProblem(const platform::FolderItem& dbFile) {
    return ProjectFileProblem(dbFile, {});
}

std::string DatabaseManager::ProjectFileProblem(const platform::FolderItem& dbFile,
                                                const WholeFileCheckWait& wait) {
    mLastSoundFile.reset();
    // A connection kept from an earlier use of the file could answer from pages it holds in
    // memory; the check reads the file as it is now.
    mConnections->CloseDatabaseConnections(dbFile.NativePath());
    // A file as the program left it when it let go of it cleanly was sound then and has not
    // changed since: reading all of it again would only make the photographer wait.
    const bool closedCleanly = !NeedsWholeFileCheck(dbFile);
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), "");
    const auto check = ConnectThroughOthersWrites(db, !closedCleanly && !wait);
    // A file another program still writes to is refused as busy: it is neither unreadable nor
    // damaged, and it opens once the other program is done.
    if (Busy(db)) {
        AppLog::Error(kProjectDatabasesSender, "PROJDB: " + dbFile.Name() + " is busy: " + db.ErrorMessage());
        return kProjectFileBusy;
    }
    if (!db.IsConnected())
        return UnconnectedProblem(*mConnections, dbFile, db);
    const std::string verdict = closedCleanly           ? std::string("ok")
                                : wait                  ? CheckedAside(mConnections, dbFile, wait)
                                : check == nullptr      ? db.ErrorMessage()
                                : check->AfterLastRow() ? std::string("no answer")
                                                        : check->IdxField(1)->StringValue();
    if (verdict != "ok") {
        AppLog::Error(kProjectDatabasesSender, "PROJDB: " + dbFile.Name() + " is damaged: " + verdict);
        return kProjectFileDamaged;
    }
    const auto schema = ListSchema(db, dbFile);
    if (!schema.Problem.empty())
        return schema.Problem;
    if (schema.Version == 1)
        return FirstReleaseProblem(schema.Tables);
    // A project is written as it is worked on: a file or folder that takes no write is refused
    // now, with what to do, rather than failing at its first save.
    const bool writable = TakesWrites(db, schema.Version);
    db.Close();
    if (!writable) {
        AppLog::Error(kProjectDatabasesSender, "PROJDB: " + dbFile.Name() + " cannot be written to");
        return kProjectFileReadOnly;
    }
    if (!VerifyTablesExist(dbFile, DatabaseKeys::ProjectKey()))
        return kProjectFileForeign;
    mLastSoundFile = ProjectFileState::Of(dbFile.NativePath());
    return {};
}

void DatabaseManager::ProjDbBackup(const platform::FolderItem& dbFile, int version) {
    const std::string reason = "Could not back up the project database before updating it from version " +
                               std::to_string(version) + ": ";
    if (RoomMissing(dbFile, static_cast<std::uintmax_t>(dbFile.Length())) > 0)
        throw FException(reason + FullDiskWords(dbFile));
    if (const auto error = ProjDbBackupAs(dbFile, "_v" + std::to_string(version)))
        throw FException(reason + (FileCopy::IsDiskFull(error) ? FullDiskWords(dbFile) : error.message()));
}

std::error_code DatabaseManager::ProjDbBackupAs(const platform::FolderItem& dbFile,
                                                const std::string& suffix) {
    const auto target = BackupOf(dbFile, suffix);
    if (!target)
        throw FException("The backup of the project database has no valid file name");
    // An existing backup holds the file as it was before the first try: it is kept.
    if (target->Exists())
        return {};
    std::error_code error;
    mConnections->CloseDatabaseConnections(dbFile.NativePath());
    if (!FileCopy::CopyThroughTemporary(dbFile.NativePath(), target->NativePath(), error,
                                        platform::FileAccess::OwnerOnly))
        AppLog::Error(kProjectDatabasesSender, "PROJDB: Could not back up the project database to " +
                                                   target->Name() + ": " + error.message());
    return error;
}

bool DatabaseManager::KeepEarlierReleaseCopy(const platform::FolderItem& dbFile, int version) {
    const std::string suffix = "_v" + std::to_string(version) + "_1KB";
    const auto length = static_cast<std::uintmax_t>(dbFile.Length());
    // Tried only once the copy fits: a copy that runs out of room fills the disk for nothing.
    const std::uintmax_t missing = RoomMissing(dbFile, length);
    std::error_code error;
    if (missing == 0) {
        error = ProjDbBackupAs(dbFile, suffix);
        if (error && !FileCopy::IsDiskFull(error))
            throw FException("Could not back up the project database before writing to it: " +
                             error.message());
    }
    std::lock_guard guard(mProjectMutex);
    if (missing == 0 && !error) {
        mEarlierReleaseCopy = BackupOf(dbFile, suffix)->NativePath();
        mHeldFile.reset();
        mHeldReason.clear();
        return true;
    }
    AppLog::Error(kProjectDatabasesSender,
                  "PROJDB: Nothing is written to " + dbFile.Name() + ": its disk has no room for its backup");
    mHeldFile = dbFile.NativePath();
    mHeldVersion = version;
    mHeldReason =
        Extensions::ReplaceFirst(Extensions::ReplaceFirst(kEarlierReleaseCopyNeedsRoom, "{1}",
                                                          Megabytes(missing > 0 ? missing : length)),
                                 "{0}", dbFile.NativePathText());
    return false;
}

void DatabaseManager::MakeCurrent(const platform::FolderItem& dbFile,
                                  const std::optional<platform::FolderItem>& previous) {
    // The project let go of is done with: its last save ran before this load.
    if (previous && previous->NativePath() != dbFile.NativePath() && previous->Exists() && !ProjectFileGone())
        NoteClosed(*previous);
    // From here on the program writes to the file: until it lets go of it cleanly, its next open
    // reads every page of it.
    ClosedCleanly().Forget(dbFile.NativePath());
    SetProjectDataFile(dbFile);
    KeepOpenedFile(dbFile);
    // What a killed creation of this file left beside it; the working files of other files in
    // the folder may belong to writes under way.
    if (const auto folder = dbFile.Parent()) {
        if (const int swept = Extensions::SweepWorkingFiles(folder->NativePath(), dbFile.Name()); swept > 0)
            AppLog::Info(kProjectDatabasesSender,
                         "Deleted " + std::to_string(swept) + " unfinished files of " + dbFile.Name());
    }
    std::lock_guard guard(mProjectMutex);
    mHeldFile.reset();
    mHeldReason.clear();
    mEarlierReleaseCopy.reset();
    mRoomToEnlarge.reset();
    mRoomToEnlargeLogged = false;
}

void DatabaseManager::CleanUnlessDiskFull(const platform::FolderItem& dbFile) {
    try {
        CleanProjectDatabase(dbFile);
    } catch (const FException& failure) {
        // Rolled back whole: the rows it would remove stay till an open that finds room.
        if (DiskFullReason(dbFile).empty())
            throw;
        AppLog::Error(kProjectDatabasesSender,
                      "PROJDB: " + dbFile.Name() + " is not cleaned, its disk is full: " + failure.Message());
    }
}

void DatabaseManager::NoteChangesAtOpen(const platform::FolderItem& dbFile) {
    std::lock_guard guard(mProjectMutex);
    mChangesAtOpen = ChangesBesideProjectRecord(dbFile);
}

bool DatabaseManager::LoadProjectDatabase(const ProjectFileInfo* project) {
    SimpleLock::Hold hold(mProjDbLock);
    // A load that does not make a file current leaves none current, so later reads report that no
    // project is open instead of reaching the file of a project opened earlier.
    if (project == nullptr) {
        AppLog::Error(kProjectDatabasesSender, "No Project was loaded");
        SetProjectDataFile(std::nullopt);
        return false;
    }
    if (!project->ProjectDbFile || !project->ProjectDbFile->Exists()) {
        AppLog::Error(kProjectDatabasesSender, "No Database file found for Project" + project->Name);
        SetProjectDataFile(std::nullopt);
        return false;
    }
    const platform::FolderItem dbFile = *project->ProjectDbFile;
    const auto previous = ProjectDataFile();
    // A file passed just before, unchanged since, is not read through again.
    const auto now = ProjectFileState::Of(dbFile.NativePath());
    const bool checked = now && mLastSoundFile == now;
    if (!checked && !ProjectFileProblem(dbFile).empty()) {
        SetProjectDataFile(std::nullopt);
        return false;
    }
    MakeCurrent(dbFile, previous);
    const std::string key = DatabaseKeys::ProjectKey();
    const int version = GetSchemaVersion(dbFile, key);
    const std::string latest = std::to_string(kProjectSchemaVersion);
    const std::string loaded = "Project File Loaded: '" + project->Name + "'', schema Version: " + latest;
    if (version >= kProjectSchemaVersion) {
        AppLog::Info(kProjectDatabasesSender, "Project database schema up-to-date");
        // Pages of 1 KB: an earlier release's file, which it opens as long as this version has not
        // rewritten it. Kept as it is before the cleaning below or the open's stamp change it.
        if (const int pageSize = PageSizeOf(mConnections, dbFile); pageSize > 0 &&
                                                                   pageSize < platform::kDatabasePageSize &&
                                                                   !KeepEarlierReleaseCopy(dbFile, version)) {
            NoteChangesAtOpen(dbFile);
            AppLog::Info(kProjectDatabasesSender, loaded);
            return true;
        }
    } else {
        AppLog::Info(kProjectDatabasesSender, "Project database version " + std::to_string(version) +
                                                  " requires update to version" + latest);
        if (version >= 1) {
            ProjDbBackup(dbFile, version);
            std::lock_guard guard(mProjectMutex);
            mEarlierReleaseCopy = BackupOf(dbFile, "_v" + std::to_string(version))->NativePath();
        }
        ProjUpdate(dbFile, version, kProjectSchemaVersion);
    }
    ValidateEncryption(dbFile, key);
    CleanUnlessDiskFull(dbFile);
    NoteChangesAtOpen(dbFile);
    AppLog::Info(kProjectDatabasesSender, loaded);
    return true;
}

void DatabaseManager::ProjUpdate(const platform::FolderItem& dbFile, int fromVersion, int toVersion) {
    while (fromVersion < toVersion) {
        const std::string timer = "Updating Project DB from version " + std::to_string(fromVersion) +
                                  " to version " + std::to_string(fromVersion + 1);
        AppLog::StartTimer(timer);
        if (fromVersion == kProjectSchemaVersion)
            Fail("Intermediate project version is at latest (v" + std::to_string(fromVersion) +
                     "), update process should have ended",
                 "No Project Schema update path exists for version " + std::to_string(fromVersion));
        if (fromVersion < 1 || fromVersion > kProjectSchemaVersion)
            Fail("No ProjUpdate case found for " + std::to_string(fromVersion) + " -> " +
                     std::to_string(toVersion),
                 "No Project Schema update path exists for " + std::to_string(fromVersion) + " -> " +
                     std::to_string(toVersion));
        RunProjUpdateStep(dbFile, fromVersion);
        AppLog::LogTimer(timer, 0);
        platform::YieldToNextThread();
        ++fromVersion;
    }
}

void DatabaseManager::CleanProjectDatabase(const platform::FolderItem& dbFile) {
    const auto db = GetProjectDatabase(dbFile);
    if (!db->Connect())
        return;
    struct CloseOnExit {
        platform::SQLiteDatabase& db;
        ~CloseOnExit() { db.Close(); }
    } closer{*db};
    // NOT EXISTS rather than NOT IN: a NULL reference counts as pointing nowhere, where NOT IN
    // would answer NULL and keep the row whenever the other table has rows.
    struct Statement {
        const char* sql;
        const char* logText;
        const char* exceptionText;
    };
    static constexpr Statement kStatements[] = {
        {"DELETE FROM Page WHERE NOT EXISTS (SELECT 1 FROM ProjectItem WHERE ProjectItem.Id = "
         "Page.ProjectItem) "
         "AND NOT EXISTS (SELECT 1 FROM GalleryFrame WHERE GalleryFrame.Id = Page.GalleryFrameId);",
         "PROJDB: Error Cleaning Page Table", "Error Cleaning Page Table "},
        {"DELETE FROM DropZone WHERE NOT EXISTS (SELECT 1 FROM Page WHERE Page.Id = DropZone.PageId);",
         "PROJDB: Error Cleaning DropZone Table", "Error Cleaning DropZone Table "},
        {"DELETE FROM ImageFrame WHERE NOT EXISTS (SELECT 1 FROM DropZone WHERE DropZone.Id = "
         "ImageFrame.DropzoneId);",
         "PROJDB: Error Cleaning ImageFrame Table", "Error Cleaning ImageFrame Table "},
    };
    platform::SqlTransaction transaction(*db);
    if (!transaction.Active())
        Fail("PROJDB: Error Cleaning Page Table" + db->ErrorMessage(),
             "Error Cleaning Page Table " + db->ErrorMessage());
    // Files written before photographs were marked damaged get the column that holds the mark; a
    // program that does not know it reads the file as before.
    if (!DirectSql::HasColumn(*db, "Images", "Damage") &&
        !db->SQLExecute("ALTER TABLE Images ADD Damage TEXT"))
        Fail("PROJDB: Error Adding Damage to Images " + db->ErrorMessage(),
             "Error Adding Damage to Images " + db->ErrorMessage());
    if (const auto error = AddParentIndexes(*db); !error.empty())
        Fail("PROJDB: Error Adding Indexes " + error, "Error Adding Indexes " + error);
    for (const auto& statement : kStatements) {
        if (!db->SQLExecute(statement.sql))
            Fail(statement.logText + db->ErrorMessage(), statement.exceptionText + db->ErrorMessage());
    }
    if (!transaction.Commit())
        Fail("PROJDB: Error Cleaning ImageFrame Table" + db->ErrorMessage(),
             "Error Cleaning ImageFrame Table " + db->ErrorMessage());
}
