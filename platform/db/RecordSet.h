#pragma once
// The rows of a query, read into memory when the query ran. Fields are found by name ignoring
// letter case, or by position from 1. A row of a single table with an "Id" column can be
// changed: Edit, assign fields, Update (UPDATE table SET ... WHERE Id = ?).
#include "platform/db/DatabaseField.h"
#include "platform/db/SqlConnection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RecordSet {
public:
    RecordSet(SqlRows rows, std::shared_ptr<SqlConnection> connection, std::shared_ptr<SqlStatus> status);

    int FieldCount() const { return static_cast<int>(mRows.columns.size()); }
    int RecordCount() const { return static_cast<int>(mRows.rows.size()); }
    bool AfterLastRow() const { return mPosition >= mRows.rows.size(); }
    void MoveNext();
    void MoveFirst();

    // The current row's field of that name, nullptr when no column has it or past the last row.
    DatabaseField* Field(std::string_view name);
    const DatabaseField* Field(std::string_view name) const;
    // From 1 to FieldCount; nullptr outside.
    DatabaseField* IdxField(int index);
    bool HasField(std::string_view name) const { return ColumnIndex(name) >= 0; }
    // The table every column comes from, empty when they come from several or from expressions.
    const std::string& SourceTable() const { return mTable; }

    // Edit fails (leaves Error set) when the rows cannot be written back.
    bool Edit();
    // Writes the changed fields of the current row; nothing to write counts as success.
    bool Update();
    void Close();

private:
    int ColumnIndex(std::string_view name) const;
    void LoadCurrent();
    bool Fail(int code, std::string message);

    SqlRows mRows;
    std::shared_ptr<SqlConnection> mConnection;
    std::shared_ptr<SqlStatus> mStatus;
    std::string mTable;
    std::size_t mPosition = 0;
    std::vector<DatabaseField> mFields;
    bool mEditing = false;
};

} // namespace platform
