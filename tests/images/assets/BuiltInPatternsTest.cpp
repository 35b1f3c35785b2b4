#include "../grid/ThumbnailGridFixture.h"

#include "images/assets/BuiltInPatterns.h"
#include "persistence/settings/SettingsManager.h"

using namespace gridfixture;

namespace {

class BuiltInPatterns : public GridTest {};

TEST_F(BuiltInPatterns, ThePatternsWellShowsTheNineteenShippedPatternsInOrder) {
    const auto patterns = AssetLibrary::BuiltInPatternImages(settings);
    ASSERT_EQ(patterns.size(), 19u);
    EXPECT_EQ(patterns.front()->Id(), Guid("2100ff00-1373-4770-9ea3-3aea032e78ed"));
    EXPECT_EQ(patterns.back()->Id(), Guid("2100ff00-1373-4770-9ea3-e096e94ee674"));
    for (const auto& pattern : patterns) {
        EXPECT_TRUE(pattern->IsPattern());
        EXPECT_EQ(pattern->FileName(), "Background Pattern");
        ASSERT_TRUE(pattern->Thumb()) << "the build ships every thumbnail";
    }
    EXPECT_NE(AssetLibrary::BuiltInPatternImages(settings).front(), patterns.front())
        << "new records every call";

    const auto grid = MakeAssetGrid(patterns);
    EXPECT_EQ(grid->ScrollPanel()->Children().size(), 19u);
}

} // namespace
