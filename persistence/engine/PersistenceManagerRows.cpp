// Single-row writes and the row queries of PersistenceManager.
#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/engine/ClassMapping.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/Picture.h"
#include "platform/db/DatabaseRecord.h"

#include <optional>
#include <typeinfo>

using SqlDataType = GlobalDefs::EnumSqlDataType;

namespace {

constexpr const char* kPersistenceManagerRowsManager = "PersistenceManager";
constexpr const char* kNoIdentity = "No TableName Attribute or Object Id Data on PersistentObject";
constexpr const char* kNotConnected = "GetWhere: Could not connect to ProjectDB";

// Logs the line with the object (or the manager) as its source and raises the message.
[[noreturn]] void FailRow(const PersistentObject* source, const std::string& logLine,
                          const std::string& message) {
    if (source != nullptr)
        AppLog::Error(source, logLine);
    else
        AppLog::Error(kPersistenceManagerRowsManager, logLine);
    throw FException(message);
}

[[noreturn]] void FailRow(const std::string& message) {
    FailRow(nullptr, message, message);
}

// The same for a statement the database refused: what the file met goes with the exception.
[[noreturn]] void FailRow(const PersistentObject* source, const std::string& logLine,
                          const std::string& message, const platform::SQLiteDatabase& db) {
    if (source != nullptr)
        AppLog::Error(source, logLine);
    else
        AppLog::Error(kPersistenceManagerRowsManager, logLine);
    throw DatabaseFailure(message, db);
}

// A table or column name as it goes into SQL text. Names come from descriptor tables, never
// from data; a name that is not an identifier is refused rather than written into a statement.
std::string Name(const std::string& name) {
    if (!platform::IsSqlIdentifier(name))
        FailRow("Missing Query Parameters");
    return platform::QuoteSqlIdentifier(name);
}

bool HasIdentity(const PersistentObject& object) {
    return !object.TableName().empty() && !object.Id().IsEmpty();
}

std::shared_ptr<platform::SQLiteDatabase> DatabaseFor(IDatabaseAccess& access, bool projectDb) {
    return projectDb ? access.ProjectDb() : access.AppDataDb();
}

SimpleLock& LockFor(IDatabaseAccess& access, bool projectDb) {
    return projectDb ? access.ProjDbLock() : access.AppDbLock();
}

// Raises for a database that could not be connected; what the file met (another program holding
// it, a full disk) goes with the exception, so that the photographer is told that and not this.
[[noreturn]] void FailConnect(const platform::SQLiteDatabase* db) {
    if (db == nullptr)
        FailRow(kNotConnected);
    FailRow(nullptr, kNotConnected, kNotConnected, *db);
}

// The database a query without a connection of its own reads; raises when it cannot be had.
std::shared_ptr<platform::SQLiteDatabase> ConnectedDatabase(IDatabaseAccess& access, bool projectDb) {
    auto db = DatabaseFor(access, projectDb);
    if (!db || !db->Connect())
        FailConnect(db.get());
    return db;
}

// Lets go of a connection taken for one operation on every way out, unless the database object
// was connected already: the shared application database object may be carrying the caller's
// own transaction, which closing it would roll back.
class ConnectionScope {
public:
    explicit ConnectionScope(platform::SQLiteDatabase& db) : mDb(db), mWasConnected(db.IsConnected()) {}
    ~ConnectionScope() {
        if (!mWasConnected)
            mDb.Close();
    }
    ConnectionScope(const ConnectionScope&) = delete;
    ConnectionScope& operator=(const ConnectionScope&) = delete;

private:
    platform::SQLiteDatabase& mDb;
    bool mWasConnected;
};

std::string RowSelect(const PersistentObject& object, const std::string& columns) {
    return "SELECT " + columns + " FROM " + Name(object.TableName()) + " WHERE \"Id\" = ?";
}

platform::SqlBlob TextBytes(const std::string& text) {
    return platform::SqlBlob(text.begin(), text.end());
}

// One mapped value in the form an update binds, as an insert record stores it, except pictures:
// an update writes PNG, which keeps a picture exactly.
platform::SqlValue UpdateValue(SqlDataType kind, const Variant& value) {
    if (kind == SqlDataType::Blob)
        return value.IsNil() ? platform::SqlValue{} : platform::SqlValue(TextBytes(value.ToText()));
    if (kind == SqlDataType::Picture) {
        if (const auto picture = value.ToPicture())
            return picture->Encode(platform::Picture::FileFormat::PNG);
        return {};
    }
    if (auto scalar = PersistentObject::ScalarValue(kind, value))
        return std::move(*scalar);
    AppLog::Error(kPersistenceManagerRowsManager, "ToRecord: Unhandled Data Type");
    throw FException("Unhandled Data Type");
}

// Assigns one mapped value to the row's field when it differs from what the row holds, so
// that an update of an unchanged object writes nothing. The map holds a picture only when it is
// not the one last stored.
void AssignChanged(platform::DatabaseField& field, SqlDataType kind, const Variant& value) {
    auto stored = UpdateValue(kind, value);
    const bool picture = kind == SqlDataType::Picture && !platform::IsSqlNull(stored);
    if (picture || field.Value() != stored)
        field.SetValue(std::move(stored));
}

// Reads the object's row and writes the columns whose values differ from it: the way to update a
// row whose stored values the object's snapshot cannot vouch for. False when there is no row.
bool UpdateFromRow(PersistentObject& object, platform::SQLiteDatabase& db,
                   const PersistentObject::PropertyMap& columns) {
    const auto sql = RowSelect(object, "*");
    auto rs = db.SQLSelect(sql, {object.Id().GuidString()});
    if (!rs || db.Error())
        FailRow(&object, "Error Retrieving Object from ProjectDB " + db.ErrorMessage(), db.ErrorMessage(),
                db);
    if (rs->AfterLastRow())
        return false;
    rs->Edit();
    for (const auto& [kind, pairs] : columns) {
        for (const auto& [column, value] : pairs) {
            auto* field = rs->Field(column);
            if (field == nullptr)
                throw FException("Update failed: RecordSet returned by query string '" + sql +
                                 "' did not contain column named '" + column + "'");
            AssignChanged(*field, kind, value);
        }
    }
    if (!rs->Update() || db.Error())
        FailRow(&object, "Error Updating Object: " + db.ErrorMessage(), db.ErrorMessage(), db);
    return true;
}

// Writes the columns into the object's row in one statement; false when there is no such row.
bool UpdateRow(PersistentObject& object, platform::SQLiteDatabase& db,
               const PersistentObject::PropertyMap& columns) {
    std::string assignments;
    std::vector<platform::SqlValue> values;
    for (const auto& [kind, pairs] : columns) {
        for (const auto& [column, value] : pairs) {
            assignments += (assignments.empty() ? "" : ", ") + Name(column) + " = ?";
            values.push_back(UpdateValue(kind, value));
        }
    }
    values.emplace_back(object.Id().GuidString());
    if (!db.SQLExecute("UPDATE " + Name(object.TableName()) + " SET " + assignments + " WHERE \"Id\" = ?",
                       values))
        FailRow(&object, "Error Updating Object: " + db.ErrorMessage(), db.ErrorMessage(), db);
    return db.ChangedRows() > 0;
}

// The value an update of these columns gives one of them, as the update binds it; a picture stands
// as an empty blob, which no grouping by text takes.
TransactionRecord::WrittenValue UpdatedValues(const PersistentObject::PropertyMap& columns) {
    return [&columns](const std::string& column) -> std::optional<platform::SqlValue> {
        for (const auto& [kind, pairs] : columns)
            for (const auto& [name, value] : pairs)
                if (name == column)
                    return kind == SqlDataType::Picture ? platform::SqlValue(platform::SqlBlob())
                                                        : UpdateValue(kind, value);
        return std::nullopt;
    };
}

// Whether the object's row is in the file: known to the transaction, or else looked up.
bool RowExists(const PersistentObject& object, platform::SQLiteDatabase& db, TransactionRecord* transaction) {
    const auto id = object.Id().GuidString();
    if (transaction != nullptr && transaction->KnowsRow(object.TableName(), id))
        return true;
    auto rs = db.SQLSelect(RowSelect(object, "\"Id\""), {id});
    if (!rs || db.Error())
        FailRow(&object, "Error Retrieving Object from ProjectDB " + db.ErrorMessage(), db.ErrorMessage(),
                db);
    return !rs->AfterLastRow();
}

// The ids of every row of the table grouped by the text of the column, kept by the transaction;
// nullptr, and the table refused for grouping, when the column holds values that are not text.
const TransactionRecord::RowGroups* ReadRowGroups(PersistenceManager& manager, const std::string& table,
                                                  const std::string& column, platform::SQLiteDatabase& db,
                                                  TransactionRecord& transaction, std::int64_t changes) {
    auto rs = manager.PatientSQLSelect(db, "SELECT \"Id\", " + Name(column) + " FROM " + Name(table), {});
    TransactionRecord::RowGroups groups;
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
        const auto* id = rs->Field("Id");
        const auto* parent = rs->Field(column);
        if (id == nullptr || parent == nullptr) {
            transaction.RefuseRowGroups(table, column);
            return nullptr;
        }
        if (id->IsNull() || parent->IsNull())
            continue;
        // The query compares text with text; a number or blob in the column compares by other
        // rules, which only the query itself applies.
        const auto* text = std::get_if<std::string>(&parent->Value());
        if (text == nullptr) {
            transaction.RefuseRowGroups(table, column);
            return nullptr;
        }
        groups[*text].push_back(id->StringValue());
    }
    return &transaction.KeepRowGroups(table, column, changes, std::move(groups));
}

