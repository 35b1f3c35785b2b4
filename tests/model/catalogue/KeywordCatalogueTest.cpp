// The keyword catalogue: reading it from the application database, lookups by Id and by name,
// the design keywords, refreshing, resetting to the shipped keywords and the bus events.
#include "KeywordFixture.h"

#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/types/FException.h"
#include "model/project/ProjectEvents.h"
#include "persistence/databases/ProjectModelAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

using namespace keywordfixtures;

namespace {

// "Ceremony" of the shipped content, in a second category besides its own.
constexpr const char* kSecondCategoryOfCeremony =
    "Insert Into KeywordCategoryAssignment Values("
    "(SELECT Id FROM KeywordCategory ORDER BY rowid LIMIT 1 OFFSET 7), "
    "(SELECT Id FROM Keywords WHERE Name = 'Ceremony'))";

using KeywordCatalogueTest = KeywordTest;

TEST_F(KeywordCatalogueTest, NothingIsKnownBeforeTheFirstRead) {
    EXPECT_FALSE(Keywords().Initialized());
    EXPECT_TRUE(Keywords().Categories().empty());
    EXPECT_EQ(Keywords().CoverKeyword(), nullptr);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(ShippedId("Ceremony")), nullptr);
}

TEST_F(KeywordCatalogueTest, ReadsTheShippedCatalogueInItsOrder) {
    Keywords().Refresh();

    EXPECT_TRUE(Keywords().Initialized());
    const auto& shipped = BuiltInKeywords::Categories();
    const auto categories = Keywords().Categories();
    ASSERT_EQ(categories.size(), shipped.size());
    EXPECT_EQ(categories.size(), 8u);
    for (std::size_t c = 0; c < shipped.size(); ++c) {
        SCOPED_TRACE(shipped[c].name);
        EXPECT_EQ(categories[c]->Id(), Guid(shipped[c].id));
        EXPECT_EQ(categories[c]->Name, shipped[c].name);
        EXPECT_EQ(categories[c]->Description, shipped[c].description);
        ASSERT_EQ(categories[c]->Keywords.size(), shipped[c].keywords.size());
        for (std::size_t k = 0; k < shipped[c].keywords.size(); ++k) {
            const auto& keyword = *categories[c]->Keywords[k];
            EXPECT_EQ(keyword.Id(), Guid(shipped[c].keywords[k].id));
            EXPECT_EQ(keyword.Name, shipped[c].keywords[k].name);
            EXPECT_EQ(keyword.Description, shipped[c].keywords[k].description.value_or(""));
            EXPECT_EQ(keyword.Editable, shipped[c].keywords[k].editable);
            EXPECT_FALSE(keyword.ProjectDb());
        }
    }
    // The flat list is every category's keywords in order, the very same objects.
    const auto all = Keywords().GetAllKeywords();
    EXPECT_EQ(all.size(), 73u);
    EXPECT_EQ(Keywords().Keywords(), all);
    EXPECT_EQ(all.front(), categories.front()->Keywords.front());
}

TEST_F(KeywordCatalogueTest, DesignKeywordsAreTheCataloguesOwnNotEditableKeywords) {
    Keywords().Refresh();
    const struct {
        std::shared_ptr<Keyword> keyword;
        const char* name;
        Extensions::ManagedKeyword kind;
    } cases[] = {{Keywords().CoverKeyword(), "Cover Photo", Extensions::ManagedKeyword::Cover},
                 {Keywords().MainImageKeyword(), "Main Image", Extensions::ManagedKeyword::MainImage},
                 {Keywords().PanoramaKeyword(), "Panorama", Extensions::ManagedKeyword::Panorama}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.keyword, nullptr);
        EXPECT_EQ(c.keyword->Name, c.name);
        EXPECT_FALSE(c.keyword->Editable);
        EXPECT_EQ(c.keyword, Keywords().TranslateToManagedKeyword(c.keyword->Id()));
        // The image tests of the lower layers see the same keyword.
        EXPECT_EQ(Extensions::ManagedKeywordId(c.kind), c.keyword->Id());
    }
    EXPECT_EQ(TranslateToManagedKeyword(ShippedId("Ceremony")),
              Keywords().TranslateToManagedKeyword("Ceremony"));
}

TEST_F(KeywordCatalogueTest, LookupsByNameIgnoreLetterCaseOnly) {
    Keywords().Refresh();
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"Cover Photo", true}, {"cover photo", true},          {"COVER PHOTO", true},
                 {"Ceremony", true},    {" Cover Photo", false},        {"Cover Photo ", false},
                 {"", false},           {"Nothing Of That Name", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keyword = Keywords().TranslateToManagedKeyword(std::string(c.name));
        EXPECT_EQ(keyword != nullptr, c.found);
        EXPECT_EQ(Keywords().IsManageKeyword(c.name), c.found);
        if (keyword) {
            EXPECT_TRUE(EqualsIgnoringCase(keyword->Name, c.name));
        }
    }
    // Of equal names in different categories the first in list order is found.
    const auto all = Keywords().Keywords();
    const auto first =
        std::find_if(all.begin(), all.end(), [](const auto& k) { return k->Name == "Location 1"; });
    ASSERT_NE(first, all.end());
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(std::string("LOCATION 1")), *first);

    const auto wedding = Keywords().GetKeywordCategory(std::string("WEDDING"));
    ASSERT_NE(wedding, nullptr);
    EXPECT_EQ(wedding->Name, "Wedding");
    EXPECT_EQ(Keywords().GetKeywordCategory(wedding->Id()), wedding);
    EXPECT_EQ(Keywords().GetKeywordCategory(std::string(" Wedding")), nullptr);
}

