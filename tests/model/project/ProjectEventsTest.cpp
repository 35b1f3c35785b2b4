#include "model/project/ProjectEvents.h"

#include <gtest/gtest.h>

TEST(ProjectEvents, EachRecordCarriesItsOwnId) {
    using GlobalDefs::EnumChangeType;
    using GlobalDefs::EnumModuleView;
    using GlobalDefs::EnumSubProjects;
    const std::pair<std::shared_ptr<EventObject>, EventId> cases[] = {
        {std::make_shared<ModuleIsolateEvent>(EnumModuleView::ImageBrander), 3},
        {std::make_shared<ProjectLoadedEvent>(nullptr), 4},
        {std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::Gallery), 6},
        {std::make_shared<CanvasSizeChangedEvent>(EnumModuleView::AlbumZudodadu), 9},
        {std::make_shared<ProjectUnloadingEvent>(nullptr), 14},
        {std::make_shared<AlbumBackgroundSelectedEvent>(nullptr), 18},
        {std::make_shared<NewProjectSubItemRequestedEvent>(EnumSubProjects::Album, nullptr), 19},
        {std::make_shared<SubItemsChangedEvent>(EnumSubProjects::Album, EnumChangeType::Added, nullptr,
                                                nullptr),
         20},
        {std::make_shared<ProjectsChangedEvent>(EnumChangeType::Removed, nullptr), 21},
        {std::make_shared<ProjectItemUpdatedEvent>(EnumModuleView::GalleryZudodadu), 25},
        {std::make_shared<ImportedImageLoadedEvent>(nullptr), 28},
    };
    for (const auto& [record, id] : cases)
        EXPECT_TRUE(SameEventId(record->EventType, id)) << EventIdText(id);
}

TEST(ProjectEvents, PayloadsAreKeptAsGiven) {
    auto isolate = ModuleIsolateEvent(GlobalDefs::EnumModuleView::BlogCollage);
    EXPECT_EQ(isolate.ModuleType, GlobalDefs::EnumModuleView::BlogCollage);
}
