#include "model/project/ProjectKinds.h"

#include "core/types/GlobalDefs.h"

#include <gtest/gtest.h>

#include <utility>

using namespace GlobalDefs;

TEST(ProjectKinds, StoredValuesNeverChange) {
    EXPECT_EQ(ToInt(EnumSubProjects::Gallery), 6);
    EXPECT_EQ(ToInt(EnumModuleView::GetStarted), 7);
}

TEST(ProjectKinds, SubProjectKindsSelectTheirModuleView) {
    const std::pair<int, EnumModuleView> cases[] = {
        {0, EnumModuleView::AlbumZudodadu}, {1, EnumModuleView::BlogCollage},
        {2, EnumModuleView::ImageBrander},  {6, EnumModuleView::GalleryZudodadu},
        {3, EnumModuleView::AlbumZudodadu}, {-1, EnumModuleView::AlbumZudodadu}};
    for (const auto& [kind, view] : cases)
        EXPECT_EQ(ModuleViewFor(static_cast<EnumSubProjects>(kind)), view) << kind;
}
