#pragma once
// Which database a stored object goes to, the named locks that guard the two databases, and the
// storage engine they are read and written through: the engine's face. An access is made with its
// engine and given to it (PersistenceManager::UseAccess), and whoever holds the engine reaches the
// databases through it (PersistenceManager::Access): the database manager's at start-up,
// FileDatabaseAccess in tests.
#include "core/threads/SimpleLock.h"
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

class PersistenceManager;
class PersistentObject;

class IDatabaseAccess {
public:
    virtual ~IDatabaseAccess() = default;

    // The one shared object of the application database (not connected); nullptr when missing.
    virtual std::shared_ptr<platform::SQLiteDatabase> AppDataDb() = 0;
    // A new, unconnected object for the current project's database on every call; nullptr (and a
    // log line) when no project is current or its file is missing.
    virtual std::shared_ptr<platform::SQLiteDatabase> ProjectDb() = 0;
    // A new, unconnected object for any project file, keyed as project files are. `readOnly` is
    // for reading a project other than the open one: it can never write to that file.
    virtual std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                         bool readOnly) = 0;
    // The open project's file, which ProjectDb opens; empty when no project is open.
    virtual std::filesystem::path ProjectDataFile() = 0;
    // Whether the open project's file was opened in this run and is no longer where it was: its
    // folder was moved, renamed or deleted meanwhile. Nothing is made in its place.
    virtual bool ProjectFileGone() { return false; }
    // The folder that holds the project files.
    virtual std::filesystem::path ProjectDataFolder() = 0;
    // Whether the object is the application database's (it is told apart by identity).
    virtual bool IsAppDataDb(const platform::SQLiteDatabase& database) = 0;
    virtual SimpleLock& AppDbLock() = 0;
    virtual SimpleLock& ProjDbLock() = 0;
    // Called before a transaction for the object begins, with no lock held: a new project
    // creates and opens its database here.
    virtual void PrepareDatabaseFor(PersistentObject& object) = 0;
    // Called before a direct write to the open project's file, with no lock held: raises the
    // reason when nothing may be written to the file now, as PrepareDatabaseFor does.
    virtual void PrepareProjectFileForWrite() {}
    // The storage engine the two databases are read and written through, which the access was
    // made with and is given to (PersistenceManager::UseAccess).
    virtual PersistenceManager& Records() = 0;
    // The pool the two databases' connections come from, which the access was made with and
    // holds: the engine's saves on other threads and its checks for open transactions reach the
    // same connections as the database objects handed out here.
    virtual const std::shared_ptr<platform::SqlConnectionPool>& Connections() = 0;
};

// Two database files with their keys.
class FileDatabaseAccess : public IDatabaseAccess {
public:
    // Stored through `records`, which outlives the access, on connections of `connections`.
    FileDatabaseAccess(PersistenceManager& records, std::shared_ptr<platform::SqlConnectionPool> connections,
                       std::filesystem::path appFile, std::string appKey);

    void SetProjectDatabase(std::filesystem::path file, std::string key);
    void SetProjectDataFolder(std::filesystem::path folder);

    std::shared_ptr<platform::SQLiteDatabase> AppDataDb() override;
    std::shared_ptr<platform::SQLiteDatabase> ProjectDb() override;
    std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                 bool readOnly) override;
    std::filesystem::path ProjectDataFile() override;
    std::filesystem::path ProjectDataFolder() override;
    bool IsAppDataDb(const platform::SQLiteDatabase& database) override;
    SimpleLock& AppDbLock() override { return mAppDbLock; }
    SimpleLock& ProjDbLock() override { return mProjDbLock; }
    void PrepareDatabaseFor(PersistentObject&) override {}
    PersistenceManager& Records() override { return mRecords; }
    const std::shared_ptr<platform::SqlConnectionPool>& Connections() override { return mConnections; }

private:
    PersistenceManager& mRecords;
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::mutex mMutex;
    std::shared_ptr<platform::SQLiteDatabase> mAppDb;
    std::filesystem::path mProjectFile;
    std::string mProjectKey;
    std::filesystem::path mProjectFolder;
    SimpleLock mAppDbLock{"AppDb"};
    SimpleLock mProjDbLock{"ProjectDb"};
};
