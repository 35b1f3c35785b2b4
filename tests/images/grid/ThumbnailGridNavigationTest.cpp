#include "ThumbnailGridFixture.h"

#include "core/log/AppLog.h"
#include "platform/SurfaceHost.h"

using namespace gridfixture;

namespace thumbnail_grid_navigation_test {

bool Press(ThumbnailGridControl& grid, char code,
           std::vector<GlobalDefs::EnumKeyboardModifier> modifiers = {}) {
    return grid.KeyDown({std::string(1, code), std::move(modifiers)});
}

std::string Current(const ThumbnailGridControl& grid) {
    return grid.CurrentItem() ? grid.CurrentItem()->Image()->FileName() : "";
}

// The keys of the image grid and of the asset grid alike.
class ThumbnailGridNavigation : public GridTest, public ::testing::WithParamInterface<GridKind> {
protected:
    // Three cells a row: abc / def / g.
    std::shared_ptr<ThumbnailGridControl> Grid(int count = 7) {
        images = MakeImagesOf(GetParam(), count);
        auto grid = MakeGridOf(GetParam(), images, 3);
        grid->SetHasFocus(true);
        log.Attach(*grid);
        return grid;
    }

    ImageList images;
    SelectionLog log;
};

using namespace platform::KeyCodes;

TEST_P(ThumbnailGridNavigation, ArrowsWrapWithinTheRowAndNeverWrapBetweenRows) {
    const auto grid = Grid();
    ASSERT_EQ(Names(grid->ItemPositionMap().at(2)), "g");
    // From, key, to.
    const std::vector<std::tuple<char, char, char>> cases = {
        {'g', kDown, 'g'},  {'f', kDown, 'f'}, {'d', kDown, 'g'}, {'g', kLeft, 'g'}, {'g', kRight, 'g'},
        {'c', kRight, 'a'}, {'a', kLeft, 'c'}, {'e', kUp, 'b'},   {'b', kUp, 'b'},   {'b', kRight, 'c'},
    };
    for (const auto& [from, key, to] : cases) {
        grid->SetCurrentItem(Cell(*grid, from), false);
        EXPECT_TRUE(Press(*grid, key));
        EXPECT_EQ(Current(*grid), std::string(1, to)) << from << " " << static_cast<int>(key);
        EXPECT_TRUE(Cell(*grid, to)->IsCurrentItem());
    }
    EXPECT_TRUE(log.reports.empty()) << "moving selects nothing unless asked";
}

TEST_P(ThumbnailGridNavigation, WithoutSelectOnNavigationArrowsMoveOnlyTheMark) {
    const auto grid = Grid(3);
    Press(*grid, kDown);
    Press(*grid, kRight);
    EXPECT_EQ(Current(*grid), "b");
    EXPECT_TRUE(Cell(*grid, 'b')->IsCurrentItem());
    EXPECT_FALSE(Cell(*grid, 'a')->IsCurrentItem());
    EXPECT_TRUE(grid->SelectedItems().empty());
    EXPECT_TRUE(log.reports.empty());
}

TEST_P(ThumbnailGridNavigation, TheFirstArrowFindsTheFirstCellAndTheNextOneSelects) {
    const auto grid = Grid();
    grid->SelectOnNavigation = true;
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_TRUE(log.reports.empty());
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "b");
    EXPECT_EQ(log.reports.back(), "b");
}

TEST_P(ThumbnailGridNavigation, AnEmptyGridTakesTheArrowsAndMovesNothing) {
    const auto grid = Grid(0);
    for (const char key : {kLeft, kRight, kUp, kDown})
        EXPECT_TRUE(Press(*grid, key));
    EXPECT_EQ(grid->CurrentItem(), nullptr);
}

TEST_P(ThumbnailGridNavigation, InTheNoSelectionModeAMoveLeavesTheCurrentItem) {
    const auto grid = Grid();
    grid->SetSelectionMode(SelectionMode::None);
    grid->SelectOnNavigation = true;
    grid->SetCurrentItem(Cell(*grid, 'a'), false);
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_TRUE(grid->SelectedItems().empty());
}

