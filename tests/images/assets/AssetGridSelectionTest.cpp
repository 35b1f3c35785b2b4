#include "../grid/ThumbnailGridFixture.h"

using namespace gridfixture;

namespace {

class AssetGridSelection : public GridTest {
protected:
    std::shared_ptr<AssetGridControl> Grid(int count, SelectionMode mode) {
        images = MakeAssets(count);
        auto grid = MakeAssetGrid(images);
        grid->SetSelectionMode(mode);
        log.Attach(*grid);
        grid->ItemClicked().Add(
            [this](ThumbnailGridControl&, const CellRef& cell) { clicked += Names({cell}); });
        return grid;
    }
    static std::string Selected(const AssetGridControl& grid) { return Names(grid.SelectedItems()); }
    static std::string Current(const AssetGridControl& grid) {
        return grid.CurrentItem() ? Names({grid.CurrentItem()}) : "";
    }

    ImageList images;
    SelectionLog log;
    std::string clicked;
};

TEST_F(AssetGridSelection, InTheConstrainedModeShiftAddsAsControlDoes) {
    const auto grid = Grid(5, SelectionMode::Constrained);
    grid->MaxSelections = 3;
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'd'), Shift());
    EXPECT_EQ(Selected(*grid), "ad") << "no range in this mode";
    Click(Cell(*grid, 'e'), Shift());
    Click(Cell(*grid, 'b'), Shift());
    EXPECT_EQ(Selected(*grid), "adb") << "at the limit the current item gives way";

    const auto unlimited = Grid(3, SelectionMode::Constrained); // MaxSelections -1: always at the limit
    Click(Cell(*unlimited, 'a'));
    Click(Cell(*unlimited, 'b'), Shift());
    EXPECT_EQ(Selected(*unlimited), "b");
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
        fresh.push_back(MakeAsset(std::string(1, name), images[static_cast<std::size_t>(name - 'a')]->Id()));
    grid->SetImages(fresh);
    EXPECT_EQ(Selected(*grid), "b");
    EXPECT_NE(grid->SelectedItems().front(), oldB);
    EXPECT_TRUE(Cell(*grid, 'b')->Selected());
    EXPECT_FALSE(oldB->Selected());
    EXPECT_EQ(grid->CurrentItem(), nullptr) << "the current item's image is gone";
    EXPECT_EQ(log.reports, std::vector<std::string>{"b"});

    grid->SetImages(MakeAssets(2)); // other ids: nothing stays selected
    EXPECT_EQ(Selected(*grid), "");
}

} // namespace
