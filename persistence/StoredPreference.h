#pragma once
// Rows of table "Preferences" of the application database, read and written on a connection the
// caller has connected: Key is the preference's name, Value its text form as bytes.
#include "platform/db/SQLiteDatabase.h"

#include <optional>
#include <string>

namespace StoredPreference {

// Replaces the value of an existing row of that key, else inserts a row with a new Id. False
// with the database's error left on `db` when a statement fails.
bool Write(platform::SQLiteDatabase& db, const std::string& key, const std::string& value);
// The text of the value stored under the key, nullopt when there is none or reading fails.
std::optional<std::string> Read(platform::SQLiteDatabase& db, const std::string& key);

} // namespace StoredPreference
