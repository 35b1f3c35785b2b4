// Canvases dragged across a wall snap onto the edges of the others, flush or one spacing beyond
// them: only under 1 inch, the smaller correction winning on each axis, with the guides of the
// lines snapped to.
#include "../GalleryFixture.h"

#include "gallery/wall/WallSnapping.h"

namespace wall_snapping_test {

using namespace galleryfixtures;
using GD::UI::ImplicitGuides;
namespace WallSnapping = GD::UI::WallSnapping;

class WallSnappingTest : public GalleryTest {
protected:
    Math::Vector2D Snap(const std::shared_ptr<FrameData>& dragged, double dx, double dy) {
        return WallSnapping::AdjustDragForSnap(*wall, {dx, dy}, {dragged}, guides);
    }

    std::shared_ptr<WallData> wall = WallIn(Room(200, 100));
    ImplicitGuides guides;
};

TEST_F(WallSnappingTest, AnEdgeUnderAnInchFromANeighboursSpacedEdgeSnapsWhateverTheHeights) {
    Hang(wall, Size(10, 10), 10, 5); // left-edge targets 10 and 22 (its right edge plus 2)
    const auto dragged = Hang(wall, Size(10, 30), 30, 60);

    struct Case {
        double dx;
        double expectedX;
        double guide;
    };
    for (const auto c : {Case{-7.4, -8, 22}, Case{-9, -9, ImplicitGuides::kNone}}) {
        const auto moved = Snap(dragged, c.dx, 0);
        EXPECT_NEAR(moved.X, c.expectedX, 1e-9) << c.dx;
        EXPECT_EQ(moved.Y, 0) << c.dx;
        EXPECT_EQ(guides.Left, c.guide) << c.dx << ": exactly an inch away does not snap";
    }
}

TEST_F(WallSnappingTest, BesideARowTheSpacedTargetsKeepTheRowsOwnSpacing) {
    Hang(wall, Size(10, 10), 10, 5);
    Hang(wall, Size(10, 10), 23, 5); // a row 3 inches apart: its next place starts at 36
    const auto dragged = Hang(wall, Size(10, 10), 37, 60);
    const auto moved = Snap(dragged, -0.5, 0);
    EXPECT_NEAR(moved.X, -1, 1e-9);
    EXPECT_EQ(guides.Left, 36);
}

TEST_F(WallSnappingTest, TheSmallerCorrectionWinsAndTheOtherGuideStaysOnlyWhenBothAgree) {
    Hang(wall, Size(10, 10), 10, 5);  // left target 10
    Hang(wall, Size(10, 10), 40, 60); // right target 50
    {
        const auto dragged = Hang(wall, Size(40.1, 10), 9.6, 80); // left 0.40 off, right 0.30 off
        const auto moved = Snap(dragged, 0, 0);
        EXPECT_NEAR(moved.X, 0.3, 1e-9);
        EXPECT_EQ(guides.Right, 50);
        EXPECT_EQ(guides.Left, ImplicitGuides::kNone);
        wall->RemoveChild(dragged);
    }
    const auto fits = Hang(wall, Size(40.003, 10), 7.997, 80); // corrections 2.003 and 2.000
    const auto moved = Snap(fits, 2, 0);
    EXPECT_NEAR(moved.X, 2, 1e-9);
    EXPECT_EQ(guides.Left, 10);
    EXPECT_EQ(guides.Right, 50);
}

TEST_F(WallSnappingTest, ACanvasAloneOrAmongDraggedOnesSnapsToNothing) {
    const auto first = Hang(wall, Size(10, 10), 10, 5);
    const auto second = Hang(wall, Size(10, 10), 22.5, 5);
    const auto moved = WallSnapping::AdjustDragForSnap(*wall, {0.2, 0.3}, {first, second}, guides);
    EXPECT_EQ(moved.X, 0.2);
    EXPECT_EQ(moved.Y, 0.3);
    EXPECT_EQ(guides, (ImplicitGuides{-1, -1, -1, -1}));
}

} // namespace wall_snapping_test
