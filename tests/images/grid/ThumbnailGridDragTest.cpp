#include "ThumbnailGridFixture.h"

#include "model/catalogue/ImageFilters.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"

using namespace gridfixture;

namespace thumbnail_grid_drag_test {

// A drag of the selection out of a grid, the drags kept by the test.
class GridDragTest : public GridTest {
protected:
    GridDragTest() { platform::EnsureGuiApplication(); } // the count badge draws its number
    template <typename Grid> std::shared_ptr<Grid> Catch(std::shared_ptr<Grid> grid, SelectionMode mode) {
        drags.clear();
        grid->SetSelectionMode(mode);
        grid->SetDragStarter([this](ThumbnailGridControl&, const GridDrag& drag) { drags.push_back(drag); });
        log.Attach(*grid);
        return grid;
    }
    // An image grid over project images with thumbnails.
    std::shared_ptr<ImageGridControl> Grid(int count, SelectionMode mode = SelectionMode::Normal) {
        images = MakeImages(count);
        for (const auto& image : images)
            image->SetThumb(platform::Picture::Create(8, 6));
        ProjectManager::Instance().ImageRecords().SetImages(images);
        return Catch(MakeGrid(images), mode);
    }
    std::shared_ptr<ThumbnailGridControl> GridOf(GridKind kind, int count,
                                                 SelectionMode mode = SelectionMode::Normal) {
        if (kind == GridKind::Images)
            return Grid(count, mode);
        images = MakeAssets(count);
        return Catch(MakeAssetGrid(images), mode);
    }
    // A well of rooms.
    std::shared_ptr<AssetGridControl> Rooms(int count) {
        images = MakeAssets(count);
        auto grid = AssetGridControl::Create(settings, {});
        grid->AssetType = GlobalDefs::EnumAssetType::Room;
        grid->SetWidth(700);
        grid->SetHeight(600);
        grid->SetImages(images);
        return Catch(grid, SelectionMode::Single);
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
    std::string Dragged() const { return drags.empty() ? "" : Names(drags.back().Images()); }

    ImageList images;
    SelectionLog log;
    std::vector<GridDrag> drags;
};

// The rules both grids drag by.
class ThumbnailGridDrag : public GridDragTest, public ::testing::WithParamInterface<GridKind> {};

TEST_P(ThumbnailGridDrag, ADragStartsOnceTheMouseHasMovedFourPixelsOnEitherAxis) {
    const auto grid = GridOf(GetParam(), 3);
    Drag(Cell(*grid, 'b'), 8, 8);
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(log.reports.empty());
    Drag(Cell(*grid, 'b'), 5, 9);
    ASSERT_EQ(drags.size(), 1u);
    const auto& drag = drags.front();
    EXPECT_EQ(drag.Payload->What(), DragPayload::Kind::Images);
    EXPECT_EQ(drag.Thumbnail, images[1]->Thumb());
    EXPECT_EQ(drag.Area, (platform::Rect{Cell(*grid, 'b')->AbsoluteLeft() + 5,
                                         Cell(*grid, 'b')->AbsoluteTop() + 9, 32, 32}));
    EXPECT_EQ(drag.DragPicture->Width(), 32);
}

TEST_P(ThumbnailGridDrag, DraggingAnUnselectedCellSelectsItAloneAndDragsItsImage) {
    const auto grid = GridOf(GetParam(), 4);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'c'), Command());
    log.reports.clear();
    Drag(Cell(*grid, 'b'), 15, 5);
    EXPECT_EQ(log.reports, std::vector<std::string>{"b"});
    EXPECT_EQ(Dragged(), "b");
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Thumbnail, images[1]->Thumb());
}

TEST_P(ThumbnailGridDrag, DraggingASelectedCellDragsTheWholeSelectionInOrder) {
    const auto grid = GridOf(GetParam(), 4);
    Click(Cell(*grid, 'd'));
    Click(Cell(*grid, 'a'), Command());
    Click(Cell(*grid, 'c'), Command());
    Drag(Cell(*grid, 'a'), 5, 1);
    EXPECT_EQ(Dragged(), "dac");
    EXPECT_EQ(drags.back().Thumbnail, images[0]->Thumb()) << "the thumbnail of the pressed cell";

    // A second drag carries its own images.
    Click(Cell(*grid, 'b'));
    Drag(Cell(*grid, 'b'), 20, 20);
    EXPECT_EQ(Dragged(), "b");
}

TEST_P(ThumbnailGridDrag, NothingIsDraggedInTheNoSelectionMode) {
    const auto grid = GridOf(GetParam(), 3, SelectionMode::None);
    Drag(Cell(*grid, 'b'), 20, 20);
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(Cell(*grid, 'b')->Selected());
}

INSTANTIATE_TEST_SUITE_P(BothGrids, ThumbnailGridDrag, ::testing::Values(GridKind::Images, GridKind::Assets),
                         GridKindName);

// An image grid drags the groups of its selection along.
class ImageGridDrag : public GridDragTest {};

TEST_F(ImageGridDrag, InMultipleModeTheWholeGroupIsDraggedAndReportedAsSelected) {
    const auto grid = Grid(6);
    AddGroup({images[0], images[2], images[4], images[5]});
    auto set = std::make_shared<ImageFilterSet>();
    set->SetFilters({std::make_shared<ImageFilter>(
        [](const Image& image, const Variant&) { return image.FileName() != "e" && image.FileName() != "f"; },
        Variant())});
    grid->SetImageFilter(set);

    Click(Cell(*grid, 'c'));
    Drag(Cell(*grid, 'c'), 12, 5);
    EXPECT_EQ(Dragged(), "caef");
    EXPECT_EQ(Names(grid->SelectedItems()), "caef");
    EXPECT_EQ(log.reports.back(), "caef") << "the owner hears of the cells the drag added";

    // With Option held only the selection goes.
    Click(Cell(*grid, 'c'));
    EXPECT_EQ(log.reports.back(), "c");
    platform::ModifierKeys option;
    option.Option = true;
    Drag(Cell(*grid, 'c'), 12, 5, option);
    EXPECT_EQ(Dragged(), "c");

    // The hidden cells the first drag added left the selection with their marks.
    grid->SetImageFilter(nullptr);
    EXPECT_FALSE(Cell(*grid, 'e')->Selected());
    EXPECT_FALSE(Cell(*grid, 'f')->Selected());
}

TEST_F(ImageGridDrag, OtherModesDragTheSelectionWithoutItsGroups) {
    for (const auto mode : {SelectionMode::Single, SelectionMode::Constrained}) {
        auto grid = Grid(3, mode);
        grid->MaxSelections = 2;
        AddGroup({images[0], images[1]});
        grid->Sort();
        Click(Cell(*grid, 'a'));
        Drag(Cell(*grid, 'a'), 12, 5);
        EXPECT_EQ(Dragged(), "a");
    }
}

class AssetGridDrag : public GridDragTest {};

TEST_F(AssetGridDrag, RoomsAreDraggedAsRoomTemplates) {
    const auto grid = Rooms(2);
    Drag(Cell(*grid, 'a'), 20, 20);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Payload->What(), DragPayload::Kind::RoomTemplate);
    EXPECT_EQ(Dragged(), "a");
}

} // namespace thumbnail_grid_drag_test
