// The album's image well: the patterns well in the image grid's place, switched by the album
// summary bar, always as large as the image grid.
#include "album/chrome/AlbumBuilderFilmstrip.h"
#include "model/catalogue/KeywordManager.h"

#include "../AlbumFixture.h"
#include "album/chrome/AlbumSummaryBar.h"
#include "core/events/EventManager.h"
#include "images/assets/AssetGridControl.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "platform/GuiSession.h"
#include "ui/widgets/FlatUIImageButton.h"

namespace {

class AlbumBuilderFilmstripTest : public albumfixtures::AlbumTest {
protected:
    AlbumBuilderFilmstripTest() {
        platform::EnsureGuiApplication();
        parent->Reposition({0, 0, 1200, 900});
        well->Reposition({0, 900 - 240, 1200, 240});
        parent->AddChild(well);
    }

    EventManager bus;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<ImageMetaController> controller =
        std::make_shared<ImageMetaController>(KeywordManager::Instance());
    std::shared_ptr<AlbumSummaryBar> bar =
        std::make_shared<AlbumSummaryBar>(ProjectManager::Instance(), controller, nullptr);
    std::shared_ptr<AlbumBuilderFilmstrip> well = std::make_shared<AlbumBuilderFilmstrip>(
        ProjectManager::Instance(), controller, bar, FilmStrip::Services{});
};

TEST_F(AlbumBuilderFilmstripTest, ThePatternsWellStartsHiddenInTheGridsPlaceWithTheBuiltInPatterns) {
    const auto& patterns = *well->PatternsWell();
    EXPECT_FALSE(patterns.Visible());
    EXPECT_TRUE(well->Grid()->Visible());
    EXPECT_EQ(patterns.Bounds(), well->Grid()->Bounds());
    EXPECT_EQ(patterns.Top(), 60);
    EXPECT_EQ(patterns.Height(), 180);
    EXPECT_EQ(patterns.LayoutMode, 2);
    EXPECT_EQ(patterns.SelectionMode(), GlobalDefs::EnumListSelectionMode::Single);
    EXPECT_FALSE(patterns.Images().empty());
}

TEST_F(AlbumBuilderFilmstripTest, TheBarsButtonsSwitchTheWells) {
    bar->PatternsButton()->Clicked().Raise(*bar->PatternsButton());
    EXPECT_TRUE(well->PatternsWell()->Visible());
    EXPECT_FALSE(well->Grid()->Visible());
    bar->ImagesButton()->Clicked().Raise(*bar->ImagesButton());
    EXPECT_FALSE(well->PatternsWell()->Visible());
    EXPECT_TRUE(well->Grid()->Visible());
}

TEST_F(AlbumBuilderFilmstripTest, BothWellsFollowTheStripsHeightAlsoWhenCollapsed) {
    bar->PatternsButton()->Clicked().Raise(*bar->PatternsButton());
    well->HandleResizeRequested(-300);
    EXPECT_EQ(well->Height(), 400);
    EXPECT_EQ(well->Bottom(), 900);
    EXPECT_EQ(well->PatternsWell()->Height(), 340);
    EXPECT_EQ(well->Grid()->Height(), 340);
    well->Collapse();
    EXPECT_EQ(well->PatternsWell()->Height(), 0);
    well->Expand();
    EXPECT_EQ(well->PatternsWell()->Height(), 340);
}

} // namespace
