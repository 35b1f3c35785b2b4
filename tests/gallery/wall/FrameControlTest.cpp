// The selection box over canvases: placed 4 pixels round them, a corner drag resizes a canvas to
// the offered size nearest the box (the opposite corner holding), several units share the box by
// their places recorded at the press, and a border drag hands its movement to the wall view.
#include "WallFixture.h"

#include "gallery/wall/FrameControl.h"
#include "model/project/History.h"

#include <cmath>

namespace frame_control_test {

using namespace wallfixtures;
using GD::UI::FrameControl;

class FrameControlTest : public WallViewFixture {
protected:
    std::shared_ptr<FrameControl> Select(const FrameList& frames) {
        std::vector<std::shared_ptr<GD::Layout::IFrameGroup>> groups(frames.begin(), frames.end());
        auto control = std::make_shared<FrameControl>(groups);
        view->SetPrimaryControl(control);
        return control;
    }
};

TEST_F(FrameControlTest, DraggingTheBottomRightCornerKeepsTheTopLeftAndTakesTheNearestSize) {
    const auto frame = Canvas(10, 10, 20, 20); // 80 to 120 pixels
    const auto control = Select({frame});
    // The corner handle sits on the canvas's corner: (120, 120), 44 into the control.
    view->MouseDown(At(120, 120));
    view->MouseDrag(At(150, 170)); // a box of 70 x 90 pixels: 17.5 x 22.5 inches
    EXPECT_EQ(frame->Left(), 20);
    EXPECT_EQ(frame->Top(), 20);
    EXPECT_EQ(frame->Width(), 16) << "16 x 20 is the offered size nearest 17.5 x 22.5";
    EXPECT_EQ(frame->Height(), 20);
    EXPECT_EQ(control->Bounds(), (platform::Rect{76, 76, 64 + 8, 80 + 8})) << "the box snaps to it";
    view->MouseUp(At(150, 170));
}

TEST_F(FrameControlTest, DraggingTheTopLeftCornerKeepsTheBottomRightEdges) {
    const auto frame = Canvas(10, 10, 40, 40); // 160 to 200 pixels
    Select({frame});
    view->MouseDown(At(160, 160));
    view->MouseDrag(At(120, 100));
    EXPECT_EQ(frame->Right(), 50);
    EXPECT_EQ(frame->Bottom(), 50);
    EXPECT_GT(frame->Width(), 10);
    view->MouseUp(At(120, 100));
}

TEST_F(FrameControlTest, UnitsOfASelectionKeepTheirSideOfTheBoxWhateverSizesTheyTake) {
    const auto left = Canvas(10, 10, 20, 20);
    const auto right = Canvas(10, 10, 60, 40); // does not line up with the left one
    const auto control = Select({left, right});
    ASSERT_EQ(control->FrameGroups().size(), 2u);
    view->MouseDown(At(280, 200)); // the bottom-right corner of the selection
    view->MouseDrag(At(320, 240));
    ASSERT_EQ(control->PinPoints().size(), 2u);
    EXPECT_EQ(control->PinPoints()[0].X, 0);
    EXPECT_EQ(control->PinPoints()[1].X, 1);
    EXPECT_EQ(left->Left(), 20) << "pinned to its target's left edge";
    EXPECT_NEAR(right->Right(), 80, 1e-9) << "pinned to its target's right edge (320 pixels)";
    view->MouseUp(At(320, 240));
}

TEST_F(FrameControlTest, AUnitAsWideAsTheSelectionStaysCentredWithoutDividingByZero) {
    EXPECT_EQ(FrameControl::PinFraction(20, 20, 30, 30), 0.5);
    EXPECT_EQ(FrameControl::PinFraction(20, 20, 30, 30 - 1e-12), 0.5) << "within a hair of the whole";
    EXPECT_EQ(FrameControl::PinFraction(25, 20, 30, 20), 0.5);
    EXPECT_EQ(FrameControl::PinFraction(30, 20, 30, 20), 1);

    const auto top = Canvas(10, 10, 20, 10);
    const auto below = Canvas(10, 10, 20, 40); // a column of one width
    const auto control = Select({top, below});
    view->MouseDown(At(120, 200));
    view->MouseDrag(At(140, 220));
    for (const auto& pin : control->PinPoints()) {
        EXPECT_TRUE(std::isfinite(pin.X));
        EXPECT_TRUE(std::isfinite(pin.Y));
    }
    EXPECT_TRUE(std::isfinite(top->Left()));
    view->MouseUp(At(140, 220));
}

TEST_F(FrameControlTest, ABorderDragReportsTheDistanceFromThePressAndAClickStillFinishes) {
    const auto frame = Canvas(10, 10, 20, 20);
    const auto control = Select({frame});
    std::vector<int> reported;
    int finished = 0;
    control->DragToPoint().Add([&](FrameControl&, int, int, int dx, int dy) {
        reported.insert(reported.end(), {dx, dy});
        return false;
    });
    control->DragFinished().Add([&](FrameControl&) { ++finished; });
    view->MouseDown(At(80, 100)); // the left line
    view->MouseDrag(At(110, 100));
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported[0], 30);
    EXPECT_EQ(reported[1], 0);
    view->MouseUp(At(110, 100));
    EXPECT_EQ(finished, 1);

    const int line = view->InchToPixel(frame->Left()); // the wall view moved the canvas
    view->MouseDown(At(line, 100));
    view->MouseUp(At(line, 100));
    EXPECT_EQ(finished, 2);
}

} // namespace frame_control_test
