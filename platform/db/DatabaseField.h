#pragma once
// One column of the current row of a RecordSet. Reading converts the stored value the way
// SQLite would; assigning marks the field changed for RecordSet::Update.
#include "platform/db/SqlValue.h"

#include <cstdint>
#include <string>

namespace platform {

class DatabaseField {
public:
    DatabaseField(std::string name, SqlValue value) : mName(std::move(name)), mValue(std::move(value)) {}

    const std::string& Name() const { return mName; }
    const SqlValue& Value() const { return mValue; }
    bool IsNull() const { return IsSqlNull(mValue); }

    std::string StringValue() const;   // empty for NULL
    std::int32_t IntegerValue() const; // 0 for NULL or text that is no number
    std::int64_t Int64Value() const;
    double DoubleValue() const;
    bool BooleanValue() const; // non-zero numbers, and "True" in any case
    SqlBlob BlobValue() const; // text as its bytes

    void SetValue(SqlValue value);
    void SetStringValue(std::string text) { SetValue(std::move(text)); }
    void SetIntegerValue(std::int32_t value) { SetValue(std::int64_t{value}); }
    void SetInt64Value(std::int64_t value) { SetValue(value); }
    void SetDoubleValue(double value) { SetValue(value); }
    void SetBooleanValue(bool value) { SetValue(std::int64_t{value ? 1 : 0}); }
    void SetBlobValue(SqlBlob bytes) { SetValue(std::move(bytes)); }
    void SetNull() { SetValue(SqlValue{}); }

    bool Changed() const { return mChanged; }

private:
    friend class RecordSet;

    std::string mName;
    SqlValue mValue;
    bool mChanged = false;
};

} // namespace platform