// Whether an index of the table has the column first, so that looking up its values reads only
// their rows.
bool HasIndexOn(PersistenceManager& manager, platform::SQLiteDatabase& db, const std::string& table,
                const std::string& column) {
    auto indexes = manager.PatientSQLSelect(db, "PRAGMA index_list(" + Name(table) + ")");
    std::vector<std::string> names;
    for (; !indexes->AfterLastRow(); indexes->MoveNext())
        if (const auto* name = indexes->Field("name"))
            names.push_back(name->StringValue());
    for (const auto& name : names) {
        auto columns =
            manager.PatientSQLSelect(db, "PRAGMA index_info(" + platform::QuoteSqlIdentifier(name) + ")");
        for (; !columns->AfterLastRow(); columns->MoveNext()) {
            const auto* seqno = columns->Field("seqno");
            const auto* first = columns->Field("name");
            if (seqno != nullptr && first != nullptr && seqno->IntegerValue() == 0 &&
                EqualsIgnoringCase(first->StringValue(), column))
                return true;
        }
    }
    return false;
}

// Whether the table's key is its Id alone: the index of its primary key or of a uniqueness
// constraint, which compares as the column does, so that the file refuses a second row of an Id
// that a query for the Id would find.
bool IdIsKey(PersistenceManager& manager, platform::SQLiteDatabase& db, const std::string& table,
             TransactionRecord& transaction) {
    if (const auto known = transaction.IdIsKey(table))
        return *known;
    auto indexes = manager.PatientSQLSelect(db, "PRAGMA index_list(" + Name(table) + ")");
    std::vector<std::string> names;
    for (; !indexes->AfterLastRow(); indexes->MoveNext()) {
        const auto* name = indexes->Field("name");
        const auto* unique = indexes->Field("unique");
        const auto* origin = indexes->Field("origin");
        const auto* partial = indexes->Field("partial");
        if (name != nullptr && unique != nullptr && origin != nullptr && partial != nullptr &&
            unique->IntegerValue() == 1 && partial->IntegerValue() == 0 &&
            (origin->StringValue() == "pk" || origin->StringValue() == "u"))
            names.push_back(name->StringValue());
    }
    bool key = false;
    for (const auto& name : names) {
        auto columns =
            manager.PatientSQLSelect(db, "PRAGMA index_info(" + platform::QuoteSqlIdentifier(name) + ")");
        std::vector<std::string> indexed;
        for (; !columns->AfterLastRow(); columns->MoveNext())
            if (const auto* column = columns->Field("name"))
                indexed.push_back(column->StringValue());
        key = key || (indexed.size() == 1 && EqualsIgnoringCase(indexed.front(), "Id"));
    }
    transaction.NoteIdIsKey(table, key);
    return key;
}

} // namespace

