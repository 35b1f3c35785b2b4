#pragma once
// The frame of the managers that run their own statements on one of the two databases of the
// storage engine they were handed: take a new connection, enter the database's lock, connect,
// work, close, leave the lock, on every path. Failures are logged with the caller's name as
// sender, never raised.
#include "persistence/engine/WriteOutcome.h"
#include "platform/db/SQLiteDatabase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PersistenceManager;

namespace DirectSql {

using Work = std::function<void(platform::SQLiteDatabase& db)>;

// Runs `work` on the engine's connected database of the open project (`projectDb`) or of the
// application. False, with `connectMessage` logged, when there is no database or it cannot be
// connected. An exception from `work` is logged and answers false.
bool RunOnDatabase(PersistenceManager& engine, bool projectDb, std::string_view sender,
                   std::string_view connectMessage, const Work& work);

using Statements = std::function<bool(platform::SQLiteDatabase& db)>;

// One write of the photographer's through statements of its own on the engine's database of the
// open project (`projectDb`) or of the application: the statements (false when one of them failed) all take
// effect or none does, in a transaction of their own, or as a part of the transaction this thread
// has open on the file. A write the file refuses is kept by the engine's PendingWrites under `key`, `what`
// naming it, and is made again with the same statements; where nothing is kept (off the main
// thread, inside a transaction) it is logged with `sender` and answers Failed. NoDatabase, with
// `connectMessage` logged, when no database is open.
WriteOutcome Write(PersistenceManager& engine, bool projectDb, std::string key, std::string what,
                   std::string_view sender, std::string_view connectMessage, Statements statements);

// The names of the table's columns as the database declares them; none for a missing table.
std::vector<std::string> ColumnNames(platform::SQLiteDatabase& db, const std::string& table);
// Whether the table has the column, its name compared ignoring case as SQLite does.
bool HasColumn(platform::SQLiteDatabase& db, const std::string& table, const std::string& column);

// Logs `prefix` + the database's message when its last statement failed; answers whether it did.
bool LogDatabaseError(const platform::SQLiteDatabase& db, std::string_view sender, std::string_view prefix);

} // namespace DirectSql
