// The keywords of a project's images: loading, refreshing, setting, saving and clearing them
// through the project database, and taking the design keywords off every image.
#include "KeywordFixture.h"

#include "core/log/AppLog.h"
#include "model/project/ImageRecordWrites.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace keywordfixtures;

namespace {

class ImageKeywordsTest : public KeywordTest {
protected:
    ImageKeywordsTest() {
        Create("Keywords");
        Keywords().Refresh();
    }

    // A fresh record of a stored image, as a project load makes it.
    static std::shared_ptr<Image> Reloaded(const Image& image) {
        auto copy = std::make_shared<Image>(PersistenceManager::Instance(), image.Id());
        Keywords().LoadImageKeywords(*copy);
        return copy;
    }

    static bool Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find("KeywordManager | " + text) != std::string::npos;
        });
    }
};

TEST_F(ImageKeywordsTest, SetAttachesTheCatalogueKeywordsOfTheNamesAndStoresThem) {
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> attached;
    } cases[] = {
        {"names in order, letter case ignored", {"reception", "Ceremony"}, {"Reception", "Ceremony"}},
        {"an unknown name is dropped", {"Ceremony", "Nothing Of That Name", "Exit"}, {"Ceremony", "Exit"}},
        {"a name given twice is attached twice", {"Exit", "Exit"}, {"Exit", "Exit"}},
        {"no names", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = AddSavedImage("set.jpg");
        image->SetKeywords({Keywords().TranslateToManagedKeyword(std::string("Portraits"))});

        Keywords().SetImageKeywords(*image, c.names);

        EXPECT_EQ(NamesOf(image->Keywords()), c.attached);
        for (const auto& keyword : image->Keywords())
            EXPECT_EQ(keyword, Keywords().TranslateToManagedKeyword(keyword->Id()));
        EXPECT_EQ(StoredKeywordIds(image->Id()), IdsOf(c.attached));
        // Loaded again in the order it was written, as the catalogue's own objects.
        const auto loaded = Reloaded(*image);
        EXPECT_EQ(loaded->Keywords(), image->Keywords());
    }
}

TEST_F(ImageKeywordsTest, SaveRewritesTheStoredRowsFromTheList) {
    const auto image = AddSavedImage("save.jpg");
    const auto other = AddSavedImage("other.jpg");
    Keywords().SetImageKeywords(*image, {"Ceremony", "Exit"});
    Keywords().SetImageKeywords(*other, {"Formals"});

    image->SetKeywords({Keywords().TranslateToManagedKeyword(std::string("Exit")),
                        Keywords().TranslateToManagedKeyword(std::string("Details"))});
    Keywords().SaveImageKeywords(*image);
    EXPECT_EQ(StoredKeywordIds(image->Id()), IdsOf({"Exit", "Details"}));

    image->SetKeywords({});
    Keywords().SaveImageKeywords(*image);
    EXPECT_TRUE(StoredKeywordIds(image->Id()).empty());
    EXPECT_EQ(StoredKeywordIds(other->Id()), IdsOf({"Formals"}));
    EXPECT_FALSE(DatabaseManager::Instance().ProjDbLock().Locked());
}

TEST_F(ImageKeywordsTest, ClearDeletesTheStoredRowsAndEmptiesTheList) {
    const auto image = AddSavedImage("clear.jpg");
    const auto other = AddSavedImage("other.jpg");
    Keywords().SetImageKeywords(*image, {"Ceremony", "Exit"});
    Keywords().SetImageKeywords(*other, {"Exit"});

    Keywords().ClearImageKeywords(*image);

    EXPECT_TRUE(image->Keywords().empty());
    EXPECT_TRUE(StoredKeywordIds(image->Id()).empty());
    EXPECT_EQ(StoredKeywordIds(other->Id()), IdsOf({"Exit"}));
}

TEST_F(ImageKeywordsTest, LoadSkipsKeywordsTheCatalogueDoesNotHold) {
    const auto image = AddSavedImage("load.jpg");
    const Guid unknown;
    OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                {image->Id().GuidString(), unknown.GuidString()});
    OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                {image->Id().GuidString(), ShippedId("Ceremony").GuidString()});

    const auto loaded = Reloaded(*image);

    EXPECT_EQ(NamesOf(loaded->Keywords()), std::vector<std::string>{"Ceremony"});
    // The next save drops the row the catalogue cannot name.
    Keywords().SaveImageKeywords(*loaded);
    EXPECT_EQ(StoredKeywordIds(image->Id()), IdsOf({"Ceremony"}));
}