TEST_F(KeywordCatalogueTest, LookupsByIdFindOnlyCatalogueKeywords) {
    Keywords().Refresh();
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(ShippedId("Ceremony"))->Name, "Ceremony");
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(Guid()), nullptr);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(Guid(true)), nullptr);
    EXPECT_EQ(Keywords().GetKeywordCategory(Guid(true)), nullptr);
}

TEST_F(KeywordCatalogueTest, AssignmentsDecideWhatTheCatalogueHolds) {
    OnAppDb(kSecondCategoryOfCeremony);
    OnAppDb("Insert Into KeywordCategory Values('11111111-2222-3333-4444-555555555555', 'Empty', '')");
    OnAppDb("Insert Into Keywords Values('66666666-7777-8888-9999-000000000000', 'Unassigned', '', 1)");
    Keywords().Refresh();

    EXPECT_EQ(Keywords().Categories().size(), 8u);
    EXPECT_EQ(Keywords().GetKeywordCategory(std::string("Empty")), nullptr);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(std::string("Unassigned")), nullptr);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(Guid("66666666-7777-8888-9999-000000000000")), nullptr);

    // Two objects with one Id, one in each category; lookups give the first in list order.
    std::vector<std::shared_ptr<Keyword>> ceremonies;
    for (const auto& keyword : Keywords().Keywords())
        if (keyword->Id() == ShippedId("Ceremony"))
            ceremonies.push_back(keyword);
    ASSERT_EQ(ceremonies.size(), 2u);
    EXPECT_NE(ceremonies[0], ceremonies[1]);
    EXPECT_EQ(Keywords().Keywords().size(), 74u);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(ShippedId("Ceremony")), ceremonies[0]);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(std::string("ceremony")), ceremonies[0]);
    EXPECT_EQ(Keywords().Categories().back()->Keywords.back(), ceremonies[1]);
}

TEST_F(KeywordCatalogueTest, ReadingTheDatabaseChangesNothingHeld) {
    Keywords().Refresh();
    const auto before = Keywords().Keywords();
    OnAppDb("Update Keywords Set Name = 'Vows' Where Name = 'Ceremony'");

    const auto read = Keywords().ReadFromDB();
    EXPECT_EQ(read.size(), 8u);
    EXPECT_EQ(Keywords().Keywords(), before);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(std::string("Vows")), nullptr);

    auto copy = Keywords().GetAllKeywords();
    copy.clear();
    EXPECT_EQ(Keywords().GetAllKeywords().size(), 73u);
}

TEST_F(KeywordCatalogueTest, RefreshReplacesTheCatalogueAndItsDesignKeywords) {
    Keywords().Refresh();
    const auto oldCover = Keywords().CoverKeyword();
    OnAppDb("Update Keywords Set Name = 'Vows' Where Name = 'Ceremony'");
    keywordsRefreshed = 0;

    Keywords().Refresh();

    EXPECT_EQ(keywordsRefreshed, 1);
    EXPECT_NE(Keywords().TranslateToManagedKeyword(std::string("Vows")), nullptr);
    EXPECT_FALSE(Keywords().IsManageKeyword("Ceremony"));
    const auto cover = Keywords().CoverKeyword();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover, oldCover);
    EXPECT_EQ(cover->Id(), oldCover->Id());
    EXPECT_EQ(cover, Keywords().TranslateToManagedKeyword(cover->Id()));
}

TEST_F(KeywordCatalogueTest, AMissingDesignKeywordIsLookedForAgainAfterARefresh) {
    OnAppDb("Delete From KeywordCategoryAssignment Where KeywordId = '" + ShippedId("Panorama").GuidString() +
            "'");
    Keywords().Refresh();
    EXPECT_EQ(Keywords().PanoramaKeyword(), nullptr);
    EXPECT_EQ(Keywords().PanoramaKeyword(), nullptr);
    EXPECT_EQ(Extensions::ManagedKeywordId(Extensions::ManagedKeyword::Panorama), std::nullopt);

    OnAppDb("Insert Into KeywordCategoryAssignment Values((SELECT Id FROM KeywordCategory ORDER BY rowid "
            "LIMIT 1), '" +
            ShippedId("Panorama").GuidString() + "')");
    Keywords().Refresh();
    ASSERT_NE(Keywords().PanoramaKeyword(), nullptr);
    EXPECT_EQ(Keywords().PanoramaKeyword()->Id(), ShippedId("Panorama"));
}

