#include "StoredFixtures.h"

#include <gtest/gtest.h>

using namespace Introspection;
using namespace fixtures;
using Kind = GlobalDefs::EnumSqlDataType;

namespace {

std::vector<std::string> Names(const std::vector<const PropertyInfo*>& properties) {
    std::vector<std::string> names;
    for (const auto* property : properties)
        names.push_back(property->Name());
    return names;
}

std::shared_ptr<Zone> ZoneWithFrames(int count) {
    auto zone = std::make_shared<Zone>();
    zone->mName = "zone";
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<Frame>();
        frame->mZoneId = zone->Id();
        frame->mIndex = i;
        frame->mCaption = "frame " + std::to_string(i);
        zone->mFrames.push_back(frame);
    }
    return zone;
}

} // namespace

TEST(StoredObjectDescriptors, PropertiesListInheritedFirstThenByName) {
    EXPECT_EQ(Names(StoredKeyword::ClassInfo().GetProperties()),
              (std::vector<std::string>{"CachedCopy", "Id", "ProjectDb", "Description", "Editable", "Name"}));
    const auto map = StoredKeyword().ToPropertyInfoMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(Names(map.at(Kind::Text)), (std::vector<std::string>{"Id", "Description", "Name"}));
    EXPECT_EQ(Names(map.at(Kind::Boolean)), (std::vector<std::string>{"Editable"}));
    // Inherited child properties come before the class's own.
    EXPECT_EQ(Names(FancyZone().GetPropertiesWithAttribute("childTable")),
              (std::vector<std::string>{"Cover", "Frames", "Badges"}));
    EXPECT_TRUE(StoredKeyword().GetPropertiesWithAttribute("childTable").empty());
}

TEST(StoredObjectDescriptors, AttributeQueries) {
    Sample sample;
    EXPECT_EQ(sample.GetAttribute("table").ToText(), "Samples"); // declared "Table"
    EXPECT_EQ(FancyZone().TableName(), "Zone");
    EXPECT_TRUE(PersistentObject(PersistenceManager::Instance()).TableName().empty());
    EXPECT_FALSE(sample.ContainsAttribute("table")); // class level is not searched
    EXPECT_TRUE(Zone().ContainsAttribute("childTable"));
    EXPECT_FALSE(StoredKeyword().ContainsAttribute("childTable"));
    EXPECT_TRUE(sample.ContainsAttribute("lazy", true));
    const auto& label = *Sample::ClassInfo().FindProperty("Label"); // "Persist" = "true"
    EXPECT_TRUE(PersistentObject::ContainsAttribute(label.GetAttributes(), "persist", true));
    const auto& index = *Frame::ClassInfo().FindProperty("Index");
    EXPECT_EQ(PersistentObject::GetAttribute(index.GetAttributes(), "column").ToText(), "FrameIndex");
    EXPECT_TRUE(PersistentObject::GetAttribute(index.GetAttributes(), "sortColumn").IsNil());

    Frame frame;
    frame.SetPropertyByAttribute("sortIndex", Variant(std::int32_t{3}));
    EXPECT_EQ(frame.mIndex, 3);
    StoredKeyword keyword;
    keyword.SetPropertyByAttribute("sortIndex", Variant(std::int32_t{3})); // nothing carries it
    EXPECT_EQ(keyword.mName, "");
}

TEST(Cloning, CloneCopiesStoredValuesOnly) {
    auto sample = std::make_shared<Sample>();
    sample->mLabel = "label";
    sample->mScratch = "changed";
    sample->mPhoto = MakePicture(false);
    sample->mProxy = MakePicture(false);
    sample->SetProjectDb(false);
    sample->TakeSnapshot();

    auto same = std::dynamic_pointer_cast<Sample>(sample->Clone(false));
    ASSERT_NE(same, nullptr);
    EXPECT_NE(same, sample);
    EXPECT_EQ(same->Id(), sample->Id());
    EXPECT_EQ(same->mLabel, "label");
    EXPECT_EQ(same->mScratch, "changed");    // persisted, even without a column
    EXPECT_EQ(same->mPhoto, sample->mPhoto); // the same picture object
    EXPECT_EQ(same->mProxy, nullptr);        // lazy: left as constructed
    EXPECT_TRUE(same->ProjectDb());          // not stored: as constructed
    EXPECT_EQ(same->CachedCopy(), nullptr);

    auto fresh = sample->Clone(true);
    EXPECT_NE(fresh->Id(), sample->Id());
    EXPECT_FALSE(fresh->Id().IsEmpty());
}

