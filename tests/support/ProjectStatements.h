#pragma once
// A statement run on the open project's database as another program would write it, under the
// project database's lock, for tests that set rows up or change them behind the model's back.
#include "core/threads/SimpleLock.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

inline void OnProjectDb(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
    auto& databases = DatabaseManager::Instance();
    const auto db = databases.ProjectDb();
    ASSERT_TRUE(db);
    SimpleLock::Hold hold(databases.ProjDbLock());
    ASSERT_TRUE(db->Connect());
    EXPECT_TRUE(db->SQLExecute(sql, values)) << db->ErrorMessage();
    db->Close();
}

} // namespace testsupport
