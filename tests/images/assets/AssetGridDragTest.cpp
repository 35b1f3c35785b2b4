#include "AssetFixture.h"

#include "platform/GuiSession.h"

using namespace assetfixture;

namespace {

class AssetGridDrag : public AssetTest {
protected:
    AssetGridDrag() { platform::EnsureGuiApplication(); } // the count badge draws its number
    std::shared_ptr<AssetGridControl>
    Grid(int count, SelectionMode mode, GlobalDefs::EnumAssetType type = GlobalDefs::EnumAssetType::Pattern) {
        images = MakeImages(count);
        auto grid = AssetGridControl::Create({});
        grid->AssetType = type;
        grid->SetWidth(700);
        grid->SetHeight(600);
        grid->SetImages(images);
        grid->SetSelectionMode(mode);
        grid->SetDragStarter(
            [this](AssetGridControl&, const AssetGridControl::AssetDrag& drag) { drags.push_back(drag); });
        return grid;
    }
    // A press at (5, 5) in the cell and a drag step to (x, y), with the keys held.
    static void Drag(const CellRef& cell, int x, int y, platform::ModifierKeys held = {}) {
        platform::SetHeldModifierKeysForTesting(held);
        cell->MouseDown({{5, 5}});
        cell->MouseDrag({{x, y}});
        cell->MouseUp({{-100, -100}});
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
    }
    // The images of the latest drag.
    std::string Dragged() const {
        std::string names;
        if (!drags.empty())
            for (const auto& image : drags.back().Images())
                names += image->FileName();
        return names;
    }

    ImageList images;
    std::vector<AssetGridControl::AssetDrag> drags;
};

TEST_F(AssetGridDrag, ADragStartsOnceThePointerIsFourPixelsAway) {
    const auto grid = Grid(3, SelectionMode::Single);
    Drag(Cell(*grid, 'b'), 8, 8);
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(grid->SelectedItems().size(), 0u);
    Drag(Cell(*grid, 'b'), 5, 9);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Payload->What(), DragPayload::Kind::Images);
    EXPECT_EQ(drags[0].Thumbnail, images[1]->Thumb());
    EXPECT_EQ(drags[0].Area, (platform::Rect{Cell(*grid, 'b')->AbsoluteLeft() + 5,
                                             Cell(*grid, 'b')->AbsoluteTop() + 9, 32, 32}));
    EXPECT_EQ(Dragged(), "b");
}

TEST_F(AssetGridDrag, AnUnselectedCellIsDraggedAloneAndASelectedOneWithTheSelection) {
    const auto grid = Grid(4, SelectionMode::Normal);
    Click(Cell(*grid, 'd'));
    Click(Cell(*grid, 'a'), Control());
    Drag(Cell(*grid, 'a'), 5, 20);
    EXPECT_EQ(Dragged(), "da");
    Drag(Cell(*grid, 'c'), 20, 5);
    EXPECT_EQ(Dragged(), "c");
    EXPECT_EQ(Names(grid->SelectedItems()), "c");
}

TEST_F(AssetGridDrag, RoomsAreDraggedAsRoomTemplates) {
    const auto grid = Grid(2, SelectionMode::Single, GlobalDefs::EnumAssetType::Room);
    Drag(Cell(*grid, 'a'), 20, 20);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Payload->What(), DragPayload::Kind::RoomTemplate);
    EXPECT_EQ(Dragged(), "a");
}

TEST_F(AssetGridDrag, WithoutSelectionsNothingIsDragged) {
    const auto grid = Grid(2, SelectionMode::None);
    Drag(Cell(*grid, 'a'), 20, 20);
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(Cell(*grid, 'a')->Selected());
}

} // namespace
