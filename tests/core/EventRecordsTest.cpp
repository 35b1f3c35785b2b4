#include "core/events/EventRecords.h"
#include "core/types/FException.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(EventRecords, EachRecordCarriesItsOwnId) {
    const std::pair<std::shared_ptr<EventObject>, EventId> cases[] = {
        {std::make_shared<ImageImportedEvent>(Guid()), 1},
        {std::make_shared<ThemeLoadedEvent>(), 2},
        {std::make_shared<ImageImportCompleteEvent>(), 5},
        {std::make_shared<NavPanelResizedEvent>(240), 8},
        {std::make_shared<ImageEditedEvent>("/tmp/a.jpg"), 10},
        {std::make_shared<ImageEditedCompleteEvent>(), 11},
        {std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncFinished), 15},
        {std::make_shared<GalleryRoomSelectedEvent>(Guid()), 23},
        {std::make_shared<MetadataReadEvent>(), 27},
        {std::make_shared<ImagesChangedEvent>(), 29},
        {std::make_shared<ImageFlagsChangedEvent>(), 30},
        {std::make_shared<UserDataImportedEvent>(), 31},
        {std::make_shared<KeywordsRefreshedEvent>(), 32},
        {std::make_shared<ImageGroupsChangedEvent>(), 33},
    };
    for (const auto& [record, id] : cases)
        EXPECT_TRUE(SameEventId(record->EventType, id)) << EventIdText(id);
}

TEST(EventRecords, PayloadsAreKeptAsGiven) {
    ImageImportCompleteEvent complete;
    EXPECT_FALSE(complete.Cancelled);
    EXPECT_EQ(complete.Count, 0);
    const Guid id;
    EXPECT_EQ(ImageImportedEvent(id).ImageId, id);
    EXPECT_EQ(NavPanelResizedEvent(312).MenuWidth, 312);
    EXPECT_EQ(ImageEditedEvent("/photos/x.jpg").ImageNativePath, "/photos/x.jpg");
}

TEST(EventRecords, ReadingARecordAsAnotherClassFailsClearly) {
    testsupport::TempHome home;
    const std::shared_ptr<EventObject> plain = std::make_shared<EventObject>(EventIds::kImageFlagsChanged);
    EXPECT_NO_THROW(EventAs<EventObject>(plain));
    try {
        EventAs<ImageImportCompleteEvent>(plain);
        ADD_FAILURE() << "no exception";
    } catch (const FException& e) {
        EXPECT_NE(e.Message().find("Event 30 carries a EventObject record"), std::string::npos)
            << e.Message();
        EXPECT_NE(e.Message().find("ImageImportCompleteEvent"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(EventAs<MetadataReadEvent>(nullptr), FException);
}
