#include "ThumbnailGridFixture.h"

using namespace gridfixture;

namespace thumbnail_grid_selection_test {

// The selection rules of the image grid and of the asset grid alike.
class ThumbnailGridSelection : public GridTest, public ::testing::WithParamInterface<GridKind> {
protected:
    std::shared_ptr<ThumbnailGridControl> Grid(int count, SelectionMode mode) {
        images = MakeImagesOf(GetParam(), count);
        auto grid = MakeGridOf(GetParam(), images);
        grid->SetSelectionMode(mode);
        log.Attach(*grid);
        grid->ItemClicked().Add(
            [this](ThumbnailGridControl&, const CellRef& cell) { clicked += Names({cell}); });
        return grid;
    }
    static std::string Current(const ThumbnailGridControl& grid) {
        return grid.CurrentItem() ? Names({grid.CurrentItem()}) : "";
    }

    ImageList images;
    SelectionLog log;
    std::string clicked;
};

TEST_P(ThumbnailGridSelection, MultipleModeTogglesWithCommandAndSelectsRangesWithShift) {
    const auto grid = Grid(6, SelectionMode::Normal);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'd'), Shift());
    EXPECT_EQ(log.reports.back(), "abcd") << "in the grid's order, whichever end was clicked first";
    Click(Cell(*grid, 'b'), Shift());
    EXPECT_EQ(log.reports.back(), "bcd") << "measured from the last Shift click";
    EXPECT_EQ(Marked(*grid), "bcd");

    Click(Cell(*grid, 'c'), Command());
    EXPECT_EQ(log.reports.back(), "bd");
    Click(Cell(*grid, 'f'), Control());
    EXPECT_EQ(log.reports.back(), "bdf") << "Control toggles as Command does";
    EXPECT_EQ(grid->CurrentItem(), Cell(*grid, 'f'));
    EXPECT_TRUE(Cell(*grid, 'f')->IsCurrentItem());
    EXPECT_FALSE(Cell(*grid, 'c')->IsCurrentItem());
    EXPECT_EQ(clicked, "adbcf");
    EXPECT_TRUE(grid->HasFocus());

    Click(Cell(*grid, 'c'), Command());
    Click(Cell(*grid, 'c'), Command());
    EXPECT_EQ(grid->LastSelected(), nullptr) << "a cell that ended deselected anchors nothing";
    Click(Cell(*grid, 'a'), Shift());
    EXPECT_EQ(log.reports.back(), "a") << "without an anchor a Shift click selects the cell alone";

    // A plain click on one of several selected cells leaves it alone selected, even though the
    // click took its mark away; on the only selected cell it leaves nothing.
    Click(Cell(*grid, 'd'), Command());
    Click(Cell(*grid, 'd'));
    EXPECT_EQ(log.reports.back(), "d");
    Click(Cell(*grid, 'd'));
    EXPECT_EQ(log.reports.back(), "");
    EXPECT_EQ(grid->LastSelected(), nullptr);
    EXPECT_EQ(Marked(*grid), "");
}

TEST_P(ThumbnailGridSelection, SingleModeTakesEveryClickAsAPlainOne) {
    const auto grid = Grid(4, SelectionMode::Single);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'c'), Command());
    EXPECT_EQ(log.reports.back(), "c");
    EXPECT_FALSE(Cell(*grid, 'a')->Selected());
    Click(Cell(*grid, 'a'), Shift());
    EXPECT_EQ(log.reports.back(), "a");
    EXPECT_EQ(Marked(*grid), "a");
    Click(Cell(*grid, 'a'));
    EXPECT_EQ(log.reports.back(), "") << "a click on the selected cell takes it away";
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_EQ(clicked, "acaa");
}

TEST_P(ThumbnailGridSelection, ModesThatSelectNothingLeaveCellsUnmarkedAndSilent) {
    for (const auto& [mode, max] :
         {std::pair{SelectionMode::None, -1}, std::pair{SelectionMode::Constrained, 0}}) {
        log.reports.clear();
        clicked.clear();
        auto grid = Grid(3, mode);
        grid->MaxSelections = max;
        Click(Cell(*grid, 'b'));
        EXPECT_EQ(Marked(*grid), "");
        EXPECT_TRUE(grid->SelectedItems().empty());
        EXPECT_EQ(grid->CurrentItem(), nullptr);
        EXPECT_TRUE(log.reports.empty());
        EXPECT_EQ(clicked, "b");
        EXPECT_TRUE(grid->HasFocus());
    }
}

TEST_P(ThumbnailGridSelection, ConstrainedModeGivesUpTheCurrentItemAtTheLimit) {
    const auto grid = Grid(4, SelectionMode::Constrained);
    grid->MaxSelections = 3;
    for (const char name : {'a', 'b', 'c', 'd'})
        Click(Cell(*grid, name));
    EXPECT_EQ(log.reports.back(), "abd");
    Click(Cell(*grid, 'c'), Command());
    EXPECT_EQ(log.reports.back(), "abc");
}

TEST_P(ThumbnailGridSelection, SelectAllActsInMultipleModeOnly) {
    for (const auto mode : {SelectionMode::Single, SelectionMode::Constrained, SelectionMode::None}) {
        const auto grid = Grid(3, mode);
        Click(Cell(*grid, 'b'));
        log.reports.clear();
        grid->SelectAll();
        EXPECT_EQ(Names(grid->SelectedItems()), mode == SelectionMode::None ? "" : "b");
        EXPECT_TRUE(log.reports.empty());
    }
    const auto grid = Grid(3, SelectionMode::Normal);
    Click(Cell(*grid, 'b'));
    grid->SelectAll();
    EXPECT_EQ(log.reports.back(), "abc") << "the cells shown, in layout order";
    EXPECT_EQ(Current(*grid), "b");
    const auto empty = Grid(0, SelectionMode::Normal);
    empty->SelectAll();
    EXPECT_EQ(log.reports.back(), "");
}

TEST_P(ThumbnailGridSelection, SelectingFromCodeRunsTheClickRulesEveryTime) {
    const auto grid = Grid(3, SelectionMode::Normal);
    grid->SelectItem(images[1]);
    grid->SelectItem(Cell(*grid, 'b'));
    EXPECT_EQ(log.reports, (std::vector<std::string>{"b", "b"}));
    grid->SelectItem(CellRef());
    grid->SelectItem(std::shared_ptr<Image>());
    EXPECT_EQ(log.reports.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothGrids, ThumbnailGridSelection,
                         ::testing::Values(GridKind::Images, GridKind::Assets), GridKindName);

} // namespace thumbnail_grid_selection_test
