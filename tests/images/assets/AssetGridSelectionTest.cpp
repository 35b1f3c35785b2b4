#include "AssetFixture.h"

#include "platform/SurfaceHost.h"

using namespace assetfixture;

namespace {

class AssetGridSelection : public AssetTest {
protected:
    std::shared_ptr<AssetGridControl> Grid(int count, SelectionMode mode) {
        images = MakeImages(count);
        auto grid = MakeGrid(images);
        grid->SetSelectionMode(mode);
        log.Attach(*grid);
        grid->ItemClicked().Add([this](AssetGridControl&, const CellRef& cell) { clicked += Names({cell}); });
        return grid;
    }
    static std::string Selected(const AssetGridControl& grid) { return Names(grid.SelectedItems()); }
    static std::string Current(const AssetGridControl& grid) {
        return grid.CurrentItem() ? Names({grid.CurrentItem()}) : "";
    }
    static bool Key(AssetGridControl& grid, char code) { return grid.KeyDown({std::string(1, code), {}}); }

    ImageList images;
    SelectionLog log;
    std::string clicked;
};

TEST_F(AssetGridSelection, SingleModeKeepsAtMostTheClickedCell) {
    const auto grid = Grid(3, SelectionMode::Single);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'b'), Control());
    EXPECT_EQ(Selected(*grid), "b");
    EXPECT_FALSE(Cell(*grid, 'a')->Selected());
    Click(Cell(*grid, 'b'));
    EXPECT_EQ(Selected(*grid), "");
    EXPECT_EQ(Current(*grid), "b");
    EXPECT_EQ(log.reports, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(clicked, "abb");
    EXPECT_TRUE(grid->HasFocus());
}

TEST_F(AssetGridSelection, MultipleModeTogglesWithControlAndSelectsRangesTowardTheAnchor) {
    const auto grid = Grid(8, SelectionMode::Normal);
    Click(Cell(*grid, 'c'));
    Click(Cell(*grid, 'f'), Shift());
    EXPECT_EQ(Selected(*grid), "fedc");
    Click(Cell(*grid, 'h'), Shift());
    EXPECT_EQ(Selected(*grid), "hgf") << "the anchor moved to the previous Shift-click";
    Click(Cell(*grid, 'a'), Control());
    EXPECT_EQ(Selected(*grid), "hgfa");
    Click(Cell(*grid, 'g'), Control());
    EXPECT_EQ(Selected(*grid), "hfa");
    EXPECT_FALSE(Cell(*grid, 'g')->Selected());
    EXPECT_EQ(grid->LastSelected(), nullptr) << "a cell that ended deselected anchors nothing";
    Click(Cell(*grid, 'b'), Shift());
    EXPECT_EQ(Selected(*grid), "b") << "without an anchor a Shift-click selects the cell alone";
}

TEST_F(AssetGridSelection, SelectAllWorksOnlyInMultipleMode) {
    const auto grid = Grid(3, SelectionMode::Single);
    Click(Cell(*grid, 'b'));
    log.reports.clear();
    grid->SelectAll();
    EXPECT_EQ(Selected(*grid), "b");
    grid->SetSelectionMode(SelectionMode::Normal);
    grid->SetHasFocus(true);
    EXPECT_TRUE(Key(*grid, AssetGridControl::kControlA));
    EXPECT_EQ(Selected(*grid), "abc");
    EXPECT_EQ(log.reports, std::vector<std::string>{"abc"});
    EXPECT_EQ(Current(*grid), "b");
}

TEST_F(AssetGridSelection, ConstrainedModeGivesUpTheCurrentItemAtTheLimit) {
    const auto grid = Grid(4, SelectionMode::Constrained);
    grid->MaxSelections = 3;
    for (const char name : {'a', 'b', 'c', 'd'})
        Click(Cell(*grid, name));
    EXPECT_EQ(Selected(*grid), "abd");

    const auto unlimited = Grid(3, SelectionMode::Constrained); // MaxSelections -1: always at the limit
    Click(Cell(*unlimited, 'a'));
    Click(Cell(*unlimited, 'b'), Shift());
    EXPECT_EQ(Selected(*unlimited), "b");
}

TEST_F(AssetGridSelection, ModesThatSelectNothingLeaveTheCellAndTheCurrentItemAlone) {
    for (const auto& [mode, max] : std::vector<std::pair<SelectionMode, int>>{
             {SelectionMode::None, -1}, {SelectionMode::Constrained, 0}}) {
        const auto grid = Grid(2, mode);
        grid->MaxSelections = max;
        log.reports.clear();
        clicked.clear();
        Click(Cell(*grid, 'a'));
        EXPECT_FALSE(Cell(*grid, 'a')->Selected());
        EXPECT_EQ(Selected(*grid), "");
        EXPECT_EQ(Current(*grid), "");
        EXPECT_TRUE(log.reports.empty());
        EXPECT_EQ(clicked, "a");
    }
}

