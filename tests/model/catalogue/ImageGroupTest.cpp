// Image groups of the open project: order and indexes kept in step with the stored rows,
// memberships read in one query, and what a missing database leaves behind.
#include "support/OpenProjectFixture.h"

#include "model/catalogue/ImageGroup.h"
#include "model/project/ProjectEvents.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using projectfixtures::OpenProjectTest;

class ImageGroupTest : public OpenProjectTest {
protected:
    ImageGroupTest() {
        bus.AddEventListener(
            EventListener(
                EventIds::kImageGroupsChanged, [this](const auto&) { ++groupEvents; }, listener),
            false);
        Create("Wedding");
    }

    static ImageGroupManager& Groups() { return ImageGroupManager::Instance(); }

    // Stored group id -> GroupIndex.
    static std::map<std::string, int> StoredIndexes() {
        std::map<std::string, int> stored;
        auto db = PersistenceManager::Instance().Access().ProjectDb();
        EXPECT_TRUE(db && db->Connect());
        for (auto rs = db->SQLSelect("SELECT Id, GroupIndex FROM ImageGroup"); rs && !rs->AfterLastRow();
             rs->MoveNext())
            stored[rs->IdxField(1)->StringValue()] = static_cast<int>(rs->IdxField(2)->IntegerValue());
        db->Close();
        return stored;
    }
    // The groups' names in list order, A, B, C ... by creation.
    std::string Order() const {
        std::string order;
        for (const auto& group : Groups().Groups)
            order += names.at(group->Id().GuidString());
        return order;
    }
    void MakeGroups(int count) {
        for (int i = 0; i < count; ++i)
            names[Groups().CreateGroup()->Id().GuidString()] = static_cast<char>('A' + i);
    }

    std::map<std::string, char> names;
    int groupEvents = 0;
};

TEST_F(ImageGroupTest, NewGroupsAreStoredAtTheEndWithoutAnEvent) {
    MakeGroups(3);
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(groupEvents, 0);
    const auto stored = StoredIndexes();
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(stored.at(Groups().Groups[i]->Id().GuidString()), static_cast<int>(i));
}

TEST_F(ImageGroupTest, MovingFollowsThePositionInTheListWithoutTheGroup) {
    struct Case {
        char moved;
        int position;
        const char* order;
    };
    for (const Case& c : {Case{'D', 0, "DABC"}, Case{'B', 2, "ACBD"}, Case{'B', 3, "ACDB"},
                          Case{'B', 99, "ACDB"}, Case{'C', -5, "CABD"}}) {
        Groups().DeleteAllGroups();
        names.clear();
        MakeGroups(4);
        std::shared_ptr<ImageGroup> moved;
        for (const auto& group : Groups().Groups)
            if (names[group->Id().GuidString()] == c.moved)
                moved = group;
        const int before = groupEvents;
        Groups().MoveGroupTo(moved, c.position);
        EXPECT_EQ(Order(), c.order) << c.moved << " to " << c.position;
        EXPECT_EQ(groupEvents, before + 1);
        // The stored indexes follow the new positions.
        Groups().Refresh();
        EXPECT_EQ(Order(), c.order) << "after reading back";
    }
    const int before = groupEvents;
    Groups().MoveGroupTo(std::shared_ptr<ImageGroup>(), 0);
    Groups().MoveGroupTo(std::make_shared<ImageGroup>(PersistenceManager::Instance()), 0);
    EXPECT_EQ(groupEvents, before + 1) << "nothing fires for no group; a stranger moves nothing but fires";
}

TEST_F(ImageGroupTest, AReadKeepsStoredGapsUntilTheNextGroupIsCreated) {
    MakeGroups(3);
    Execute(*Manager().CurrentProject()->ProjectDbFile,
            "UPDATE ImageGroup SET GroupIndex = GroupIndex * 2 + (GroupIndex = 2)"); // 0, 2, 5
    Groups().Refresh();
    ASSERT_EQ(Order(), "ABC");
    EXPECT_TRUE(Groups().Initialized);
    EXPECT_EQ(Groups().Groups[2]->Index, 5);
    EXPECT_EQ(Groups().GenerateGroupIndex(), 3);
    const auto added = Groups().CreateGroup();
    EXPECT_EQ(added->Index, 3);
    const auto stored = StoredIndexes();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(stored.at(Groups().Groups[i]->Id().GuidString()), static_cast<int>(i));
}

