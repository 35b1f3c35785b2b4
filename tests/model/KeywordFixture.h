#pragma once
// An open project with the shipped keyword catalogue read, and direct access to the keyword
// rows of the application and project databases.
#include "support/OpenProjectFixture.h"

#include "core/threads/SimpleLock.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/BuiltInKeywords.h"
#include "platform/db/RecordSet.h"
#include "support/ColumnValues.h"
#include "support/ProjectStatements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keywordfixtures {

inline KeywordManager& Keywords() {
    return KeywordManager::Instance();
}

// The Id of a shipped keyword, by its name.
inline Guid ShippedId(const std::string& name) {
    for (const auto& category : BuiltInKeywords::Categories())
        for (const auto& keyword : category.keywords)
            if (keyword.name == name)
                return Guid(keyword.id);
    ADD_FAILURE() << "no shipped keyword " << name;
    return Guid(true);
}

inline std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<PersistentObject>>& keywords) {
    std::vector<std::string> names;
    for (const auto& keyword : keywords)
        names.push_back(std::dynamic_pointer_cast<Keyword>(keyword)->Name);
    return names;
}

class KeywordTest : public projectfixtures::OpenProjectTest {
protected:
    KeywordTest() {
        bus.AddEventListener(
            EventListener(
                EventIds::kKeywordsRefreshed, [this](const auto&) { ++keywordsRefreshed; }, listener),
            false);
    }

    // Runs a statement on the application database as the catalogue's users do.
    static void OnAppDb(const std::string& sql) {
        auto& databases = DatabaseManager::Instance();
        const auto db = databases.AppDataDb();
        SimpleLock::Hold hold(databases.AppDbLock());
        ASSERT_TRUE(db->Connect());
        EXPECT_TRUE(db->SQLExecute(sql)) << db->ErrorMessage();
        db->Close();
    }

    // Runs a statement on the open project's database.
    static void OnProjectDb(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
        testsupport::OnProjectDb(sql, values);
    }

    // The first column of `select`, given an image's Id, in the order the rows were written.
    static std::vector<std::string> StoredIds(const std::string& select, const Guid& imageId) {
        auto& databases = DatabaseManager::Instance();
        const auto db = databases.ProjectDb();
        if (!db)
            return {};
        SimpleLock::Hold hold(databases.ProjDbLock());
        EXPECT_TRUE(db->Connect());
        auto ids = testsupport::ColumnValues(*db, select + " ORDER BY rowid", {imageId.GuidString()});
        db->Close();
        return ids;
    }
    static std::vector<std::string> StoredKeywordIds(const Guid& imageId) {
        return StoredIds("SELECT KeywordId FROM ProjectItemKeywords WHERE ProjectItemId = ?", imageId);
    }
    static std::vector<std::string> StoredGroupIds(const Guid& imageId) {
        return StoredIds("SELECT GroupId FROM ImageGroupImages WHERE ImageId = ?", imageId);
    }

    static std::vector<std::string> IdsOf(const std::vector<std::string>& names) {
        std::vector<std::string> ids;
        for (const auto& name : names)
            ids.push_back(ShippedId(name).GuidString());
        return ids;
    }

    int keywordsRefreshed = 0;
};

} // namespace keywordfixtures