bool PersistenceManager::Insert(PersistentObject& object, const std::string& table,
                                platform::SQLiteDatabase& db,
                                const std::shared_ptr<TransactionRecord>& transaction, Refused refused,
                                bool noted) {
    // The transaction's record of the class, refilled in place when the class's own columns filled
    // it whole last time, and otherwise begun anew.
    platform::DatabaseRecord own;
    auto& record = transaction ? transaction->InsertRecord(typeid(object)) : own;
    if (record.Shape() != &ClassMapping::For(object.GetTypeInfo()))
        record.Clear();
    object.ToRecord(record);
    const auto before = db.TotalChanges();
    const bool inserted = refused == Refused::LeaveOut ? db.InsertRecordIfAccepted(table, record)
                                                       : db.InsertRecord(table, record);
    if (!inserted)
        FailRow(&object, "Error inserting record: " + db.ErrorMessage(),
                "Error inserting record: " + db.ErrorMessage(), db);
    if (refused == Refused::LeaveOut && db.ChangedRows() == 0)
        return false;
    if (transaction) {
        const auto& id = object.Id().GuidString();
        if (!noted)
            transaction->NoteRow(table, id);
        transaction->NoteWrite(
            table, id,
            [&record](const std::string& column) -> std::optional<platform::SqlValue> {
                if (const auto* value = record.Find(column))
                    return *value;
                return std::nullopt;
            },
            true, before, db.TotalChanges());
    }
    object.TakeSnapshot(transaction);
    return true;
}

