#include "platform/db/RecordSet.h"

namespace platform {

namespace {

// Column names are SQL identifiers, told apart without regard to the case of their letters.
// Asked for once a field of every record read, so the letters are folded here rather than
// through the locale.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Folded(a[i]) != Folded(b[i]))
            return false;
    }
    return true;
}

} // namespace

RecordSet::RecordSet(SqlRows rows, std::shared_ptr<SqlConnection> connection,
                     std::shared_ptr<SqlStatus> status)
    : mRows(std::move(rows)), mConnection(std::move(connection)), mStatus(std::move(status)) {
    for (const auto& table : mRows.tables) {
        if (table.empty() || (!mTable.empty() && table != mTable)) {
            mTable.clear();
            break;
        }
        mTable = table;
    }
    LoadCurrent();
}

void RecordSet::LoadCurrent() {
    mFields.clear();
    mEditing = false;
    if (AfterLastRow())
        return;
    const auto& row = mRows.rows[mPosition];
    mFields.reserve(row.size());
    for (std::size_t c = 0; c < row.size(); ++c)
        mFields.emplace_back(mRows.columns[c], row[c]);
}

void RecordSet::MoveNext() {
    if (!AfterLastRow())
        ++mPosition;
    LoadCurrent();
}

void RecordSet::MoveFirst() {
    mPosition = 0;
    LoadCurrent();
}

int RecordSet::ColumnIndex(std::string_view name) const {
    for (std::size_t c = 0; c < mRows.columns.size(); ++c) {
        if (SameName(mRows.columns[c], name))
            return static_cast<int>(c);
    }
    return -1;
}

DatabaseField* RecordSet::Field(std::string_view name) {
    const int index = ColumnIndex(name);
    return index < 0 || mFields.empty() ? nullptr : &mFields[static_cast<std::size_t>(index)];
}

const DatabaseField* RecordSet::Field(std::string_view name) const {
    const int index = ColumnIndex(name);
    return index < 0 || mFields.empty() ? nullptr : &mFields[static_cast<std::size_t>(index)];
}

DatabaseField* RecordSet::IdxField(int index) {
    if (index < 1 || index > static_cast<int>(mFields.size()))
        return nullptr;
    return &mFields[static_cast<std::size_t>(index - 1)];
}

bool RecordSet::Fail(int code, std::string message) {
    mStatus->Set(code, std::move(message));
    return false;
}

bool RecordSet::Edit() {
    if (AfterLastRow())
        return Fail(SqlResult::kMisuse, "No current row to edit");
    if (mTable.empty() || ColumnIndex("Id") < 0 || !IsSqlIdentifier(mTable))
        return Fail(SqlResult::kMisuse,
                    "Rows can be edited only when they come from one table with an Id column");
    mEditing = true;
    mStatus->Clear();
    return true;
}

bool RecordSet::Update() {
    if (!mEditing)
        return Fail(SqlResult::kMisuse, "Update without Edit");
    const auto idIndex = static_cast<std::size_t>(ColumnIndex("Id"));
    auto& row = mRows.rows[mPosition];
    std::string assignments;
    std::vector<SqlValue> values;
    for (const auto& field : mFields) {
        if (!field.Changed())
            continue;
        if (!IsSqlIdentifier(field.Name()))
            return Fail(SqlResult::kError, "Not a column name: " + field.Name());
        assignments += (assignments.empty() ? "\"" : ", \"") + field.Name() + "\" = ?";
        values.push_back(field.Value());
    }
    mEditing = false;
    if (values.empty()) {
        mStatus->Clear();
        return true;
    }
    values.push_back(row[idIndex]); // the row as read, even when its Id field was changed
    const std::string statement = "UPDATE \"" + mTable + "\" SET " + assignments + " WHERE \"Id\" = ?";
    if (!mConnection->Run(statement, values, nullptr, *mStatus)) {
        LoadCurrent(); // the row keeps what the file holds
        return false;
    }
    for (std::size_t c = 0; c < mFields.size(); ++c) {
        row[c] = mFields[c].Value();
        mFields[c].mChanged = false;
    }
    return true;
}

void RecordSet::Close() {
    mRows = SqlRows{};
    mFields.clear();
    mConnection.reset();
    mPosition = 0;
    mEditing = false;
}

} // namespace platform
