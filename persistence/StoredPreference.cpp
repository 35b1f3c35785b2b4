#include "persistence/StoredPreference.h"

#include "core/types/Guid.h"

namespace StoredPreference {

bool Write(platform::SQLiteDatabase& db, const std::string& key, const std::string& value) {
    const platform::SqlBlob bytes(value.begin(), value.end());
    auto existing = db.SQLSelect("SELECT Id FROM Preferences WHERE Key = ?", {key});
    if (existing == nullptr)
        return false;
    if (!existing->AfterLastRow())
        return db.SQLExecute("UPDATE Preferences SET Value = ? WHERE Key = ?", {bytes, key});
    return db.SQLExecute("INSERT INTO Preferences (Id, Key, Value) VALUES (?, ?, ?)",
                         {Guid().GuidString(), key, bytes});
}

std::optional<std::string> Read(platform::SQLiteDatabase& db, const std::string& key) {
    auto rows = db.SQLSelect("SELECT Value FROM Preferences WHERE Key = ?", {key});
    if (rows == nullptr || rows->AfterLastRow())
        return std::nullopt;
    return rows->Field("Value")->StringValue();
}

} // namespace StoredPreference