TEST_F(KeywordCatalogueTest, ResetRestoresTheShippedKeywordsAndKeepsTheDesignKeywordsFound) {
    Keywords().Refresh();
    const auto oldCover = Keywords().CoverKeyword();
    OnAppDb("Update Keywords Set Name = 'Vows' Where Name = 'Ceremony'");
    OnAppDb("Delete From KeywordCategoryAssignment Where KeywordId = (Select Id From Keywords Where Name = "
            "'Reception')");
    keywordsRefreshed = 0;

    Keywords().Reset();

    EXPECT_EQ(keywordsRefreshed, 1);
    EXPECT_EQ(Keywords().Keywords().size(), 73u);
    EXPECT_EQ(Keywords().TranslateToManagedKeyword(std::string("Ceremony"))->Id(), ShippedId("Ceremony"));
    EXPECT_TRUE(Keywords().IsManageKeyword("Reception"));
    EXPECT_FALSE(Keywords().IsManageKeyword("Vows"));
    // Until the next refresh the design keywords are the objects cached before.
    EXPECT_EQ(Keywords().CoverKeyword(), oldCover);
    EXPECT_NE(Keywords().TranslateToManagedKeyword(oldCover->Id()), oldCover);
    Keywords().Refresh();
    EXPECT_EQ(Keywords().CoverKeyword(), Keywords().TranslateToManagedKeyword(oldCover->Id()));
}

// Writes the shipped keywords and then fails, as a broken script would half-way.
class FailingKeywordScript : public DatabaseManager {
public:
    void PopulateKeywordData(platform::SQLiteDatabase& db) override {
        DatabaseManager::PopulateKeywordData(db);
        db.SQLExecute("Delete From Keywords Where Name = 'Ceremony'");
        throw FException("the keyword script failed");
    }
};

TEST_F(KeywordCatalogueTest, AFailedResetChangesNothing) {
    DatabaseManager::ResetForTesting();
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<FailingKeywordScript>(); });
    DatabaseManager::Instance();
    DatabaseManager::SetFactoryForTesting(nullptr);
    OnAppDb("Update Keywords Set Name = 'Vows' Where Name = 'Ceremony'");
    Keywords().Refresh();
    keywordsRefreshed = 0;

    EXPECT_THROW(Keywords().Reset(), FException);

    EXPECT_EQ(keywordsRefreshed, 0);
    EXPECT_FALSE(DatabaseManager::Instance().AppDbLock().Locked());
    EXPECT_TRUE(Keywords().IsManageKeyword("Vows"));
    Keywords().Refresh();
    EXPECT_EQ(Keywords().Keywords().size(), 73u);
    EXPECT_TRUE(Keywords().IsManageKeyword("Vows"));
}

TEST_F(KeywordCatalogueTest, ListensForProjectUnloadingAndUserDataImports) {
    Keywords().Refresh();
    const auto before = Keywords().Keywords();
    const auto cover = Keywords().CoverKeyword();

    bus.FireEvent(std::make_shared<ProjectUnloadingEvent>(nullptr));
    EXPECT_FALSE(Keywords().Initialized());
    EXPECT_EQ(Keywords().Keywords(), before);
    EXPECT_EQ(Keywords().CoverKeyword(), cover);

    keywordsRefreshed = 0;
    OnAppDb("Update Keywords Set Name = 'Vows' Where Name = 'Ceremony'");
    bus.FireEvent(std::make_shared<UserDataImportedEvent>());
    EXPECT_EQ(keywordsRefreshed, 1);
    EXPECT_TRUE(Keywords().Initialized());
    EXPECT_TRUE(Keywords().IsManageKeyword("Vows"));
}

TEST_F(KeywordCatalogueTest, TheLowerLayersLoseTheCatalogueWithTheManager) {
    Keywords().Refresh();
    ASSERT_NE(TranslateToManagedKeyword(ShippedId("Ceremony")), nullptr);
    KeywordManager::ResetInstance();
    EXPECT_EQ(TranslateToManagedKeyword(ShippedId("Ceremony")), nullptr);
    EXPECT_EQ(Extensions::ManagedKeywordId(Extensions::ManagedKeyword::Cover), std::nullopt);
}

TEST_F(KeywordCatalogueTest, LookupsOnAnotherThreadSeeAWholeCatalogueAndNoStaleDesignKeyword) {
    Keywords().Refresh();
    const Guid ceremony = ShippedId("Ceremony");
    std::atomic<bool> done{false};
    std::atomic<int> misses{0};
    std::thread reader([&] {
        while (!done) {
            const auto keyword = Keywords().TranslateToManagedKeyword(std::string("Ceremony"));
            if (!keyword || keyword->Id() != ceremony || !Keywords().CoverKeyword() ||
                Keywords().GetAllKeywords().size() != 73u)
                ++misses;
        }
    });
    for (int i = 0; i < 20; ++i)
        Keywords().Refresh();
    done = true;
    reader.join();

    EXPECT_EQ(misses, 0);
    // The cached cover keyword belongs to the catalogue now held, not to one replaced meanwhile.
    EXPECT_EQ(Keywords().CoverKeyword(),
              Keywords().TranslateToManagedKeyword(Keywords().CoverKeyword()->Id()));
}

} // namespace