void PersistenceManager::Upsert(PersistentObject& object, platform::SQLiteDatabase& db) {
    const auto& table = object.TableName();
    if (table.empty() || object.Id().IsEmpty())
        FailRow(&object, kNoIdentity, kNoIdentity);
    const auto transaction = OpenTransaction(db);
    // An object never read from the file nor written to it is most often new, as every row of a
    // new album is: its row goes in without a query for it first, where the table's key refuses a
    // second row of its Id. A row refused for any reason is looked for as before.
    // The row is noted as known as it is looked for, in one search of the rows the transaction
    // knows, and forgotten again when it does not go in.
    if (const auto& id = object.Id().GuidString();
        transaction && !object.CachedCopy() && transaction->NoteRow(table, id)) {
        bool inserted = false;
        try {
            inserted = IdIsKey(*this, db, table, *transaction) &&
                       Insert(object, table, db, transaction, Refused::LeaveOut, true);
        } catch (...) {
            transaction->ForgetRow(table, id);
            throw;
        }
        if (inserted)
            return;
        transaction->ForgetRow(table, id);
    }
    const auto columns = object.ChangedColumns(transaction.get());
    const auto before = db.TotalChanges();
    bool updated = false;
    if (!object.SnapshotStoredIn(transaction.get())) {
        updated = UpdateFromRow(object, db, columns);
    } else if (columns.empty()) {
        // The snapshot is the stored row; only a row deleted since (an orphan of another
        // parent, a delete by id) still needs writing.
        if (RowExists(object, db, transaction.get()))
            return;
    } else {
        updated = UpdateRow(object, db, columns);
    }
    if (!updated) {
        Insert(object, table, db, transaction, Refused::Raise);
        return;
    }
    if (transaction) {
        const auto& id = object.Id().GuidString();
        transaction->NoteRow(table, id);
        transaction->NoteWrite(table, id, UpdatedValues(columns), false, before, db.TotalChanges());
    }
    object.TakeSnapshot(transaction);
}