TEST(Cloning, CloneDeepGivesNewIdsAndRelinksChildren) {
    auto zone = ZoneWithFrames(3);
    auto cover = std::make_shared<Frame>();
    zone->mCover = cover;
    const auto sourceIds =
        std::vector<Guid>{zone->mFrames[0]->Id(), zone->mFrames[1]->Id(), zone->mFrames[2]->Id()};

    auto copy = std::dynamic_pointer_cast<Zone>(zone->CloneDeep());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Id(), zone->Id());
    EXPECT_EQ(copy->mName, "zone");
    ASSERT_EQ(copy->mFrames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& frame = copy->mFrames[static_cast<std::size_t>(i)];
        EXPECT_NE(frame, zone->mFrames[static_cast<std::size_t>(i)]);
        EXPECT_NE(frame->Id(), sourceIds[static_cast<std::size_t>(i)]);
        EXPECT_EQ(frame->mZoneId, copy->Id());
        EXPECT_EQ(frame->mIndex, i);
        EXPECT_EQ(frame->mCaption, "frame " + std::to_string(i));
    }
    ASSERT_NE(copy->mCover, nullptr);
    EXPECT_NE(copy->mCover, cover);
    EXPECT_EQ(copy->mCover->mZoneId, copy->Id());
    // The source is untouched.
    EXPECT_EQ(zone->mFrames[0]->mZoneId, zone->Id());
    EXPECT_EQ(zone->mFrames[0]->Id(), sourceIds[0]);
    EXPECT_EQ(cover->mZoneId, Guid(true));

    // Without children a deep clone is a clone under a new id.
    auto empty = std::dynamic_pointer_cast<Zone>(std::make_shared<Zone>()->CloneDeep());
    EXPECT_TRUE(empty->mFrames.empty());
    EXPECT_EQ(empty->mCover, nullptr);
}

TEST(Cloning, AClassWithoutParameterlessConstructorCannotBeCloned) {
    Fixed fixed(1);
    EXPECT_THROW(fixed.Clone(false), FException);
    auto zone = std::make_shared<Zone>();
    zone->mFrames.push_back(nullptr); // nothing to copy
    EXPECT_TRUE(std::dynamic_pointer_cast<Zone>(zone->CloneDeep())->mFrames.empty());
}

TEST(ChangeTracking, DirtyComparesStoredValuesWithTheSnapshot) {
    auto sample = std::make_shared<Sample>();
    sample->mLabel = "Name";
    sample->mPhoto = MakePicture(false);
    EXPECT_FALSE(sample->Dirty()); // no snapshot yet
    sample->TakeSnapshot();
    EXPECT_FALSE(sample->Dirty());

    struct Case {
        const char* what;
        std::function<void(Sample&)> change;
        bool dirty;
    };
    const std::vector<Case> cases{
        {"letter case", [](Sample& s) { s.mLabel = "name"; }, true},
        {"number", [](Sample& s) { s.mCount = 1; }, true},
        {"persist-only value", [](Sample& s) { s.mScratch = "other"; }, true},
        {"lazy value loaded", [](Sample& s) { s.mProxy = MakePicture(true); }, true},
        {"another picture", [](Sample& s) { s.mPhoto = MakePicture(false); }, true},
        {"database choice", [](Sample& s) { s.SetProjectDb(false); }, false},
        {"same value again", [](Sample& s) { s.mLabel = "Name"; }, false},
    };
    for (const auto& c : cases) {
        auto copy = std::dynamic_pointer_cast<Sample>(sample->Clone(false));
        copy->SetCachedCopy(sample->CachedCopy());
        c.change(*copy);
        EXPECT_EQ(copy->Dirty(), c.dirty) << c.what;
    }

    auto zone = ZoneWithFrames(1);
    zone->TakeSnapshot();
    zone->mFrames.push_back(std::make_shared<Frame>());
    EXPECT_FALSE(zone->Dirty()); // child collections are not stored values

    zone->SetCachedCopy(std::make_shared<Frame>());
    EXPECT_THROW(zone->Dirty(), FException);
}
