#include "platform/db/DatabaseRecord.h"

namespace platform {

void DatabaseRecord::Set(const std::string& name, SqlValue value) {
    for (auto& [column, existing] : mColumns) {
        if (column == name) {
            existing = std::move(value);
            return;
        }
    }
    mColumns.emplace_back(name, std::move(value));
}

} // namespace platform
