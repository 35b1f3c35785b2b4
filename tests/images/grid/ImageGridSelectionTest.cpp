#include "ThumbnailGridFixture.h"

#include "model/catalogue/ImageFilters.h"

using namespace gridfixture;

namespace {

class ImageGridSelection : public GridTest {
protected:
    std::shared_ptr<ImageGridControl> Grid(int count, SelectionMode mode) {
        images = MakeImages(count);
        auto grid = MakeGrid(images);
        grid->SetSelectionMode(mode);
        log.Attach(*grid);
        grid->ItemClicked().Add([this](ThumbnailGridControl&, const CellRef&) { ++clicks; });
        return grid;
    }
    // Shows only the images whose names are not in `hidden`.
    static void Hide(ImageGridControl& grid, const std::string& hidden) {
        auto set = std::make_shared<ImageFilterSet>();
        set->SetFilters({std::make_shared<ImageFilter>(
            [hidden](const Image& image, const Variant&) {
                return hidden.find(image.FileName()) == std::string::npos;
            },
            Variant())});
        grid.SetImageFilter(set);
    }

    ImageList images;
    SelectionLog log;
    int clicks = 0;
};

TEST_F(ImageGridSelection, ConstrainedModeKeepsAtMostMaxSelections) {
    auto grid = Grid(11, SelectionMode::Constrained);
    grid->MaxSelections = 3;
    Click(Cell(*grid, 'c'));
    Click(Cell(*grid, 'k'), Shift());
    EXPECT_EQ(log.reports.back(), "ijk") << "the cells nearest the click, in the grid's order";

    // The A/B panel: two at most, a selected cell stays selected.
    grid = Grid(4, SelectionMode::Constrained);
    grid->MaxSelections = 2;
    grid->ClickDeselects = false;
    grid->Sort();
    Click(Cell(*grid, 'a'));
    EXPECT_EQ(log.reports.back(), "a");
    Click(Cell(*grid, 'b'));
    EXPECT_EQ(log.reports.back(), "ab");
    Click(Cell(*grid, 'c'));
    EXPECT_EQ(log.reports.back(), "ac") << "the current item made room";
    const auto reports = log.reports.size();
    Click(Cell(*grid, 'a'));
    EXPECT_EQ(log.reports.size(), reports) << "a selected cell's click changes nothing";
    EXPECT_EQ(Marked(*grid), "ac");
    Click(Cell(*grid, 'd'), Command());
    EXPECT_EQ(log.reports.back(), "ad");
}

TEST_F(ImageGridSelection, SelectAllTakesTheCellsShown) {
    const auto grid = Grid(3, SelectionMode::Normal);
    Hide(*grid, "b");
    grid->SelectAll();
    EXPECT_EQ(log.reports.back(), "ac");
}

TEST_F(ImageGridSelection, ARangeRunsOverTheShownCellsOnly) {
    const auto grid = Grid(5, SelectionMode::Normal);
    Hide(*grid, "c");
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'e'), Shift());
    EXPECT_EQ(log.reports.back(), "abde");
}

TEST_F(ImageGridSelection, CellsAFilterHidesLeaveTheSelectionAnchorAndCurrentItem) {
    const auto grid = Grid(5, SelectionMode::Normal);
    Click(Cell(*grid, 'b'));
    Click(Cell(*grid, 'd'), Command());
    const auto cellOfD = Cell(*grid, 'd');
    Hide(*grid, "d");
    EXPECT_EQ(log.reports.back(), "b");
    EXPECT_FALSE(cellOfD->Selected());
    EXPECT_FALSE(cellOfD->IsCurrentItem());
    EXPECT_EQ(grid->CurrentItem(), nullptr);
    EXPECT_EQ(grid->LastSelected(), nullptr);
    // With no anchor, a Shift click selects the clicked cell alone.
    Click(Cell(*grid, 'e'), Shift());
    EXPECT_EQ(log.reports.back(), "e");
    // Showing it again does not bring it back into the selection.
    grid->SetImageFilter(nullptr);
    EXPECT_EQ(Marked(*grid), "e");
}

TEST_F(ImageGridSelection, ADoubleClickAddsTheCellToTheSelectionBeforeTheFirstClick) {
    const auto grid = Grid(3, SelectionMode::Single);
    grid->ClickDeselects = false;
    grid->Sort();
    std::vector<std::string> doubleClicked;
    grid->ItemDoubleClicked().Add([&](ThumbnailGridControl&, const CellRef& cell) {
        doubleClicked.push_back(cell->Image()->FileName());
    });
    Click(Cell(*grid, 'b'));
    const auto a = Cell(*grid, 'a');
    Click(a);
    Click(a);
    a->DoubleClick({{5, 5}});
    EXPECT_EQ(log.reports.back(), "ba");
    EXPECT_EQ(Marked(*grid), "ab");
    EXPECT_EQ(doubleClicked, std::vector<std::string>{"a"});
}

} // namespace
