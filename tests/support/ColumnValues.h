#pragma once
// What a query finds in a database, read by the test itself rather than through the program's
// own reading code.
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The first column of every row the query returns, as text, in the order of the rows. A query
// that fails fails the test and gives no rows.
std::vector<std::string> ColumnValues(platform::SQLiteDatabase& db, const std::string& sql,
                                      const std::vector<platform::SqlValue>& values = {});
// The same through a connection of its own on the file, under the key.
std::vector<std::string> ColumnValues(const std::filesystem::path& file, const std::string& key,
                                      const std::string& sql,
                                      const std::vector<platform::SqlValue>& values = {});

// The first column of the first row as text; "<no row>" when there is none, and "error: " with
// the message when the query fails, so an expectation shows which it was.
std::string FirstValue(platform::SQLiteDatabase& db, const std::string& sql,
                       const std::vector<platform::SqlValue>& values = {});

} // namespace testsupport
