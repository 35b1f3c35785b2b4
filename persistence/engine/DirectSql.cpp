#include "persistence/engine/DirectSql.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/TextCompare.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace DirectSql {

std::vector<std::string> ColumnNames(platform::SQLiteDatabase& db, const std::string& table) {
    std::vector<std::string> columns;
    auto rows = db.SQLSelect("PRAGMA table_info(" + platform::QuoteSqlIdentifier(table) + ")");
    for (; rows != nullptr && !rows->AfterLastRow(); rows->MoveNext())
        columns.push_back(rows->Field("name")->StringValue());
    return columns;
}

bool HasColumn(platform::SQLiteDatabase& db, const std::string& table, const std::string& column) {
    const auto columns = ColumnNames(db, table);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const std::string& name) { return EqualsIgnoringCase(name, column); });
}

bool RunOnDatabase(PersistenceManager& engine, bool projectDb, std::string_view sender,
                   std::string_view connectMessage, const Work& work) {
    const std::string from(sender);
    std::shared_ptr<platform::SQLiteDatabase> db;
    SimpleLock* lock = nullptr;
    try {
        IDatabaseAccess& access = engine.Access();
        db = projectDb ? access.ProjectDb() : access.AppDataDb();
        lock = projectDb ? &access.ProjDbLock() : &access.AppDbLock();
    } catch (const std::exception& error) {
        AppLog::Error(from, std::string(connectMessage) + ": " + error.what());
        return false;
    }
    if (db == nullptr) {
        AppLog::Error(from, std::string(connectMessage));
        return false;
    }
    SimpleLock::Hold hold(*lock);
    if (!db->Connect()) {
        AppLog::Error(from, std::string(connectMessage));
        return false;
    }
    bool done = true;
    try {
        work(*db);
    } catch (const std::exception& error) {
        AppLog::Error(from, error.what());
        done = false;
    }
    db->Close();
    return done;
}

namespace {

constexpr const char* kNoDatabaseToWrite = "Could not connect to project database";
constexpr const char* kUpdateFailed = "Not saved: ";

// Runs the statements all or none: a savepoint of the transaction this thread has open on the
// file, else a transaction of their own. Raises DatabaseFailure when the file refuses one.
void RunAtomically(PersistenceManager& engine, const std::shared_ptr<platform::SQLiteDatabase>& db,
                   const Statements& statements) {
    {
        auto& access = engine.Access();
        SimpleLock::Hold hold(access.IsAppDataDb(*db) ? access.AppDbLock() : access.ProjDbLock());
        if (!db->Connect())
            throw DatabaseFailure(std::string(kNoDatabaseToWrite) + ": " + db->ErrorMessage(), *db);
        if (db->InTransaction()) {
            const bool started = db->SQLExecute("SAVEPOINT DirectWrite");
            if (started && statements(*db) && db->SQLExecute("RELEASE DirectWrite"))
                return;
            const DatabaseFailure failure(db->ErrorMessage(), *db);
            if (started) {
                db->SQLExecute("ROLLBACK TO DirectWrite");
                db->SQLExecute("RELEASE DirectWrite");
            }
            throw failure;
        }
        db->Close();
    }
    DatabaseTransaction transaction(engine, db);
    if (!statements(transaction.Database()))
        throw DatabaseFailure(transaction.Database().ErrorMessage(), transaction.Database());
    transaction.Commit();
}

} // namespace

WriteOutcome Write(PersistenceManager& engine, bool projectDb, std::string key, std::string what,
                   std::string_view sender, std::string_view connectMessage, Statements statements) {
    const std::string from(sender);
    const auto database = [&engine, projectDb]() -> std::shared_ptr<platform::SQLiteDatabase> {
        IDatabaseAccess& access = engine.Access();
        return projectDb ? access.ProjectDb() : access.AppDataDb();
    };
    std::filesystem::path file;
    try {
        IDatabaseAccess& access = engine.Access();
        // The open project's file gone from its folder keeps the change for when it is back or
        // saved elsewhere: there is no database to open on it now.
        if (projectDb && access.ProjectFileGone())
            file = std::filesystem::absolute(access.ProjectDataFile()).lexically_normal();
        else if (const auto db = database())
            file = std::filesystem::absolute(db->DatabaseFile()).lexically_normal();
    } catch (const std::exception& error) {
        AppLog::Error(from, std::string(connectMessage) + ": " + error.what());
        return WriteOutcome::NoDatabase;
    }
    std::error_code missing;
    auto& kept = engine.Kept();
    if (file.empty() || (!std::filesystem::exists(file, missing) && !kept.Keeps(file))) {
        AppLog::Error(from, std::string(connectMessage));
        return WriteOutcome::NoDatabase;
    }
    auto run = [&engine, projectDb, database,
                statements = std::move(statements)](const std::filesystem::path& file) {
        if (projectDb)
            engine.Access().PrepareProjectFileForWrite();
        const auto db = database();
        // Kept for a project file that is no longer the open one, the write must not reach another.
        if (!db || std::filesystem::absolute(db->DatabaseFile()).lexically_normal() !=
                       std::filesystem::absolute(file).lexically_normal())
            throw FException("The file of the change is no longer open");
        RunAtomically(engine, db, statements);
    };
    if (!kept.Keeps(file)) {
        try {
            run(file);
            return WriteOutcome::Written;
        } catch (const FException& error) {
            AppLog::Error(from, kUpdateFailed + what + ": " + error.what());
            return WriteOutcome::Failed;
        }
    }
    return kept.Store({std::move(key), std::move(what), file, std::move(run)});
}

bool LogDatabaseError(const platform::SQLiteDatabase& db, std::string_view sender, std::string_view prefix) {
    if (!db.Error())
        return false;
    AppLog::Error(std::string(sender), std::string(prefix) + db.ErrorMessage());
    return true;
}

} // namespace DirectSql
