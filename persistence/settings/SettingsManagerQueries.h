#pragma once
// Helpers shared by the settings manager's query files.
#include "persistence/engine/PersistentObject.h"
#include "platform/Thread.h"
#include "platform/db/RecordSet.h"

#include <memory>
#include <vector>

namespace SettingsQueries {

inline constexpr const char* kSender = "SettingsManager";
inline constexpr const char* kConnectAppDb = "Could Not Connect to Application Database";
inline constexpr const char* kConnectDb = "Could Not Connect to Database";
inline constexpr const char* kConnectProjectDb = "Could Not Connect to Project Database";

// One record per row, every mapped column read (lazy ones too), appended to `list`, each stored
// through the engine it was read through; other threads get a turn after each row.
template <class T>
void AppendRecords(PersistenceManager& engine, platform::RecordSet* rs,
                   std::vector<std::shared_ptr<T>>& list) {
    for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext()) {
        auto record = std::make_shared<T>(engine);
        record->FromRecord(rs, true, false);
        list.push_back(std::move(record));
        platform::YieldToNextThread();
    }
}

// The record of the current row, stored through the engine it was read through, or nullptr when
// there is none.
template <class T> std::shared_ptr<T> FirstRecord(PersistenceManager& engine, platform::RecordSet* rs) {
    if (rs == nullptr || rs->AfterLastRow())
        return nullptr;
    auto record = std::make_shared<T>(engine);
    record->FromRecord(rs, true, false);
    return record;
}

} // namespace SettingsQueries