TEST_F(ImageKeywordsTest, LoadReadsRowsOfAnImageTheProjectDoesNotList) {
    const Image unsaved(PersistenceManager::Instance());
    OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                {unsaved.Id().GuidString(), ShippedId("Exit").GuidString()});
    EXPECT_EQ(NamesOf(Reloaded(unsaved)->Keywords()), std::vector<std::string>{"Exit"});
}

TEST_F(ImageKeywordsTest, RefreshReplacesOnlyTheListsOfImagesWithStoredKeywords) {
    const auto tagged = AddSavedImage("tagged.jpg");
    const auto untagged = AddSavedImage("untagged.jpg");
    Keywords().SetImageKeywords(*tagged, {"Ceremony", "Exit"});
    const std::vector<std::shared_ptr<PersistentObject>> inMemoryOnly = {
        Keywords().TranslateToManagedKeyword(std::string("Details"))};
    untagged->SetKeywords(inMemoryOnly);
    tagged->SetKeywords({});
    const Image unlisted(PersistenceManager::Instance());
    OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                {unlisted.Id().GuidString(), ShippedId("Formals").GuidString()});
    OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                {tagged->Id().GuidString(), Guid().GuidString()});

    Keywords().RefreshImageKeywords({tagged, untagged, nullptr});

    EXPECT_EQ(NamesOf(tagged->Keywords()), (std::vector<std::string>{"Ceremony", "Exit"}));
    EXPECT_EQ(untagged->Keywords(), inMemoryOnly);
}

TEST_F(ImageKeywordsTest, CatalogueRefreshGivesTheProjectsImagesTheNewKeywordObjects) {
    const auto image = AddSavedImage("refresh.jpg");
    Keywords().SetImageKeywords(*image, {"Exit"});
    const auto old = image->Keywords().front();

    Keywords().Refresh();

    ASSERT_EQ(image->Keywords().size(), 1u);
    EXPECT_NE(image->Keywords().front(), old);
    EXPECT_EQ(image->Keywords().front(), Keywords().TranslateToManagedKeyword(old->Id()));
}

TEST_F(ImageKeywordsTest, ClearAllDesignKeywordsTakesThemOffEveryImage) {
    const auto cover = Keywords().CoverKeyword();
    const auto main = Keywords().MainImageKeyword();
    const auto panorama = Keywords().PanoramaKeyword();
    const auto exit = Keywords().TranslateToManagedKeyword(std::string("Exit"));
    const auto first = AddSavedImage("first.jpg");
    const auto second = AddSavedImage("second.jpg");
    // Stored and listed directly: no group promotion is wanted here.
    for (const auto& [image, keywords] :
         {std::pair{first, std::vector<std::shared_ptr<PersistentObject>>{cover, exit, cover}},
          std::pair{second, std::vector<std::shared_ptr<PersistentObject>>{main, panorama, exit}}}) {
        image->SetKeywords(keywords);
        Keywords().SaveImageKeywords(*image);
    }

    Keywords().ClearAllDesignKeywords();

    // Every occurrence leaves the list, as every stored row of them goes.
    EXPECT_EQ(NamesOf(first->Keywords()), std::vector<std::string>{"Exit"});
    EXPECT_EQ(NamesOf(second->Keywords()), std::vector<std::string>{"Exit"});
    EXPECT_EQ(StoredKeywordIds(first->Id()), IdsOf({"Exit"}));
    EXPECT_EQ(StoredKeywordIds(second->Id()), IdsOf({"Exit"}));
    EXPECT_TRUE(first->Groups().empty());
}