TEST_F(AssetGridSelection, ADoubleClickRestoresThePriorSelectionAndAddsTheCell) {
    struct Grid2 : AssetGridControl {
        using AssetGridControl::HandleItemDoubleClicked;
    };
    const auto grid = Grid(3, SelectionMode::Normal);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'b'), Control());
    Click(Cell(*grid, 'a'), Control()); // the first click of the double-click
    std::string doubled;
    grid->ItemDoubleClicked().Add([&](AssetGridControl&, const CellRef& cell) { doubled = Names({cell}); });
    const auto restore = &Grid2::HandleItemDoubleClicked; // a member of AssetGridControl
    ((*grid).*restore)(*Cell(*grid, 'a'));
    EXPECT_EQ(Selected(*grid), "ab");
    EXPECT_EQ(log.reports.back(), "ab");
    EXPECT_EQ(doubled, "a");
}

TEST_F(AssetGridSelection, ArrowsWrapWithinARowAndStopAtAShorterRow) {
    const auto grid = Grid(6, SelectionMode::Single); // rows abcd and ef
    grid->SelectOnNavigation = true;
    grid->SetHasFocus(true);
    EXPECT_TRUE(Key(*grid, platform::KeyCodes::kRight));
    EXPECT_EQ(Current(*grid), "a") << "the first arrow only finds the first cell";
    EXPECT_EQ(Selected(*grid), "");
    Key(*grid, platform::KeyCodes::kLeft);
    EXPECT_EQ(Current(*grid), "d");
    EXPECT_EQ(Selected(*grid), "d");
    Key(*grid, platform::KeyCodes::kDown);
    EXPECT_EQ(Current(*grid), "d") << "no cell below in the shorter row";
    Key(*grid, platform::KeyCodes::kRight);
    EXPECT_EQ(Current(*grid), "a");
    Key(*grid, platform::KeyCodes::kDown);
    EXPECT_EQ(Current(*grid), "e");
    Key(*grid, platform::KeyCodes::kRight);
    Key(*grid, platform::KeyCodes::kRight);
    EXPECT_EQ(Current(*grid), "e");
    Key(*grid, platform::KeyCodes::kUp);
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_EQ(Selected(*grid), "a");
}

TEST_F(AssetGridSelection, WithoutSelectOnNavigationArrowsMoveOnlyTheMark) {
    const auto grid = Grid(3, SelectionMode::Single);
    grid->SetHasFocus(true);
    Key(*grid, platform::KeyCodes::kDown);
    Key(*grid, platform::KeyCodes::kRight);
    EXPECT_EQ(Current(*grid), "b");
    EXPECT_TRUE(Cell(*grid, 'b')->IsCurrentItem());
    EXPECT_FALSE(Cell(*grid, 'a')->IsCurrentItem());
    EXPECT_EQ(Selected(*grid), "");
}

TEST_F(AssetGridSelection, KeysNeedTheFocusUnlessTheGridSaysOtherwise) {
    const auto grid = Grid(3, SelectionMode::Single);
    EXPECT_FALSE(Key(*grid, platform::KeyCodes::kRight));
    EXPECT_EQ(Current(*grid), "");
    grid->RequireFocusForHotKeys = false;
    EXPECT_TRUE(Key(*grid, platform::KeyCodes::kRight));
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_FALSE(Key(*grid, 'x'));
}

TEST_F(AssetGridSelection, ReturnSelectsTheCurrentItemAndReportsTheKeyUnhandled) {
    const auto grid = Grid(3, SelectionMode::Single);
    grid->SetHasFocus(true);
    EXPECT_FALSE(Key(*grid, platform::KeyCodes::kReturn)) << "no current item";
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'b'), Control());
    grid->ClickDeselects = false;
    log.reports.clear();
    EXPECT_FALSE(Key(*grid, platform::KeyCodes::kReturn));
    EXPECT_TRUE(log.reports.empty()) << "a selected current item stays as it is";
    grid->ClickDeselects = true;
    EXPECT_FALSE(Key(*grid, platform::KeyCodes::kReturn));
    EXPECT_EQ(log.reports, std::vector<std::string>{"b"});
    EXPECT_EQ(Selected(*grid), "b");
}

TEST_F(AssetGridSelection, ANewImageListKeepsTheSelectionOfTheSameIdsInTheNewCells) {
    const auto grid = Grid(4, SelectionMode::Normal);
    Click(Cell(*grid, 'b'));
    Click(Cell(*grid, 'd'), Control());
    const auto oldB = Cell(*grid, 'b');
    log.reports.clear();
    // The gallery makes new records for the same rooms; 'd' is gone from the new list.
    ImageList fresh;
    for (const char name : {'a', 'b', 'c'})
        fresh.push_back(MakeImage(std::string(1, name), images[static_cast<std::size_t>(name - 'a')]->Id()));
    grid->SetImages(fresh);
    EXPECT_EQ(Selected(*grid), "b");
    EXPECT_NE(grid->SelectedItems().front(), oldB);
    EXPECT_TRUE(Cell(*grid, 'b')->Selected());
    EXPECT_FALSE(oldB->Selected());
    EXPECT_EQ(grid->CurrentItem(), nullptr) << "the current item's image is gone";
    EXPECT_EQ(log.reports, std::vector<std::string>{"b"});

    grid->SetImages(MakeImages(2)); // other ids: nothing stays selected
    EXPECT_EQ(Selected(*grid), "");
}

} // namespace
