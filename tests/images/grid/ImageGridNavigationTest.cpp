#include "GridFixture.h"

#include "core/log/AppLog.h"
#include "platform/SurfaceHost.h"

using namespace gridfixture;

namespace {

class ImageGridNavigation : public GridTest {
protected:
    // Three cells a row: abc / def / g.
    std::shared_ptr<ImageGridControl> Grid(int count = 7) {
        images = MakeImages(count);
        auto grid = MakeGrid(images, 720);
        grid->SetHasFocus(true);
        log.Attach(*grid);
        return grid;
    }
    static bool Press(ImageGridControl& grid, char code,
                      std::vector<GlobalDefs::EnumKeyboardModifier> modifiers = {}) {
        return grid.KeyDown({std::string(1, code), std::move(modifiers)});
    }
    static std::string Current(const ImageGridControl& grid) {
        return grid.CurrentItem() ? grid.CurrentItem()->Image()->FileName() : "";
    }

    ImageList images;
    SelectionLog log;
};

using namespace platform::KeyCodes;

TEST_F(ImageGridNavigation, ArrowsWrapWithinTheRowAndNeverWrapBetweenRows) {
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

TEST_F(ImageGridNavigation, TheFirstArrowFindsTheFirstCellAndTheNextOneSelects) {
    const auto grid = Grid();
    grid->SelectOnNavigation = true;
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_TRUE(log.reports.empty());
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "b");
    EXPECT_EQ(log.reports.back(), "b");
}

TEST_F(ImageGridNavigation, AnEmptyGridTakesTheArrowsAndMovesNothing) {
    const auto grid = Grid(0);
    for (const char key : {kLeft, kRight, kUp, kDown})
        EXPECT_TRUE(Press(*grid, key));
    EXPECT_EQ(grid->CurrentItem(), nullptr);
}

TEST_F(ImageGridNavigation, AStripLeavesUpAndDownToTheObjectsBehindIt) {
    const auto grid = Grid();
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

TEST_F(ImageGridNavigation, InTheNoSelectionModeAMoveLeavesTheCurrentItem) {
    const auto grid = Grid();
    grid->SetSelectionMode(SelectionMode::None);
    grid->SelectOnNavigation = true;
    grid->SetCurrentItem(Cell(*grid, 'a'), false);
    EXPECT_TRUE(Press(*grid, kRight));
    EXPECT_EQ(Current(*grid), "a");
    EXPECT_TRUE(grid->SelectedItems().empty());
}

TEST_F(ImageGridNavigation, WithoutTheFocusNoKeyActsAndNothingIsLogged) {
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

TEST_F(ImageGridNavigation, CommandAOrControlASelectAllInMultipleModeAndAreTakenInEveryMode) {
    const auto grid = Grid(3);
    grid->SetSelectionMode(SelectionMode::Single);
    EXPECT_TRUE(Press(*grid, 'a', {GlobalDefs::EnumKeyboardModifier::Command}));
    EXPECT_TRUE(grid->SelectedItems().empty());
    grid->SetSelectionMode(SelectionMode::Normal);
    EXPECT_TRUE(Press(*grid, ImageGridControl::kControlA));
    EXPECT_EQ(log.reports.back(), "abc");
    EXPECT_FALSE(Press(*grid, 'a'));
}

TEST_F(ImageGridNavigation, ReturnSelectsTheCurrentItemAlone) {
    const auto grid = Grid(4);
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_TRUE(log.reports.empty());
    grid->SelectAll();
    grid->SetCurrentItem(Cell(*grid, 'c'), false);
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(log.reports.back(), "c");

    // With ClickDeselects off, Return on a selected current item changes nothing.
    grid->ClickDeselects = false;
    const auto reports = log.reports.size();
    EXPECT_FALSE(Press(*grid, kReturn));
    EXPECT_EQ(log.reports.size(), reports);
}

TEST_F(ImageGridNavigation, OwnersSetTheCurrentItemByImage) {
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

} // namespace
