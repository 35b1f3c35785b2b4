#include "../grid/ThumbnailGridFixture.h"

#include "images/assets/PatternDataTemplate.h"
#include "images/assets/RoomDataTemplate.h"
#include "ui/widgets/FlatUIScrollbar.h"

using namespace gridfixture;

namespace {

class AssetGridLayout : public GridTest {};

TEST_F(AssetGridLayout, ASevenHundredPixelGridFitsFourCellsOf134PerRow) {
    const auto grid = MakeAssetGrid(MakeAssets(6), 700);
    EXPECT_EQ(grid->Margin(), 20) << "the link picture's width";
    EXPECT_EQ(grid->ThumbnailSize(), 134);
    std::vector<platform::Point> positions;
    for (const auto& child : grid->ScrollPanel()->Children())
        positions.push_back({child->Left(), child->Top()});
    const std::vector<platform::Point> expected = {{40, 40},  {194, 40}, {348, 40},
                                                   {502, 40}, {40, 194}, {194, 194}};
    EXPECT_EQ(positions, expected);
    ASSERT_EQ(grid->ItemPositionMap().size(), 2u);
    EXPECT_EQ(Names(grid->ItemPositionMap().at(0)), "abcd");
    EXPECT_EQ(Names(grid->ItemPositionMap().at(1)), "ef");
    EXPECT_EQ(Cell(*grid, 'f')->X(), 1);
    EXPECT_EQ(Cell(*grid, 'f')->Y(), 1);
    EXPECT_EQ(Cell(*grid, 'f')->Width(), 134);
    EXPECT_EQ(grid->Scrollbar()->GetOrientation(), FlatUIScrollbar::Orientation::Vertical);
}

TEST_F(AssetGridLayout, TheCellSizeFollowsTheWidth) {
    // available = width - 60, pitch 220: no rest keeps 200; too narrow for a column keeps 200.
    const std::vector<std::pair<int, double>> cases = {
        {700, 134}, {500, 200}, {720, 200}, {50, 200}, {1000, 188}};
    for (const auto& [width, size] : cases)
        EXPECT_EQ(MakeAssetGrid(MakeAssets(2), width)->ThumbnailSize(), size) << width;
}

TEST_F(AssetGridLayout, AWidenedGridSizesItsCellsForTheNewWidthAtOnce) {
    const auto grid = MakeAssetGrid(MakeAssets(6), 500);
    ASSERT_EQ(grid->ThumbnailSize(), 200);
    grid->SetWidth(700); // the resize lays out
    EXPECT_EQ(grid->ThumbnailSize(), 134);
    EXPECT_EQ(Cell(*grid, 'a')->Width(), 134);
    EXPECT_EQ(grid->ScrollPanel()->Width(), 700);
}

TEST_F(AssetGridLayout, ThumbnailSizeIsKeptWithinItsBounds) {
    const auto grid = MakeAssetGrid({});
    for (const auto& [set, read] :
         std::vector<std::pair<double, double>>{{50, 120}, {1000, 600}, {300, 300}}) {
        grid->SetThumbnailSize(set);
        EXPECT_EQ(grid->ThumbnailSize(), read) << set;
    }
}

TEST_F(AssetGridLayout, ASingleRowTakesItsCellSizeFromTheHeight) {
    for (const auto& [height, size] : std::vector<std::pair<int, double>>{{150, 120}, {300, 260}}) {
        const auto grid = MakeAssetGrid(MakeAssets(3), 800, height, 2);
        EXPECT_EQ(grid->ThumbnailSize(), size) << height;
        EXPECT_EQ(Names(grid->ItemPositionMap().at(0)), "abc");
        EXPECT_EQ(grid->ItemPositionMap().size(), 1u);
    }
    const auto grid = MakeAssetGrid(MakeAssets(3), 800, 300, 2);
    EXPECT_EQ(Cell(*grid, 'a')->Left(), 20) << "Margin from the left without a drop panel";
    EXPECT_EQ(Cell(*grid, 'b')->Left(), 300);
    EXPECT_EQ(Cell(*grid, 'a')->Top(), 5);
    EXPECT_EQ(Cell(*grid, 'c')->X(), 2);
    EXPECT_EQ(grid->ScrollPanel()->Top(), 15);
    EXPECT_EQ(grid->ScrollPanel()->Height(), 285);
    EXPECT_EQ(grid->Scrollbar()->GetOrientation(), FlatUIScrollbar::Orientation::Horizontal);
    EXPECT_EQ(grid->Scrollbar()->Height(), 15);
}

TEST_F(AssetGridLayout, ADropPanelStandsLeftOfTheRow) {
    const auto grid = MakeAssetGrid(MakeAssets(3), 800, 300, 2);
    auto panel = std::make_shared<FlatUIObject>();
    panel->SetWidth(100);
    grid->SetAssetDropPanel(panel);
    EXPECT_EQ(panel->Left(), 10);
    EXPECT_EQ(panel->Height(), 300);
    EXPECT_EQ(grid->ScrollPanel()->Left(), 110);
    EXPECT_EQ(grid->ScrollPanel()->Width(), 690);
    EXPECT_EQ(grid->Scrollbar()->Left(), 110);
    EXPECT_EQ(Cell(*grid, 'a')->Left(), 0);
    grid->SetHeight(400);
    EXPECT_EQ(panel->Height(), 400) << "the panel follows the grid's height";
}

TEST_F(AssetGridLayout, EachImageKeepsItsCellUntilTheNextImageList) {
    auto images = MakeAssets(2);
    const auto grid = MakeAssetGrid(images);
    const auto first = grid->ImageContainers().at(images[0].get());
    grid->UpdateUI();
    EXPECT_EQ(grid->ImageContainers().at(images[0].get()), first);
    EXPECT_EQ(Cell(*grid, 'a'), first);
    grid->SetImages(images);
    EXPECT_NE(grid->ImageContainers().at(images[0].get()), first);
    EXPECT_EQ(grid->GetImageContainers().size(), 2u);

    // A cell made to scroll to an image outside the list is kept but never shown.
    const auto stranger = MakeAsset("z");
    grid->ScrollToItem(stranger);
    EXPECT_EQ(grid->ImageContainers().count(stranger.get()), 1u);
    EXPECT_EQ(grid->ScrollPanel()->Children().size(), 2u);
}

TEST_F(AssetGridLayout, RoomsGetRoomCellsAndPatternsPatternCells) {
    auto images = MakeAssets(1);
    const auto patterns = MakeAssetGrid(images);
    EXPECT_TRUE(std::dynamic_pointer_cast<PatternDataTemplate>(Cell(*patterns, 'a')));
    const auto rooms = AssetGridControl::Create(settings, {});
    rooms->AssetType = GlobalDefs::EnumAssetType::Room;
    rooms->SetImages(images);
    EXPECT_TRUE(std::dynamic_pointer_cast<RoomDataTemplate>(Cell(*rooms, 'a')));
}

TEST_F(AssetGridLayout, ScrollingToACellBringsItsFarEdgeIntoThePage) {
    const auto grid = MakeAssetGrid(MakeAssets(12), 700, 300);
    const auto last = Cell(*grid, 'l');
    ASSERT_GT(last->Bottom(), 300);
    grid->ScrollToItem(last);
    EXPECT_GT(grid->Scrollbar()->Value(), 0);
    EXPECT_LE(last->Bottom(), grid->Scrollbar()->PageSize());
    grid->ScrollToItem(Cell(*grid, 'a'));
    EXPECT_GE(Cell(*grid, 'a')->Top(), 0);
    grid->ScrollToItem(CellRef());
    grid->ScrollToCurrentItem(); // no current item: nothing
}

} // namespace
