// Single-row writes and the row queries of PersistenceManager.
#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/Picture.h"
#include "platform/db/DatabaseRecord.h"

#include <optional>

using SqlDataType = GlobalDefs::EnumSqlDataType;

namespace {

constexpr const char* kManager = "PersistenceManager";
constexpr const char* kNoIdentity = "No TableName Attribute or Object Id Data on PersistentObject";
constexpr const char* kNotConnected = "GetWhere: Could not connect to ProjectDB";

// Logs the line with the object (or the manager) as its source and raises the message.
[[noreturn]] void Fail(const PersistentObject* source, const std::string& logLine,
                       const std::string& message) {
    if (source != nullptr)
        AppLog::Error(source, logLine);
    else
        AppLog::Error(kManager, logLine);
    throw FException(message);
}

[[noreturn]] void Fail(const std::string& message) {
    Fail(nullptr, message, message);
}

// A table or column name as it goes into SQL text. Names come from descriptor tables, never
// from data; a name that is not an identifier is refused rather than written into a statement.
std::string Name(const std::string& name) {
    if (!platform::IsSqlIdentifier(name))
        Fail("Missing Query Parameters");
    return platform::QuoteSqlIdentifier(name);
}

bool HasIdentity(const PersistentObject& object) {
    return !object.TableName().empty() && !object.Id().IsEmpty();
}

std::shared_ptr<platform::SQLiteDatabase> DatabaseFor(bool projectDb) {
    return projectDb ? DatabaseAccess().ProjectDb() : DatabaseAccess().AppDataDb();
}

SimpleLock& LockFor(bool projectDb) {
    return projectDb ? DatabaseAccess().ProjDbLock() : DatabaseAccess().AppDbLock();
}

// The database a query without a connection of its own reads; raises when it cannot be had.
std::shared_ptr<platform::SQLiteDatabase> ConnectedDatabase(bool projectDb) {
    auto db = DatabaseFor(projectDb);
    if (!db || !db->Connect())
        Fail(kNotConnected);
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

// Assigns one mapped value to the row's field when it differs from what the row holds, so
// that an update of an unchanged object writes nothing.
void AssignChanged(platform::DatabaseField& field, SqlDataType kind, const Variant& value) {
    switch (kind) {
    case SqlDataType::Blob: {
        auto bytes = TextBytes(value.ToText());
        if (value.IsNil()) {
            if (!field.IsNull())
                field.SetNull();
        } else if (field.IsNull() || field.BlobValue() != bytes) {
            field.SetBlobValue(std::move(bytes));
        }
        break;
    }
    case SqlDataType::Boolean:
        if (field.IsNull() || field.BooleanValue() != value.ToBoolean())
            field.SetBooleanValue(value.ToBoolean());
        break;
    case SqlDataType::Currency: {
        const auto amount = value.ToCurrency();
        if (field.IsNull() || Currency::FromDouble(field.DoubleValue()) != amount)
            field.SetDoubleValue(amount.ToDouble());
        break;
    }
    case SqlDataType::Date: {
        const auto* date = value.Get<Date>();
        if (date == nullptr) {
            if (!field.IsNull())
                field.SetNull();
        } else if (const auto text = date->SQLDateTimeUtc(); field.IsNull() || field.StringValue() != text) {
            field.SetStringValue(text);
        }
        break;
    }
    case SqlDataType::Integer:
        if (field.IsNull() || field.IntegerValue() != value.ToInt32())
            field.SetIntegerValue(value.ToInt32());
        break;
    case SqlDataType::Int64:
        if (field.IsNull() || field.Int64Value() != value.ToInt64())
            field.SetInt64Value(value.ToInt64());
        break;
    case SqlDataType::Picture:
        // The map holds a picture only when it is not the one last stored; PNG keeps it exactly.
        if (const auto picture = value.ToPicture())
            field.SetBlobValue(picture->Encode(platform::Picture::FileFormat::PNG));
        else if (!field.IsNull())
            field.SetNull();
        break;
    case SqlDataType::Double:
        if (field.IsNull() || field.DoubleValue() != value.ToDouble())
            field.SetDoubleValue(value.ToDouble());
        break;
    case SqlDataType::Text:
        if (field.IsNull() || field.StringValue() != value.ToText())
            field.SetStringValue(value.ToText());
        break;
    default:
        AppLog::Error(kManager, "ToRecord: Unhandled Data Type");
        throw FException("Unhandled Data Type");
    }
}

} // namespace

void PersistenceManager::Insert(PersistentObject& object, platform::SQLiteDatabase& db) {
    platform::DatabaseRecord record;
    object.ToRecord(record);
    if (!db.InsertRecord(object.TableName(), record))
        Fail(&object, "Error inserting record: " + db.ErrorMessage(),
             "Error inserting record: " + db.ErrorMessage());
    object.TakeSnapshot();
}

void PersistenceManager::Update(PersistentObject* object, platform::SQLiteDatabase* db) {
    if (object == nullptr)
        throw FException("Update called with nil obj paramater");
    if (db == nullptr)
        throw FException("Update called with nil db parameter");
    const auto map = object->ToPropertyMap(true);
    if (!HasIdentity(*object)) {
        AppLog::Error(object, kNoIdentity);
        return;
    }
    const auto sql = RowSelect(*object, "*");
    auto rs = db->SQLSelect(sql, {object->Id().GuidString()});
    if (!rs)
        throw FException("Update failed: nil RecordSet returned by query string '" + sql + "'");
    if (rs->AfterLastRow())
        Fail(object, "Error Updating Object: no row",
             "Update failed: no row for " + object->Id().GuidString());
    rs->Edit();
    for (const auto& [kind, pairs] : map) {
        for (const auto& [column, value] : pairs) {
            auto* field = rs->Field(column);
            if (field == nullptr)
                throw FException("Update failed: RecordSet returned by query string '" + sql +
                                 "' did not contain column named '" + column + "'");
            AssignChanged(*field, kind, value);
        }
    }
    if (!rs->Update() || db->Error())
        Fail(object, "Error Updating Object: " + db->ErrorMessage(), db->ErrorMessage());
    object->TakeSnapshot();
}

void PersistenceManager::Upsert(PersistentObject& object, platform::SQLiteDatabase& db) {
    if (!HasIdentity(object))
        Fail(&object, kNoIdentity, kNoIdentity);
    auto rs = db.SQLSelect(RowSelect(object, "\"Id\""), {object.Id().GuidString()});
    const bool exists = rs && !db.Error() && !rs->AfterLastRow() && !rs->Field("Id")->StringValue().empty();
    rs.reset();
    if (exists)
        Update(&object, &db);
    else
        Insert(object, db);
}

void PersistenceManager::Delete(PersistentObject& object, platform::SQLiteDatabase& db) {
    if (!HasIdentity(object)) {
        AppLog::Error(&object, kNoIdentity);
        return;
    }
    if (!db.SQLExecute("DELETE FROM " + Name(object.TableName()) + " WHERE \"Id\" = ?",
                       {object.Id().GuidString()}))
        Fail(&object, "Error Deleting Object from ProjectDB: " + db.ErrorMessage(),
             "Error Deleting Object from ProjectDB: " + db.ErrorMessage());
    object.SetCachedCopy(nullptr);
}

void PersistenceManager::Delete(const std::string& table, const Guid& id, bool projectDb) {
    if (table.empty() || id.IsEmpty()) {
        AppLog::Error(kManager, kNoIdentity);
        return;
    }
    SimpleLock::Hold hold(LockFor(projectDb));
    auto db = DatabaseFor(projectDb);
    if (!db)
        Fail("Error Deleting Object from ProjectDB: the database cannot be opened");
    ConnectionScope scope(*db);
    if (!db->Connect())
        Fail("Error Deleting Object from ProjectDB: the database cannot be opened");
    if (!db->SQLExecute("DELETE FROM " + Name(table) + " WHERE \"Id\" = ?", {id.GuidString()}))
        Fail(nullptr, "Error Deleting Object from ProjectDB",
             "Error Deleting Object from ProjectDB: " + db->ErrorMessage());
}

void PersistenceManager::Retrieve(PersistentObject& object, bool loadLazy, platform::SQLiteDatabase* db) {
    if (!HasIdentity(object))
        Fail(&object, kNoIdentity, kNoIdentity);
    std::optional<SimpleLock::Hold> hold;
    std::shared_ptr<platform::SQLiteDatabase> own;
    if (db == nullptr) {
        auto& lock = LockFor(object.ProjectDb());
        own = DatabaseFor(object.ProjectDb());
        hold.emplace(lock);
        if (!own || !own->Connect())
            Fail(kNotConnected);
        db = own.get();
    }
    auto rs = PatientSQLSelect(*db, RowSelect(object, "*"), {object.Id().GuidString()});
    object.FromRecord(rs.get(), loadLazy, false);
}

std::unique_ptr<platform::RecordSet>
PersistenceManager::Retrieve(const std::string& table, const std::string& column, const std::string& value,
                             platform::SQLiteDatabase& db, const std::string& orderColumn) {
    if (table.empty() || column.empty() || value.empty())
        Fail("Missing Query Parameters");
    std::string sql = "SELECT * FROM " + Name(table) + " WHERE " + Name(column) + " = ?";
    if (!orderColumn.empty())
        sql += " ORDER BY " + Name(orderColumn);
    return PatientSQLSelect(db, sql, {value});
}

std::unique_ptr<platform::RecordSet> PersistenceManager::Retrieve(const std::string& table,
                                                                  const std::string& column,
                                                                  const std::string& orderColumn,
                                                                  const std::string& value, bool projectDb) {
    auto db = ConnectedDatabase(projectDb);
    return Retrieve(table, column, value, *db, orderColumn);
}

std::unique_ptr<platform::RecordSet> PersistenceManager::Retrieve(const std::string& table,
                                                                  const std::string& column,
                                                                  const std::string& value, bool projectDb) {
    return Retrieve(table, column, std::string(), value, projectDb);
}

int PersistenceManager::Count(const std::string& table, const std::string& column, const Variant& value,
                              bool projectDb) {
    // A failed count must never read as 0: callers take 0 to mean that nothing uses an image.
    SimpleLock::Hold hold(LockFor(projectDb));
    auto db = DatabaseFor(projectDb);
    if (!db)
        Fail("Could Not Load Project Data From File: no database");
    ConnectionScope scope(*db);
    if (!db->Connect())
        Fail("Could Not Load Project Data From File " + db->DatabaseFile().filename().string());
    auto rs = db->SQLSelect("SELECT COUNT(*) FROM " + Name(table) + " WHERE " + Name(column) + " = ?",
                            {value.ToText()});
    if (!rs || db->Error())
        Fail("Could not retrieve count: " + db->ErrorMessage());
    return rs->Field("Count(*)")->IntegerValue();
}

std::unique_ptr<platform::RecordSet>
PersistenceManager::JoinWhere(const std::string& table, const std::string& column,
                              const std::string& otherTable, const std::string& otherColumn, const Guid& id,
                              platform::SQLiteDatabase* db) {
    if (table.empty() || column.empty() || otherTable.empty() || otherColumn.empty())
        Fail("Missing Query Parameters");
    std::shared_ptr<platform::SQLiteDatabase> own;
    if (db == nullptr) {
        own = ConnectedDatabase(true);
        db = own.get();
    } else if (!db->Connect()) {
        Fail(kNotConnected);
    }
    const auto first = Name(table);
    const auto second = Name(otherTable);
    auto rs = db->SQLSelect("SELECT " + first + ".* FROM " + first + " JOIN " + second + " ON " + second +
                                ".\"Id\" = ? AND " + second + "." + Name(otherColumn) + " = " + first + "." +
                                Name(column),
                            {id.GuidString()});
    if (!rs || db->Error())
        Fail(nullptr, "Error Retrieving Object from ProjectDB " + db->ErrorMessage(),
             "Could not Retrieve Record from ProjectDB");
    return rs;
}
