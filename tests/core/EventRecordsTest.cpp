#include "core/events/EventRecords.h"
#include "core/types/FException.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(EventRecords, EachRecordCarriesItsOwnId) {
    using GlobalDefs::EnumChangeType;
    using GlobalDefs::EnumModuleView;
    using GlobalDefs::EnumSubProjects;
    const std::pair<std::shared_ptr<EventObject>, EventId> cases[] = {
        {std::make_shared<ImageImportedEvent>(Guid()), 1},
        {std::make_shared<ThemeLoadedEvent>(), 2},
        {std::make_shared<ModuleIsolateEvent>(EnumModuleView::ImageBrander), 3},
        {std::make_shared<ProjectLoadedEvent>(nullptr), 4},
        {std::make_shared<ImageImportCompleteEvent>(), 5},
        {std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::Gallery), 6},
        {std::make_shared<NavPanelResizedEvent>(240), 8},
        {std::make_shared<CanvasSizeChangedEvent>(EnumModuleView::AlbumZudodadu), 9},
        {std::make_shared<ImageEditedEvent>("/tmp/a.jpg"), 10},
        {std::make_shared<ImageEditedCompleteEvent>(), 11},
        {std::make_shared<ProjectUnloadingEvent>(nullptr), 14},
        {std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncFinished), 15},
        {std::make_shared<AlbumBackgroundSelectedEvent>(nullptr), 18},
        {std::make_shared<NewProjectSubItemRequestedEvent>(EnumSubProjects::Album, nullptr), 19},
        {std::make_shared<SubItemsChangedEvent>(EnumSubProjects::Album, EnumChangeType::Added, nullptr,
                                                nullptr),
         20},
        {std::make_shared<ProjectsChangedEvent>(EnumChangeType::Removed, nullptr), 21},
        {std::make_shared<GalleryRoomSelectedEvent>(Guid()), 23},
        {std::make_shared<ProjectItemUpdatedEvent>(EnumModuleView::GalleryZudodadu), 25},
        {std::make_shared<MetadataReadEvent>(), 27},
        {std::make_shared<ImportedImageLoadedEvent>(nullptr), 28},
        {std::make_shared<ImagesChangedEvent>(), 29},
        {std::make_shared<ImageFlagsChangedEvent>(), 30},
        {std::make_shared<UserDataImportedEvent>(), 31},
        {std::make_shared<KeywordsRefreshedEvent>(), 32},
        {std::make_shared<ImageGroupsChangedEvent>(), 33},
        {std::make_shared<StyleSelectedEvent>(nullptr, true), std::string("StyleSelectedEvent")},
        {std::make_shared<SaveStyleEvent>(nullptr, EventIds::kPinStyle), std::string("PinStyleEvent")},
    };
    for (const auto& [record, id] : cases)
        EXPECT_TRUE(SameEventId(record->EventType, id)) << EventIdText(id);
}

TEST(EventRecords, PayloadsAreKeptAsGiven) {
    auto isolate = ModuleIsolateEvent(GlobalDefs::EnumModuleView::BlogCollage);
    EXPECT_EQ(isolate.ModuleType, GlobalDefs::EnumModuleView::BlogCollage);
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