TEST_P(ThumbnailGridNavigation, WithoutTheFocusNoKeyActsAndNothingIsLogged) {
    const auto grid = Grid();
    grid->SetHasFocus(false);
    const auto lines = AppLog::Lines().size();
    EXPECT_FALSE(Press(*grid, kRight));
    EXPECT_EQ(grid->CurrentItem(), nullptr);
    EXPECT_EQ(AppLog::Lines().size(), lines);
    grid->RequireFocusForHotKeys = false;
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
}

TEST_P(ThumbnailGridNavigation, CommandAOrControlASelectAllInMultipleModeAndAreTakenInEveryMode) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    const auto grid = Grid(3);
    grid->SetSelectionMode(SelectionMode::Single);
    EXPECT_TRUE(Press(*grid, 'a', {Modifier::Command}));
    EXPECT_TRUE(grid->SelectedItems().empty());
    grid->SetSelectionMode(SelectionMode::Normal);
    EXPECT_TRUE(Press(*grid, 'A', {Modifier::Control, Modifier::Shift}));
    EXPECT_EQ(log.reports.back(), "abc");
    EXPECT_FALSE(Press(*grid, 'a'));
}

// Home's code is the control character Control-A would type: it is no select-all, with or without
// a modifier.
TEST_P(ThumbnailGridNavigation, HomeSelectsNothing) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    const auto grid = Grid(4);
    Click(Cell(*grid, 'b'));
    for (const auto& held :
         std::vector<std::vector<Modifier>>{{}, {Modifier::Control}, {Modifier::Command}}) {
        Press(*grid, kHome, held);
        EXPECT_EQ(Names(grid->SelectedItems()), "b");
    }
}

// Return acts on what the photographer chose: a choice that holds the current item (a click, a
// Shift range, Control-clicks, select-all) stands, for the owner to place; a current item moved
// to by the arrows alone is chosen alone, as a click would.
TEST_P(ThumbnailGridNavigation, ReturnKeepsAChoiceHoldingTheCurrentItemAndElseChoosesIt) {
    const auto grid = Grid(6);
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_TRUE(log.reports.empty());

    Click(Cell(*grid, 'b'));
    Click(Cell(*grid, 'e'), Shift());
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(Names(grid->SelectedItems()), "bcde");
    Click(Cell(*grid, 'a'), Command());
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(Names(grid->SelectedItems()), "bcdea");
    grid->SelectAll();
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(Names(grid->SelectedItems()), "abcdef");

    Click(Cell(*grid, 'a'));
    Press(*grid, kRight);
    Press(*grid, kRight);
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(Names(grid->SelectedItems()), "c");
    EXPECT_EQ(log.reports.back(), "c");
}

INSTANTIATE_TEST_SUITE_P(BothGrids, ThumbnailGridNavigation,
                         ::testing::Values(GridKind::Images, GridKind::Assets), GridKindName);

// A strip of images (the film strips' wells) has one row.
class ImageStripNavigation : public GridTest {};

TEST_F(ImageStripNavigation, AStripLeavesUpAndDownToTheObjectsBehindIt) {
    const auto grid = MakeGrid(MakeImages(7), 720);
    grid->SetHasFocus(true);
    grid->LayoutMode = 2;
    grid->SetHeight(200);
    grid->Sort();
    EXPECT_FALSE(Press(*grid, kUp));
    EXPECT_FALSE(Press(*grid, kDown));
    EXPECT_EQ(grid->CurrentItem(), nullptr);
    grid->SetCurrentItem(Cell(*grid, 'g'), false);
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
}

TEST_P(ThumbnailGridNavigation, OwnersSetTheCurrentItemByImage) {
    const auto grid = Grid(20);
    grid->SetHeight(400);
    grid->SetCurrentItem(images[19], false);
    EXPECT_EQ(Current(*grid), "t");
    EXPECT_TRUE(log.reports.empty());
    EXPECT_EQ(Cell(*grid, 't')->Bottom(), 400) << "scrolled into view";
    grid->SetCurrentItem(images[1], true);
    EXPECT_EQ(log.reports.back(), "b");
    EXPECT_EQ(Current(*grid), "b");
}

} // namespace thumbnail_grid_navigation_test
