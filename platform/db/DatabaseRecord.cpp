#include "platform/db/DatabaseRecord.h"

namespace platform {

void DatabaseRecord::Set(const std::string& name, SqlValue value) {
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (mNames[i] == name) {
            mValues[i] = std::move(value);
            return;
        }
    }
    mNames.push_back(name);
    mValues.push_back(std::move(value));
}

void DatabaseRecord::Reserve(std::size_t columns) {
    mNames.reserve(columns);
    mValues.reserve(columns);
}

const SqlValue* DatabaseRecord::Find(const std::string& name) const {
    for (std::size_t i = 0; i < mNames.size(); ++i)
        if (mNames[i] == name)
            return &mValues[i];
    return nullptr;
}

} // namespace platform
