#include "GridFixture.h"

#include "model/catalogue/ImageFilters.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"

using namespace gridfixture;

namespace {

class ImageGridDrag : public GridTest {
protected:
    ImageGridDrag() { platform::EnsureGuiApplication(); } // the count badge draws its number
    std::shared_ptr<ImageGridControl> Grid(int count, SelectionMode mode = SelectionMode::Normal) {
        images = MakeImages(count);
        drags.clear();
        for (const auto& image : images)
            image->SetThumb(platform::Picture::Create(8, 6));
        ProjectManager::Instance().ImageRecords().SetImages(images);
        auto grid = MakeGrid(images);
        grid->SetSelectionMode(mode);
        grid->SetDragStarter(
            [this](ImageGridControl&, const ImageGridControl::ImageDrag& drag) { drags.push_back(drag); });
        log.Attach(*grid);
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
    std::string Dragged() const { return drags.empty() ? "" : Names(drags.back().Images()); }

    ImageList images;
    SelectionLog log;
    std::vector<ImageGridControl::ImageDrag> drags;
};

TEST_F(ImageGridDrag, ADragStartsOnceTheMouseHasMovedFourPixelsOnEitherAxis) {
    const auto grid = Grid(3);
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

TEST_F(ImageGridDrag, DraggingAnUnselectedCellSelectsItAloneAndDragsItsImage) {
    const auto grid = Grid(4);
    Click(Cell(*grid, 'a'));
    Click(Cell(*grid, 'c'), Command());
    log.reports.clear();
    Drag(Cell(*grid, 'b'), 15, 5);
    EXPECT_EQ(log.reports, std::vector<std::string>{"b"});
    EXPECT_EQ(Dragged(), "b");
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Thumbnail, images[1]->Thumb());
}

TEST_F(ImageGridDrag, DraggingASelectedCellDragsTheWholeSelectionInOrder) {
    const auto grid = Grid(4);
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

TEST_F(ImageGridDrag, NothingIsDraggedInTheNoSelectionMode) {
    const auto grid = Grid(3, SelectionMode::None);
    Drag(Cell(*grid, 'b'), 20, 20);
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(Cell(*grid, 'b')->Selected());
}

} // namespace
