#pragma once
// The column values of one new row, in the order they were set, for SQLiteDatabase::InsertRecord.
#include "platform/db/SqlValue.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class DatabaseRecord {
public:
    void Column(const std::string& name, std::string text) { Set(name, std::move(text)); }
    void IntegerColumn(const std::string& name, std::int32_t value) { Set(name, std::int64_t{value}); }
    void Int64Column(const std::string& name, std::int64_t value) { Set(name, value); }
    void DoubleColumn(const std::string& name, double value) { Set(name, value); }
    // Booleans are stored as 1 and 0.
    void BooleanColumn(const std::string& name, bool value) { Set(name, std::int64_t{value ? 1 : 0}); }
    void BlobColumn(const std::string& name, SqlBlob bytes) { Set(name, std::move(bytes)); }
    void NullColumn(const std::string& name) { Set(name, SqlValue{}); }
    // Setting a column twice keeps its first position and the last value.
    void Set(const std::string& name, SqlValue value);
    // Adds a column the record does not hold yet, without looking for it first.
    void Append(const std::string& name, SqlValue value) {
        mNames.push_back(name);
        mValues.push_back(std::move(value));
    }
    void Reserve(std::size_t columns);
    // Lets go of every column and the tag; the room the record took stays for the next row.
    void Clear() {
        mNames.clear();
        mValues.clear();
        mShape = nullptr;
    }
    // The value of the column at `index` (below Names().size()), to be written again in place.
    SqlValue& ValueAt(std::size_t index) { return mValues[index]; }
    // A tag standing for the record's column names: records given one tag hold the same names in
    // the same order, so that an insert finds its statement by the tag without comparing them.
    // Null, as a record starts, when the names alone tell.
    void SetShape(const void* shape) { mShape = shape; }
    const void* Shape() const { return mShape; }

    // The column names and their values, in the same order.
    const std::vector<std::string>& Names() const { return mNames; }
    const std::vector<SqlValue>& Values() const { return mValues; }
    // The value set for the column; nullptr when none was.
    const SqlValue* Find(const std::string& name) const;
    bool IsEmpty() const { return mNames.empty(); }

private:
    std::vector<std::string> mNames;
    std::vector<SqlValue> mValues;
    const void* mShape = nullptr;
};

} // namespace platform