TEST_F(ImageKeywordsTest, WithoutAProjectDatabaseNothingIsWrittenAndTheFailureIsLogged) {
    const auto image = AddSavedImage("closed.jpg");
    Keywords().SetImageKeywords(*image, {"Exit"});
    const auto keywords = image->Keywords();
    Manager().CloseProject();
    DatabaseManager::Instance().SetProjectDataFile(std::nullopt);

    Keywords().ClearImageKeywords(*image);
    EXPECT_EQ(image->Keywords(), keywords);
    EXPECT_TRUE(Logged(KeywordManager::kCouldNotConnectProjectDarabase));

    // The new list replaces the old one in memory even when it cannot be stored.
    Keywords().SetImageKeywords(*image, {"Ceremony"});
    EXPECT_EQ(NamesOf(image->Keywords()), std::vector<std::string>{"Ceremony"});

    Keywords().LoadImageKeywords(*image);
    EXPECT_TRUE(image->Keywords().empty());
    EXPECT_TRUE(Logged(KeywordManager::kCouldNotConnectProjectDb));

    const auto lines = AppLog::Lines().size();
    image->SetKeywords(keywords);
    Keywords().RefreshImageKeywords({image});
    Keywords().ClearAllDesignKeywords();
    EXPECT_EQ(image->Keywords(), keywords);
    EXPECT_EQ(AppLog::Lines().size(), lines);
    EXPECT_FALSE(DatabaseManager::Instance().ProjDbLock().Locked());
}

TEST_F(ImageKeywordsTest, ADesignKeywordPutsAnUngroupedImageIntoAGroupOfItsOwn) {
    enum class Promoted { First, Last, No };
    const struct {
        const char* what;
        std::vector<std::string> names;
        bool alreadyGrouped;
        bool byLoad;
        Promoted promoted;
    } cases[] = {
        {"the cover photo leads the groups", {"Ceremony", "cover photo"}, false, false, Promoted::First},
        {"a main image follows the groups", {"Main Image"}, false, false, Promoted::Last},
        {"a panorama follows the groups", {"Panorama"}, false, false, Promoted::Last},
        {"only the first design keyword makes a group",
         {"Panorama", "Cover Photo"},
         false,
         false,
         Promoted::Last},
        {"a grouped image stays in its group", {"Cover Photo"}, true, false, Promoted::No},
        {"other keywords make no group", {"Ceremony", "Exit"}, false, false, Promoted::No},
        {"loading stored keywords promotes as well", {"Cover Photo"}, false, true, Promoted::First},
        {"loading a main image", {"Exit", "Main Image"}, false, true, Promoted::Last},
    };
    auto& groups = ImageGroupManager::Instance();
    int groupsChanged = 0;
    bus.AddEventListener(EventListener(
                             EventIds::kImageGroupsChanged, [&](const auto&) { ++groupsChanged; }, listener),
                         false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        groups.DeleteAllGroups();
        const auto existing = groups.CreateGroup();
        groups.CreateGroup();
        auto image = AddSavedImage("promoted.jpg");
        if (c.alreadyGrouped) {
            image->SetGroups({existing->Id()});
            Extensions::SaveImageGroups(*image);
        }
        groupsChanged = 0;
        if (c.byLoad) {
            for (const auto& name : c.names)
                OnProjectDb("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                            {image->Id().GuidString(), ShippedId(name).GuidString()});
            image = Reloaded(*image);
        } else {
            Keywords().SetImageKeywords(*image, c.names);
        }

        if (c.promoted == Promoted::No) {
            EXPECT_EQ(groups.Groups.size(), 2u);
            EXPECT_EQ(image->Groups().size(), c.alreadyGrouped ? 1u : 0u);
            continue;
        }
        ASSERT_EQ(groups.Groups.size(), 3u);
        const auto made = c.promoted == Promoted::First ? groups.Groups.front() : groups.Groups.back();
        EXPECT_NE(made, existing);
        EXPECT_EQ(image->Groups(), std::vector<Guid>{made->Id()});
        EXPECT_EQ(StoredGroupIds(image->Id()), std::vector<std::string>{made->Id().GuidString()});
        // Moving the cover's group to the front announces the new order.
        EXPECT_EQ(groupsChanged, c.promoted == Promoted::First ? 1 : 0);
        for (std::size_t i = 0; i < groups.Groups.size(); ++i)
            EXPECT_EQ(groups.Groups[i]->Index, static_cast<std::int32_t>(i));
        EXPECT_FALSE(DatabaseManager::Instance().ProjDbLock().Locked());
    }
}

} // namespace