void PersistenceManager::Delete(PersistentObject& object, platform::SQLiteDatabase& db) {
    if (!HasIdentity(object)) {
        AppLog::Error(&object, kNoIdentity);
        return;
    }
    const auto before = db.TotalChanges();
    if (!db.SQLExecute("DELETE FROM " + Name(object.TableName()) + " WHERE \"Id\" = ?",
                       {object.Id().GuidString()}))
        FailRow(&object, "Error Deleting Object from ProjectDB: " + db.ErrorMessage(),
                "Error Deleting Object from ProjectDB: " + db.ErrorMessage(), db);
    if (const auto transaction = OpenTransaction(db)) {
        transaction->ForgetRow(object.TableName(), object.Id().GuidString());
        transaction->NoteWrite(object.TableName(), object.Id().GuidString(), nullptr, false, before,
                               db.TotalChanges());
    }
    object.SetCachedCopy(nullptr);
}

void PersistenceManager::Delete(const std::string& table, const Guid& id, bool projectDb) {
    if (table.empty() || id.IsEmpty()) {
        AppLog::Error(kPersistenceManagerRowsManager, kNoIdentity);
        return;
    }
    SimpleLock::Hold hold(LockFor(Access(), projectDb));
    auto db = DatabaseFor(Access(), projectDb);
    if (!db)
        FailRow("Error Deleting Object from ProjectDB: the database cannot be opened");
    ConnectionScope scope(*db);
    if (!db->Connect())
        FailRow("Error Deleting Object from ProjectDB: the database cannot be opened");
    if (!db->SQLExecute("DELETE FROM " + Name(table) + " WHERE \"Id\" = ?", {id.GuidString()}))
        FailRow(nullptr, "Error Deleting Object from ProjectDB",
                "Error Deleting Object from ProjectDB: " + db->ErrorMessage(), *db);
    // Inside a transaction of this thread the delete is part of it, which must not go on taking
    // the row for stored.
    if (const auto transaction = OpenTransaction(*db))
        transaction->ForgetRow(table, id.GuidString());
}

void PersistenceManager::Retrieve(PersistentObject& object, bool loadLazy, platform::SQLiteDatabase* db) {
    if (!HasIdentity(object))
        FailRow(&object, kNoIdentity, kNoIdentity);
    std::optional<SimpleLock::Hold> hold;
    std::shared_ptr<platform::SQLiteDatabase> own;
    if (db == nullptr) {
        auto& lock = LockFor(Access(), object.ProjectDb());
        own = DatabaseFor(Access(), object.ProjectDb());
        hold.emplace(lock);
        if (!own || !own->Connect())
            FailConnect(own.get());
        db = own.get();
    }
    auto rs = PatientSQLSelect(*db, RowSelect(object, "*"), {object.Id().GuidString()});
    object.FromRecord(rs.get(), loadLazy, false);
}

std::unique_ptr<platform::RecordSet>
PersistenceManager::Retrieve(const std::string& table, const std::string& column, const std::string& value,
                             platform::SQLiteDatabase& db, const std::string& orderColumn) {
    if (table.empty() || column.empty() || value.empty())
        FailRow("Missing Query Parameters");
    std::string sql = "SELECT * FROM " + Name(table) + " WHERE " + Name(column) + " = ?";
    if (!orderColumn.empty())
        sql += " ORDER BY " + Name(orderColumn);
    return PatientSQLSelect(db, sql, {value});
}

std::unique_ptr<platform::RecordSet> PersistenceManager::Retrieve(const std::string& table,
                                                                  const std::string& column,
                                                                  const std::string& orderColumn,
                                                                  const std::string& value, bool projectDb) {
    auto db = ConnectedDatabase(Access(), projectDb);
    return Retrieve(table, column, value, *db, orderColumn);
}

std::unique_ptr<platform::RecordSet> PersistenceManager::Retrieve(const std::string& table,
                                                                  const std::string& column,
                                                                  const std::string& value, bool projectDb) {
    return Retrieve(table, column, std::string(), value, projectDb);
}

