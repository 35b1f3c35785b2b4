#include "persistence/engine/DirectSql.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/TextCompare.h"
#include "persistence/engine/DatabaseAccess.h"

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

bool RunOnDatabase(bool projectDb, std::string_view sender, std::string_view connectMessage,
                   const Work& work) {
    const std::string from(sender);
    std::shared_ptr<platform::SQLiteDatabase> db;
    SimpleLock* lock = nullptr;
    try {
        IDatabaseAccess& access = DatabaseAccess();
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

bool LogDatabaseError(const platform::SQLiteDatabase& db, std::string_view sender, std::string_view prefix) {
    if (!db.Error())
        return false;
    AppLog::Error(std::string(sender), std::string(prefix) + db.ErrorMessage());
    return true;
}

} // namespace DirectSql
