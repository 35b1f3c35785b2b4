#include "ThumbnailGridFixture.h"

#include "core/log/AppLog.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

using namespace gridfixture;

namespace {

class ImageGridLayout : public GridTest {
protected:
    static std::vector<std::pair<int, int>> Points(const ImageGridControl& grid) {
        std::vector<std::pair<int, int>> points;
        for (const auto& p : grid.LinkPositions())
            points.emplace_back(p.X, p.Y);
        return points;
    }
    // "row,column" of each shown cell in placement order.
    static std::vector<std::string> Places(const ImageGridControl& grid) {
        std::vector<std::string> places;
        for (const auto& child : grid.ScrollPanel()->Children()) {
            const auto cell = std::static_pointer_cast<GridThumbnailDataTemplate>(child);
            places.push_back(std::to_string(cell->Y()) + "," + std::to_string(cell->X()));
        }
        return places;
    }
    static int LogLinesWith(const std::string& text) {
        const auto lines = AppLog::Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(ImageGridLayout, TheThumbnailSizeFollowsTheWidth) {
    // Width, then the size and how many cells a row holds.
    const std::vector<std::tuple<int, double, std::size_t>> cases = {
        {1000, 188, 4}, {300, 190, 1}, {150, 120, 1}, {60, 200, 1}, {1200, 194, 5}};
    for (const auto& [width, size, perRow] : cases) {
        const auto grid = MakeGrid(MakeImages(7), width);
        EXPECT_EQ(grid->ThumbnailSize(), size) << width;
        EXPECT_EQ(grid->ItemPositionMap().at(0).size(), perRow) << width;
        EXPECT_EQ(grid->ImageContainers().begin()->second->Width(), static_cast<int>(size));
    }
}

TEST_F(ImageGridLayout, RowsWrapInsideTheEdgeSpaces) {
    const auto grid = MakeGrid(MakeImages(6));
    EXPECT_EQ(Places(*grid), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3", "1,0", "1,1"}));
    const auto a = Cell(*grid, 'a');
    EXPECT_EQ(a->Left(), 40);
    EXPECT_EQ(a->Top(), 40);
    EXPECT_EQ(Cell(*grid, 'e')->Top(), 40 + 208);
    EXPECT_EQ(Cell(*grid, 'd')->Left(), 40 + 3 * 208);
    EXPECT_EQ(Names(grid->ItemPositionMap().at(1)), "ef");
}

TEST_F(ImageGridLayout, AGroupRunsOverRowsWithALinkInEveryGap) {
    // Two ungrouped images, then a group of six from column 2.
    auto images = MakeImages(8);
    AddGroup({images.begin() + 2, images.end()});
    const auto grid = MakeGrid(images);
    EXPECT_EQ(Places(*grid),
              (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3", "1,0", "1,1", "1,2", "1,3"}));
    // Centred on the 188-pixel cells: 10-pixel icons 89 below each row's top.
    const std::vector<std::pair<int, int>> expected = {{644, 129}, {852, 129}, {20, 337},
                                                       {228, 337}, {436, 337}, {644, 337}};
    EXPECT_EQ(Points(*grid), expected);
}

TEST_F(ImageGridLayout, AGroupIsShownWhereItsFirstImageStands) {
    auto images = MakeImages(5);
    AddGroup({images[4], images[2]});
    const auto grid = MakeGrid(images);
    EXPECT_EQ(Shown(*grid), "abced");
}

TEST_F(ImageGridLayout, StoryOrderShowsTheGroupsInTheirOrderThenTheUngroupedImages) {
    auto images = MakeImages(5);
    AddGroup({images[3], images[1]});
    AddGroup({images[4]});
    for (const auto layoutMode : {0, 2}) {
        auto grid = MakeGrid(images, 1000, 600, SortField::Story);
        grid->LayoutMode = layoutMode;
        grid->Sort();
        EXPECT_EQ(Shown(*grid), "bdeac") << layoutMode;
        EXPECT_EQ(grid->LinkPositions().size(), 1u);
    }
}

TEST_F(ImageGridLayout, AnEmptyGridHasNoRowsLinksOrScrolling) {
    const auto grid = MakeGrid({});
    EXPECT_TRUE(grid->ItemPositionMap().empty());
    EXPECT_TRUE(grid->LinkPositions().empty());
    EXPECT_EQ(grid->Scrollbar()->Maximum(), 0);
    EXPECT_EQ(grid->Scrollbar()->Value(), 0);
}

TEST_F(ImageGridLayout, AResizeMovesTheShownCellsWithoutReplacingThem) {
    const auto grid = MakeGrid(MakeImages(4));
    const auto before = grid->ScrollPanel()->Children();
    grid->SetWidth(500);
    EXPECT_EQ(grid->ScrollPanel()->Children(), before);
    EXPECT_EQ(grid->ThumbnailSize(), 200);
    EXPECT_EQ(Places(*grid), (std::vector<std::string>{"0,0", "0,1", "1,0", "1,1"}));
}

TEST_F(ImageGridLayout, ImagesOfAGroupTheLastSortDidNotKnowAreLaidOutAsUngrouped) {
    auto images = MakeImages(4);
    const auto grid = MakeGrid(images);
    const int logged = LogLinesWith(ImageGridControl::kCouldNotFindGroup);
    AddGroup({images[1], images[3]});
    grid->SetWidth(500); // lays out again on the groups of the last sort
    EXPECT_EQ(Places(*grid), (std::vector<std::string>{"0,0", "0,1", "1,0", "1,1"}));
    EXPECT_EQ(Cell(*grid, 'd')->Y(), 1);
    EXPECT_EQ(LogLinesWith(ImageGridControl::kCouldNotFindGroup), logged + 2);
}

TEST_F(ImageGridLayout, ARebuiltScrolledGridKeepsItsScrollAndUnscrolledLinkPoints) {
    auto images = MakeImages(20);
    AddGroup({images[0], images[1]});
    const auto grid = MakeGrid(images);
    grid->Scrollbar()->SetValue(300);
    ASSERT_EQ(grid->Scrollbar()->Value(), 300);
    grid->Sort();
    EXPECT_EQ(Cell(*grid, 'a')->Top(), 40 - 300);
    EXPECT_EQ(Points(*grid), (std::vector<std::pair<int, int>>{{228, 129}}));
}

TEST_F(ImageGridLayout, AStripSizesItsCellsFromItsHeight) {
    // Height, then the size and the cells' top in the panel.
    const std::vector<std::pair<int, double>> cases = {{200, 160}, {100, 120}, {1000, 600}};
    for (const auto& [height, size] : cases) {
        auto grid = MakeGrid(MakeImages(3), 400, height);
        grid->LayoutMode = 2;
        grid->Sort();
        EXPECT_EQ(grid->ThumbnailSize(), size) << height;
        EXPECT_EQ(Cell(*grid, 'a')->Top(), 5) << height;
        EXPECT_EQ(grid->ScrollPanel()->Top(), 15);
        EXPECT_EQ(grid->ScrollPanel()->Height(), height - 15);
        EXPECT_EQ(grid->Scrollbar()->Height(), 15);
    }
}

TEST_F(ImageGridLayout, AStripKeepsEveryImageInOneRowWithLinksBetweenGroupMembers) {
    auto images = MakeImages(5);
    AddGroup({images[1], images[2], images[3]});
    auto grid = MakeGrid(images, 400, 200);
    grid->LayoutMode = 2;
    grid->Sort();
    EXPECT_EQ(Places(*grid), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3", "0,4"}));
    EXPECT_EQ(Cell(*grid, 'c')->Left(), 20 + 2 * 180);
    EXPECT_EQ(Points(*grid), (std::vector<std::pair<int, int>>{{360, 95}, {540, 95}}));
    // Scrolled to its end: the space right of the last cell equals that left of the first.
    EXPECT_EQ(grid->Scrollbar()->Maximum(), 5 * 180 + 20 - 400);
    grid->Scrollbar()->SetValue(520);
    EXPECT_EQ(Cell(*grid, 'e')->Right(), 400 - 20);
    grid->Scrollbar()->SetValue(500);
    grid->Sort();
    EXPECT_EQ(Cell(*grid, 'a')->Left(), 20 - 500);
    EXPECT_EQ(Points(*grid), (std::vector<std::pair<int, int>>{{360, 95}, {540, 95}}));
}

} // namespace

namespace {

// A grid of thousands makes a cell for every photograph: only the cells in view take their toggle
// and stars (and listen for the file-name setting) as the grid is made; the others take them
// before the paint that first shows them, with the setting and the rating as they stand then.
TEST_F(ImageGridLayout, CellsOutOfViewTakeTheirControlsBeforeThePaintThatShowsThem) {
    const auto grid = MakeGrid(MakeImages(24)); // six rows of four, three of them in view
    const auto first = AsThumb(Cell(*grid, 'a'));
    const auto last = AsThumb(Cell(*grid, 'x'));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->Children().size(), 2u) << "the toggle and the stars";
    EXPECT_GT(first->BottomIconPanelHeight(), 0);
    EXPECT_TRUE(last->Children().empty()) << "a cell out of view took its controls";

    settings.SetPreference("ViewFileNames", true);
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    EXPECT_TRUE(first->ShowFileNames());
    last->Image()->SetRating(3);
    grid->Scrollbar()->SetValue(grid->Scrollbar()->Maximum());
    grid->PrepareToPaint();
    EXPECT_EQ(last->Children().size(), 2u);
    EXPECT_EQ(last->ImageRatingControl()->Bottom(), last->Height() - 10) << "in the cell's bottom band";
    EXPECT_EQ(last->BottomIconPanelHeight(), first->BottomIconPanelHeight());
    EXPECT_TRUE(last->ShowFileNames()) << "the setting changed while the cell was out of view";
    EXPECT_EQ(last->ImageRatingControl()->Rating(), 3) << "the rating given while the cell was out of view";
}

} // namespace