std::vector<std::string> PersistenceManager::StoredIds(const std::string& table, const std::string& column,
                                                       const std::string& value,
                                                       platform::SQLiteDatabase& db) {
    if (table.empty() || column.empty() || value.empty())
        FailRow("Missing Query Parameters");
    const auto transaction = OpenTransaction(db);
    const TransactionRecord::RowGroups* groups = nullptr;
    if (transaction) {
        // A save asks this for every parent of a graph in turn: one read of the whole table
        // answers the later parents, kept up to date with the save's own writes. Unless an index
        // finds each parent's rows: the whole table holds every other graph's rows as well (the
        // file's other albums), which a save of one graph would read again and again.
        const auto changes = db.TotalChanges();
        groups = transaction->FindRowGroups(table, column, changes);
        if (groups == nullptr && changes >= 0 && transaction->NoteLookup(table, column, changes)) {
            if (HasIndexOn(*this, db, table, column))
                transaction->RefuseRowGroups(table, column);
            else
                groups = ReadRowGroups(*this, table, column, db, *transaction, changes);
        }
    }
    std::vector<std::string> ids;
    auto take = [&](const std::string& stored) {
        // Noted as stored, where a row is looked up by the text of an object's Id.
        if (transaction)
            transaction->NoteRow(table, stored);
        ids.push_back(Guid(stored).GuidString());
    };
    if (groups != nullptr) {
        if (const auto found = groups->find(value); found != groups->end())
            for (const auto& stored : found->second)
                take(stored);
        return ids;
    }
    auto rs = PatientSQLSelect(db, "SELECT \"Id\" FROM " + Name(table) + " WHERE " + Name(column) + " = ?",
                               {value});
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
        const auto* field = rs->Field("Id");
        if (field == nullptr || field->IsNull())
            continue;
        take(field->StringValue());
    }
    return ids;
}

int PersistenceManager::Count(const std::string& table, const std::string& column, const Variant& value,
                              bool projectDb) {
    // A failed count must never read as 0: callers take 0 to mean that nothing uses an image.
    SimpleLock::Hold hold(LockFor(Access(), projectDb));
    auto db = DatabaseFor(Access(), projectDb);
    if (!db)
        FailRow("Could Not Load Project Data From File: no database");
    ConnectionScope scope(*db);
    if (!db->Connect())
        FailRow(nullptr, "Could Not Load Project Data From File " + db->DatabaseFile().filename().string(),
                "Could Not Load Project Data From File " + db->DatabaseFile().filename().string(), *db);
    auto rs = db->SQLSelect("SELECT COUNT(*) FROM " + Name(table) + " WHERE " + Name(column) + " = ?",
                            {value.ToText()});
    if (!rs || db->Error())
        FailRow(nullptr, "Could not retrieve count: " + db->ErrorMessage(),
                "Could not retrieve count: " + db->ErrorMessage(), *db);
    return rs->Field("Count(*)")->IntegerValue();
}

std::unique_ptr<platform::RecordSet>
PersistenceManager::JoinWhere(const std::string& table, const std::string& column,
                              const std::string& otherTable, const std::string& otherColumn, const Guid& id,
                              platform::SQLiteDatabase* db) {
    if (table.empty() || column.empty() || otherTable.empty() || otherColumn.empty())
        FailRow("Missing Query Parameters");
    std::shared_ptr<platform::SQLiteDatabase> own;
    if (db == nullptr) {
        own = ConnectedDatabase(Access(), true);
        db = own.get();
    } else if (!db->Connect()) {
        FailConnect(db);
    }
    const auto first = Name(table);
    const auto second = Name(otherTable);
    auto rs = db->SQLSelect("SELECT " + first + ".* FROM " + first + " JOIN " + second + " ON " + second +
                                ".\"Id\" = ? AND " + second + "." + Name(otherColumn) + " = " + first + "." +
                                Name(column),
                            {id.GuidString()});
    if (!rs || db->Error())
        FailRow(nullptr, "Error Retrieving Object from ProjectDB " + db->ErrorMessage(),
                "Could not Retrieve Record from ProjectDB", *db);
    return rs;
}
