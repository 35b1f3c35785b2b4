// Drops on a wall view: photographs become canvases sized from the wall's offered sizes and placed
// from the preview or the drop point, one photograph replaces the picture it lands on, a picture
// carried from a canvas swaps with another or becomes a canvas between two (answering its source
// that it moved), and a room is previewed while it is over the wall and kept when dropped.
#include "WallFixture.h"

#include "core/events/EventId.h"
#include "gallery/wall/WallDropTool.h"
#include "gallery/wall/WallItemManager.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/core/DragPayload.h"

namespace wall_drop_test {

using namespace wallfixtures;

class WallDropTest : public WallViewFixture {
protected:
    WallDropTest() {
        bus.AddEventListener(
            EventListener(
                EventIds::kImageRefsChanged, [this](const auto&) { ++placementEvents; }, token),
            false);
        view->ItemDropped().Add([this](WallView&) { ++dropped; });
    }

    // The drag passing over (x, y) and dropped there, as the tree delivers it.
    bool DragAndDrop(DragPayload& payload, int x, int y) {
        platform::DragItem item;
        view->DragOver({{x, y}, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({view->AbsoluteLeft() + x, view->AbsoluteTop() + y});
        return view->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }
    bool DropImages(const std::vector<std::shared_ptr<Image>>& images, int x, int y) {
        DragPayload payload(DragPayload::Kind::Images, images);
        return DragAndDrop(payload, x, y);
    }

    std::shared_ptr<int> token = std::make_shared<int>(0);
    int placementEvents = 0;
    int dropped = 0;
};

TEST_F(WallDropTest, PhotographsDroppedOnAWallBecomeCanvasesOfTheSizeNearestTheirShape) {
    Canvas(10, 10, 10, 10);
    const auto landscape = Photo(6000, 4000);
    const auto portrait = Photo(4000, 6000);
    const auto square = Photo(4000, 4000);
    EXPECT_TRUE(DropImages({landscape, portrait, square}, 400, 200));
    ASSERT_EQ(wall->Children().size(), 4u);
    // Appended last first.
    const auto shows = [](const std::shared_ptr<FrameData>& f) {
        std::vector<std::shared_ptr<Image>> images;
        f->Content()->MarshallImages(images);
        return images.front();
    };
    EXPECT_EQ(shows(wall->Children()[1]), square);
    EXPECT_EQ(shows(wall->Children()[3]), landscape);
    struct Case {
        std::size_t index;
        double width, height;
    };
    for (const auto c : {Case{3, 20, 15}, Case{2, 15, 20}, Case{1, 18, 18}}) {
        const auto b = wall->Children()[c.index]->GetBounds();
        EXPECT_EQ(b.Width, c.width) << c.index;
        EXPECT_EQ(b.Height, c.height) << c.index;
    }
    // They stand where the cascade showed them, round the drop point at (100, 50) inches.
    EXPECT_NEAR(wall->Children()[3]->Left(), 100 + 2 - 10, 1e-9);
    EXPECT_NEAR(wall->Children()[3]->Top(), 50 + 2 - 7.5, 1e-9);
    EXPECT_TRUE(view->Preview().Empty());
    EXPECT_EQ(placementEvents, 1);
    EXPECT_EQ(dropped, 1);
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 1u) << "one undo step takes them all away";
}

// Photographs dropped into the gap of a column join it only as far as the wall holds the column:
// four more make it smaller to stand on the 100-inch wall, nine more (twelve canvases of at least
// 10 inches) could not stand on it and land beside it, on the wall. No drop builds past the wall.
TEST_F(WallDropTest, ADropIntoAColumnLaysOutWithinTheWall) {
    const auto onTheWall = [this] {
        for (const auto& frame : wall->Children()) {
            const auto b = frame->GetBounds();
            if (b.X < -1e-6 || b.Y < -1e-6 || b.Right() > wall->Width() + 1e-6 ||
                b.Bottom() > wall->Height() + 1e-6)
                return ::testing::AssertionFailure() << "a canvas at " << b.X << ", " << b.Y << " of "
                                                     << b.Width << " x " << b.Height << " inches";
        }
        return ::testing::AssertionSuccess();
    };
    for (const std::size_t dropped : {4u, 9u}) {
        SCOPED_TRACE(std::to_string(dropped) + " photographs");
        wall->SetChildren({});
        const FrameList column = {Canvas(20, 15, 90, 10), Canvas(20, 15, 90, 27), Canvas(20, 15, 90, 44)};
        std::vector<std::shared_ptr<Image>> photos;
        for (std::size_t i = 0; i < dropped; ++i)
            photos.push_back(Photo(3000, 2000));
        // Between the first two canvases: 25 to 27 inches down, 90 to 110 across.
        EXPECT_TRUE(DropImages(photos, 400, 104));
        ASSERT_EQ(wall->Children().size(), 3 + dropped);
        EXPECT_TRUE(onTheWall());
        if (dropped == 4) {
            const double centre = column[0]->GetBounds().Center().X;
            for (const auto& frame : wall->Children())
                EXPECT_NEAR(frame->GetBounds().Center().X, centre, 1e-6) << "the column took them";
        }
    }
}

TEST_F(WallDropTest, OnAWallWithoutSizesTheCanvasesKeepADefaultSizeAndTheUserIsTold) {
    wall->SetAvailableSizes({});
    EXPECT_TRUE(DropImages({Photo(6000, 4000), Photo(4000, 4000)}, 400, 200));
    ASSERT_EQ(wall->Children().size(), 2u);
    EXPECT_EQ(wall->Children()[0]->GetBounds().Width, 18);
    EXPECT_EQ(wall->Children()[1]->GetBounds().Width, 20);
    EXPECT_EQ(wall->Children()[1]->GetBounds().Height, 15);
    EXPECT_NEAR(wall->Children()[1]->GetBounds().Center().X, 100, 1e-9) << "on the drop point";
}

TEST_F(WallDropTest, OnePhotographDroppedOnAPictureReplacesItCentredAndAddsNoCanvas) {
    const auto canvas = Canvas(20, 20, 10, 10);
    Painted();
    const auto picture = view->Items().GetIFrameAt(80, 80, false);
    ASSERT_TRUE(picture);
    picture->SetCenterX(0.2, {});
    const auto replacement = Photo(4000, 6000);
    EXPECT_TRUE(DropImages({replacement}, 80, 80));
    EXPECT_EQ(wall->Children().size(), 1u);
    EXPECT_EQ(picture->GetImage(), replacement);
    EXPECT_EQ(picture->CenterX(), 0.5);
    EXPECT_EQ(placementEvents, 0);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(canvas->Cache()) << "the canvas renders its new picture";
}

TEST_F(WallDropTest, APictureCarriedBetweenTwoCanvasesOfARowJoinsItThereAndItsSourceLetsItGo) {
    Canvas(10, 10, 20, 10);
    Canvas(10, 10, 32, 10);
    Painted();
    const auto carried = PictureElsewhere();
    DragPayload payload(DragPayload::Kind::ImageFrame, carried);
    EXPECT_TRUE(DragAndDrop(payload, 124, 60)); // in the 2-inch gap
    EXPECT_EQ(payload.DropResult(), DragPayload::Result::Moved);
    ASSERT_EQ(wall->Children().size(), 3u);
    std::vector<double> lefts;
    for (const auto& frame : wall->Children())
        lefts.push_back(frame->Left());
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(wall->Children().back()->Left(), lefts[1]) << "the new canvas stands between the two";
    EXPECT_EQ(dropped, 1);
}

TEST_F(WallDropTest, APictureCarriedOntoAnotherSwapsWithItAndStaysInItsSource) {
    Canvas(20, 20, 10, 10);
    const auto source = Canvas(20, 20, 50, 10);
    Painted();
    const auto target = view->Items().GetIFrameAt(80, 80, false);
    const auto carried = view->Items().GetIFrameAt(240, 80, false);
    ASSERT_TRUE(target && carried);
    const auto targetImage = target->GetImage();
    const auto carriedImage = carried->GetImage();
    carried->SetCenterX(0.3, {});
    DragPayload payload(DragPayload::Kind::ImageFrame, carried);
    EXPECT_TRUE(DragAndDrop(payload, 80, 80));
    EXPECT_EQ(target->GetImage(), carriedImage);
    EXPECT_EQ(carried->GetImage(), targetImage);
    EXPECT_EQ(target->CenterX(), 0.3);
    EXPECT_EQ(payload.DropResult(), DragPayload::Result::Copied) << "the source keeps its frame";
    EXPECT_EQ(wall->Children().size(), 2u);
    (void)source;
}

TEST_F(WallDropTest, ARoomThatIsNotStoredIsNotPreviewedAndTheWallKeepsItsRoom) {
    const auto old = wall->WallTemplate();
    const auto other = Room(150, 100);
    SettingsManager::ResetForTesting();
    auto roomImage = std::make_shared<Image>(PersistenceManager::Instance(), other->Id());
    // The rooms well drags a room as an image of the room's Id; none is stored here, so the
    // lookup finds nothing and the wall keeps its room.
    DragPayload payload(DragPayload::Kind::RoomTemplate, std::vector<std::shared_ptr<Image>>{roomImage});
    platform::DragItem item;
    view->DragOver({{100, 100}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(wall->WallTemplate(), old);
    view->DragOver({{2000, 2000}, item, platform::DragAction::Copy, &payload}); // leaves
    EXPECT_EQ(wall->WallTemplate(), old);
    EXPECT_FALSE(view->Dropping().OldWallTemplate() && view->Dropping().OldWallTemplate() != old);

    // Dropped all the same, it keeps the room and reports the drop.
    EXPECT_TRUE(DragAndDrop(payload, 100, 100));
    EXPECT_EQ(wall->WallTemplate(), old);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(placementEvents, 1);
}

class WallRoomPreviewTest : public StoredGalleryTest {};

TEST_F(WallRoomPreviewTest, ARoomOverTheWallIsShownTheOldOneComesBackWhenItLeavesAndADropKeepsIt) {
    const auto rooms = SettingsManager::Instance().GetGalleryWallTemplates();
    ASSERT_FALSE(rooms.empty()) << "the built-in rooms";
    const auto offered = rooms.front();
    auto gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
    auto wall = WallIn(Room(150, 100));
    const auto own = wall->WallTemplate();
    gallery->Walls.push_back(wall);
    Manager().SetCurrentGallery(gallery);
    History::SetTarget(wall, false);
    const auto view = std::make_shared<WallView>(GD::UI::WallViewServices{&Manager().Settings(), {}});
    view->SetWall(wall);
    view->SetWidth(600);
    view->SetHeight(400);
    int dropped = 0;
    view->ItemDropped().Add([&](WallView&) { ++dropped; });

    DragPayload payload(DragPayload::Kind::RoomTemplate,
                        std::vector<std::shared_ptr<Image>>{
                            std::make_shared<Image>(PersistenceManager::Instance(), offered->Id())});
    platform::DragItem item;
    view->DragOver({{100, 100}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(wall->WallTemplate()->Id(), offered->Id()) << "shown while it is over the wall";
    view->DragOver({{900, 100}, item, platform::DragAction::Copy, &payload});
    EXPECT_EQ(wall->WallTemplate(), own) << "the old room is back once it left";
    EXPECT_FALSE(view->Dropping().OldWallTemplate());

    view->DragOver({{100, 100}, item, platform::DragAction::Copy, &payload});
    item.SetDropPosition({100, 100});
    EXPECT_TRUE(view->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));
    EXPECT_EQ(wall->WallTemplate()->Id(), offered->Id());
    EXPECT_EQ(dropped, 1);
    History::Undo();
    EXPECT_EQ(wall->WallTemplateId(), own->Id()) << "one undo step gives the old room back";
    History::SetTarget(nullptr, false);
}

} // namespace wall_drop_test
