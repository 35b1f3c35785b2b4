// Gallery walls: their room, the centre and preferred area it gives them, the frames outside that
// area, and copies of their canvas pages.
#include "../GalleryFixture.h"
#include "persistence/engine/PersistenceManager.h"

namespace {

using namespace galleryfixtures;

class WallDataTest : public GalleryTest {};

TEST_F(WallDataTest, TheCentreOfThePreferredAreaIsCutToWholeInches) {
    struct Case {
        double width;
        int centerX;
    };
    // 200 x 0.575 comes out just below 115 in doubles, 121 x 0.575 is 69.575.
    for (const auto& [width, centerX] : {Case{120, 69}, Case{121, 69}, Case{200, 114}}) {
        SCOPED_TRACE(width);
        const auto wall = WallIn(Room(width, 80));
        EXPECT_DOUBLE_EQ(wall->Width(), width);
        EXPECT_EQ(wall->CenterX(), centerX);
        EXPECT_EQ(wall->CenterY(), 24);
    }
}

TEST_F(WallDataTest, ThePreferredAreaInWallInchesOrScaledToAnyDrawing) {
    const auto wall = WallIn(Room(120, 80));
    const auto scaled = wall->ComputePreferredAreaAABB(1000, 500);
    EXPECT_NEAR(scaled.X, 330, 1e-9);
    EXPECT_NEAR(scaled.Y, 75, 1e-9);
    EXPECT_NEAR(scaled.Width, 490, 1e-9);
    EXPECT_NEAR(scaled.Height, 150, 1e-9);
    const auto inches = wall->ComputePreferredAreaAABB();
    EXPECT_NEAR(inches.X, 39.6, 1e-9);
    EXPECT_NEAR(inches.Height, 24, 1e-9);

    // Without a room there is no area, no size and no centre.
    const auto bare = std::make_shared<WallData>(PersistenceManager::Instance());
    EXPECT_EQ(bare->Width(), 0);
    EXPECT_EQ(bare->CenterX(), 0);
    EXPECT_EQ(bare->ComputePreferredAreaAABB().Width, 0);
}

TEST_F(WallDataTest, FramesThatOnlyTouchThePreferredAreaAreExcluded) {
    // The area of a 100 x 100 room with fractions 0.2 to 0.8 runs from 20 to 80 inches.
    const auto wall = WallIn(Room(100, 100, 0.2, 0.8, 0.2, 0.8));
    const auto touching = Hang(wall, Size(10, 10), 10, 40);
    const auto overlapping = Hang(wall, Size(10, 10), 10.01, 40);
    const auto inside = Hang(wall, Size(10, 10), 45, 45);
    const auto below = Hang(wall, Size(10, 10), 45, 80);
    for (const auto& frame : wall->Children())
        frame->SetWall(nullptr); // the wall gives its frames itself
    EXPECT_EQ(wall->GetExcludedFrames(), (std::vector<std::shared_ptr<FrameData>>{touching, below}));

    const auto excluded = wall->GetExcludedRects({Math::AABB(0, 0, 20, 20), Math::AABB(0, 0, 20.5, 20.5)});
    ASSERT_EQ(excluded.size(), 1u);
    EXPECT_DOUBLE_EQ(excluded[0].Width, 20);
}

TEST_F(WallDataTest, TheRoomFollowsItsIdAndTheIdFollowsTheRoom) {
    const auto room = Room(120, 80);
    const auto wall = WallIn(room);
    EXPECT_EQ(wall->WallTemplateId(), room->Id());

    // Setting the room's own Id keeps it; another Id drops it until a project has that room.
    wall->SetWallTemplateId(room->Id());
    EXPECT_EQ(wall->HeldWallTemplate(), room);
    const Guid other;
    wall->SetWallTemplateId(other);
    EXPECT_EQ(wall->HeldWallTemplate(), nullptr);
    EXPECT_EQ(wall->WallTemplate(), nullptr); // no project open: asked, nothing found
    EXPECT_EQ(wall->WallTemplateId(), other);
}

TEST_F(WallDataTest, CanvasesAreTheFramesPagesAndCopiesAreNewPagesSharingTheirSizes) {
    const auto wall = WallIn(Room(120, 80));
    EXPECT_TRUE(wall->Canvases().empty());
    const auto size = Size(20, 16);
    const auto frame = Hang(wall, size, 0, 0);
    const auto zone =
        Show(*frame->Content(), {std::make_shared<Image>(PersistenceManager::Instance(), Guid())});
    wall->AddChild(std::make_shared<FrameData>(PersistenceManager::Instance())); // no page

    const auto pages = wall->Canvases();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], frame->Content());
    EXPECT_EQ(pages[1], nullptr);

    const auto copies = wall->CopyCanvases();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0]->Id(), pages[0]->Id());
    EXPECT_EQ(copies[0]->Size(), size);
    ASSERT_EQ(copies[0]->Children().size(), 1u);
    const auto copiedZone = std::dynamic_pointer_cast<DropZone>(copies[0]->Children()[0]);
    ASSERT_NE(copiedZone, nullptr);
    EXPECT_NE(copiedZone->Id(), zone->Id());
    EXPECT_EQ(copiedZone->ImageFrames().size(), 1u);
    EXPECT_EQ(frame->Content()->Children()[0], zone); // the wall keeps its own page
}

TEST_F(WallDataTest, ANewWallTakesTheDefaultRoomWithItsPhotograph) {
    auto other = Room(100, 100);
    auto sofa = std::make_shared<WallTemplateData>(PersistenceManager::Instance(),
                                                   platform::Picture::Create(30, 20, 32), nullptr, 0, 0, 3000,
                                                   0, 165, 0.2, 0.8, 0.2, 0.8, WallData::kDefaultRoomId);
    const Guid gallery;
    const WallData wall(PersistenceManager::Instance(), gallery, "Den", {other, sofa});
    EXPECT_EQ(wall.HeldWallTemplate(), sofa);
    EXPECT_EQ(wall.ParentGalleryID(), gallery);
    EXPECT_EQ(wall.Name(), "Den");
    EXPECT_FALSE(wall.ColorWrap());
    EXPECT_EQ(wall.ColorWrapColor(), Color(0x00FFFFFF));

    const WallData roomless(PersistenceManager::Instance(), gallery, "", {other});
    EXPECT_EQ(roomless.HeldWallTemplate(), nullptr);
}

} // namespace