TEST_F(ImageGroupTest, MembershipsAreStoredOnTheImagesAndReadBackInOneQuery) {
    const auto first = AddSavedImage("a.jpg");
    const auto second = AddSavedImage("b.jpg");
    const auto loner = AddSavedImage("c.jpg");
    const auto group = Groups().CreateImageGroup({first, second});
    EXPECT_EQ(groupEvents, 1);
    Groups().AppendImagesToGroup({first}, group->Id()); // already a member: unchanged
    EXPECT_EQ(first->Groups(), std::vector<Guid>{group->Id()});
    EXPECT_EQ(groupEvents, 2);

    first->SetGroups({});
    second->SetGroups({});
    const std::vector<Guid> kept{Guid()};
    loner->SetGroups(kept);
    Groups().RefeshImageGroups({first, second, loner});
    EXPECT_EQ(first->Groups(), std::vector<Guid>{group->Id()});
    EXPECT_EQ(second->Groups(), std::vector<Guid>{group->Id()});
    EXPECT_EQ(loner->Groups(), kept) << "an image without stored rows keeps its groups";
    EXPECT_EQ(groupEvents, 3);
}

TEST_F(ImageGroupTest, DeletingAGroupRenumbersTheRestAndLeavesTheImagesInMemory) {
    const auto image = AddSavedImage("a.jpg");
    MakeGroups(4);
    const auto second = Groups().Groups[1];
    Groups().AppendImagesToGroup({image}, second->Id());
    const int before = groupEvents;
    Groups().DeleteGroup(second->Id());
    EXPECT_EQ(Order(), "ACD");
    EXPECT_EQ(groupEvents, before);
    EXPECT_EQ(image->Groups(), std::vector<Guid>{second->Id()});
    const auto stored = StoredIndexes();
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(stored.at(Groups().Groups[i]->Id().GuidString()), static_cast<int>(i));
    image->SetGroups({});
    Groups().RefeshImageGroups({image});
    EXPECT_TRUE(image->Groups().empty()) << "the membership rows went with the group";
}

TEST_F(ImageGroupTest, DeletingAllGroupsEmptiesImagesListAndTables) {
    const auto image = AddSavedImage("a.jpg");
    Groups().CreateImageGroup({image});
    Groups().DeleteAllGroups();
    EXPECT_TRUE(Groups().Groups.empty());
    EXPECT_TRUE(image->Groups().empty());
    EXPECT_TRUE(StoredIndexes().empty());
    Groups().RefeshImageGroups({image});
    EXPECT_TRUE(image->Groups().empty());
}

TEST_F(ImageGroupTest, UnloadingOnlyForgetsThatTheGroupsWereRead) {
    MakeGroups(2);
    Groups().Refresh();
    ASSERT_TRUE(Groups().Initialized);
    bus.FireEvent(std::make_shared<ProjectUnloadingEvent>(Manager().CurrentProject()));
    EXPECT_FALSE(Groups().Initialized);
    EXPECT_EQ(Groups().Groups.size(), 2u);
}

TEST_F(ImageGroupTest, WithoutADatabaseNothingChangesButTheEventsStillFire) {
    const auto image = AddSavedImage("a.jpg");
    const std::vector<Guid> kept{Guid()};
    image->SetGroups(kept);
    MakeGroups(1);
    std::filesystem::remove(Manager().CurrentProject()->ProjectDbFile->NativePath());
    Groups().Refresh();
    EXPECT_TRUE(Groups().Groups.empty());
    EXPECT_FALSE(Groups().Initialized);
    const int before = groupEvents;
    Groups().RefeshImageGroups({image});
    EXPECT_EQ(image->Groups(), kept);
    Groups().DeleteAllGroups();
    EXPECT_EQ(groupEvents, before + 2);
    EXPECT_TRUE(Logged("Could not connect to project database"));
}

} // namespace
