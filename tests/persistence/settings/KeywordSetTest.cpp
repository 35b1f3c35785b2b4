#include "AppDatabaseFixture.h"

#include "core/types/FException.h"

namespace {

class KeywordSet : public AppDatabaseTest {
protected:
    KeywordSet() {
        DatabaseManager::Instance();
        db = Open(DbPath(), DerivedKey());
    }

    std::unique_ptr<platform::SQLiteDatabase> db;
};

} // namespace

TEST_F(KeywordSet, WritingTheSetReplacesWhateverTheTablesHeld) {
    ASSERT_TRUE(db->SQLExecute(
        "INSERT INTO Keywords (Id, Name) VALUES ('mine', 'Mine');"
        "INSERT INTO KeywordCategoryAssignment VALUES ('835060f9-8c9e-4f6a-b28c-3c033acd7d00', "
        "'mine');"
        "DELETE FROM KeywordCategory WHERE Name = 'Event';"));
    DatabaseManager::Instance().PopulateKeywordData(*db);
    DatabaseManager::Instance().PopulateKeywordData(*db);

    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategory"), 8);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Keywords"), 73);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategoryAssignment"), 73);
    EXPECT_EQ(Count(*db, "SELECT count(DISTINCT KeywordId) FROM KeywordCategoryAssignment"), 73)
        << "every keyword in exactly one category";
    EXPECT_TRUE(Logged("INFO: DatabaseManager | PROJDB: Add keyword data successful"));
}

TEST_F(KeywordSet, CategoriesAndKeywordsHaveTheirFixedValues) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SELECT group_concat(Name, ',') FROM (SELECT Name FROM KeywordCategory ORDER BY rowid)",
         "Auto Design,Wedding,Portrait,Seniors,Event,Budoir,Custom 1,Custom 2"},
        {"SELECT Description FROM KeywordCategory WHERE Id = '3e647c60-55c0-4200-b7f7-51b1f54b57b8'",
         "Custom Category 1"},
        {"SELECT group_concat(Name || ':' || Editable || ':' || Description, ',') FROM Keywords k JOIN "
         "KeywordCategoryAssignment a ON a.KeywordId = k.Id WHERE a.CategoryId = "
         "'835060f9-8c9e-4f6a-b28c-3c033acd7d00'",
         "Main Image:0:Auto design keyword for Main Images,Cover Photo:0:Auto design keyword for Cover Photo,"
         "Panorama:0:Auto design keyword for Panorama"},
        {"SELECT group_concat(Name, ',') FROM Keywords WHERE Editable = 0 AND Name LIKE 'Category%'",
         "Category 1,Category 1"},
        {"SELECT count(*) FROM Keywords WHERE Description IS NULL", "7"},
        {"SELECT count(*) FROM Keywords WHERE Description = ''", "63"},
        {"SELECT count(*) FROM Keywords WHERE Name = 'Location 1'", "3"},
        // Wedding's keyword rows are written with "Location" first, its assignments with "Details" first.
        {"SELECT group_concat(Name, ',') FROM (SELECT k.Name FROM KeywordCategoryAssignment a JOIN Keywords "
         "k ON "
         "k.Id = a.KeywordId WHERE a.CategoryId = '376af7db-f71a-43f9-910b-f323e4ee8d4e' ORDER BY a.rowid "
         "LIMIT 2)",
         "Details,Location"},
        {"SELECT group_concat(Name, ',') FROM (SELECT Name FROM Keywords WHERE Name IN ('Details', "
         "'Location') "
         "ORDER BY rowid)",
         "Location,Details"},
        {"SELECT Id FROM Keywords WHERE Name = 'Exit'", "cfb9f571-bbcb-4e58-ada6-3a054817a49b"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(Text(*db, sql), expected) << sql;
}

TEST_F(KeywordSet, AFailingScriptRaisesWithTheDescription) {
    ASSERT_TRUE(db->SQLExecute("DROP TABLE KeywordCategoryAssignment"));
    try {
        DatabaseManager::Instance().PopulateKeywordData(*db);
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message().rfind("Error Add keyword data: no such table", 0), 0u) << error.Message();
    }
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | PROJDB: Add keyword data no such table"));
}
