#include "ColumnValues.h"

#include "platform/db/RecordSet.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

namespace testsupport {

std::vector<std::string> ColumnValues(platform::SQLiteDatabase& db, const std::string& sql,
                                      const std::vector<platform::SqlValue>& values) {
    std::vector<std::string> column;
    auto rows = db.SQLSelect(sql, values);
    EXPECT_NE(rows, nullptr) << sql << ": " << db.ErrorMessage();
    for (; rows != nullptr && !rows->AfterLastRow(); rows->MoveNext())
        column.push_back(rows->IdxField(1)->StringValue());
    return column;
}

std::vector<std::string> ColumnValues(const std::filesystem::path& file, const std::string& key,
                                      const std::string& sql, const std::vector<platform::SqlValue>& values) {
    platform::SQLiteDatabase db(testsupport::Connections(), file, key);
    EXPECT_TRUE(db.Connect()) << file << ": " << db.ErrorMessage();
    return ColumnValues(db, sql, values);
}

std::string FirstValue(platform::SQLiteDatabase& db, const std::string& sql,
                       const std::vector<platform::SqlValue>& values) {
    auto rows = db.SQLSelect(sql, values);
    if (rows == nullptr)
        return "error: " + db.ErrorMessage();
    return rows->AfterLastRow() ? "<no row>" : rows->IdxField(1)->StringValue();
}

} // namespace testsupport
