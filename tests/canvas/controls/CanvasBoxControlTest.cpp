// The box control: its layout around the item, which press grabs what, the rectangles and
// movements its handle and frame-line drags report, the ratio lock and the mirror, hovering,
// painting and opening.
#include "BoxFixture.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

using boxfixtures::BoxTest;
using boxfixtures::ItemBox;
using platform::Point;
using platform::Rect;

namespace {

constexpr Rect kItem{100, 80, 200, 100};
// The item's corners in the parent's coordinates: where the handles lie.
constexpr Point kTopLeft{100, 80};
constexpr Point kTopRight{300, 80};
constexpr Point kBottomRight{300, 180};
constexpr Point kBottomLeft{100, 180};

} // namespace

TEST_F(BoxTest, TheControlStandsOffsetAroundItsItemWithItsCornersAndSidePointsOnTheFrame) {
    const auto box = Show(kItem);
    EXPECT_EQ(box->Bounds(), (Rect{94, 74, 212, 112}));
    EXPECT_DOUBLE_EQ(box->P1().X, 6);
    EXPECT_DOUBLE_EQ(box->P1().Y, 6);
    EXPECT_DOUBLE_EQ(box->P2().X, 206);
    EXPECT_DOUBLE_EQ(box->P3().Y, 106);
    EXPECT_DOUBLE_EQ(box->P4().X, 6);

    box->SetExtraSpacing(1);
    box->ResyncPosition();
    EXPECT_EQ(box->Offset(), 7);
    EXPECT_EQ(box->Bounds(), (Rect{93, 73, 214, 114}));
    EXPECT_DOUBLE_EQ(box->P3().X, 208);
}

TEST_F(BoxTest, HandlePointsExistBeforeAnyLayoutSoAnEarlyPaintPressOrHoverIsHarmless) {
    auto box = std::make_shared<ItemBox>(kItem);
    EXPECT_DOUBLE_EQ(box->P1().X, 0);
    EXPECT_DOUBLE_EQ(box->P3().Y, 0);
    testsupport::RecordingGraphicsContext g;
    box->Paint({g, {}, 0, {0, 0}, {0, 0}});
    box->MouseMove({{50, 50}});
    EXPECT_FALSE(box->MouseDown({{50, 50}}));
    EXPECT_EQ(box->DragCorner(), nullptr);
}

TEST_F(BoxTest, AHandleDragReportsTheRectangleFromThePressAndTheWholeMovement) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        Rect expected;
    };
    const Case cases[] = {
        {"bottom-right out and down", kBottomRight, {330, 200}, {100, 80, 230, 120}},
        {"top-left in", kTopLeft, {120, 90}, {120, 90, 180, 90}},
        {"top-right up", kTopRight, {310, 60}, {100, 60, 210, 120}},
        {"bottom-left left", kBottomLeft, {90, 185}, {90, 80, 210, 105}},
        // The dragged edge stops at the parent's edges...
        {"bottom-right beyond the parent", kBottomRight, {500, 400}, {100, 80, 300, 220}},
        {"top-left beyond the parent", kTopLeft, {-50, -40}, {0, 0, 300, 180}},
        // ...and at the opposite edge.
        {"top-left past the opposite corner", kTopLeft, {350, 250}, {300, 180, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = Show(kItem);
        Drag(c.from, {c.to});
        ASSERT_FALSE(box->corners.empty());
        EXPECT_EQ(box->corners.back(), c.expected);
        box->Close();
    }
}

TEST_F(BoxTest, ACornerDragAfterFollowingStepsStillCountsFromThePress) {
    const auto box = Show(kItem);
    Drag(kBottomRight, {{310, 190}, {320, 200}, {305, 185}});
    ASSERT_EQ(box->corners.size(), 3u);
    EXPECT_EQ(box->corners[0], (Rect{100, 80, 210, 110}));
    EXPECT_EQ(box->corners[1], (Rect{100, 80, 220, 120}));
    EXPECT_EQ(box->corners[2], (Rect{100, 80, 205, 105}));
    EXPECT_EQ(box->Bounds(), (Rect{94, 74, 217, 117}));
}

TEST_F(BoxTest, ASideHandleMovesOnlyItsOwnEdge) {
    const auto box = Show(kItem);
    box->SetSideHandles(true);
    box->ResyncPosition();
    Drag({300, 130}, {{340, 160}}); // the right side's midpoint
    ASSERT_EQ(box->corners.size(), 1u);
    EXPECT_EQ(box->corners[0], (Rect{100, 80, 240, 100}));
}

TEST_F(BoxTest, TheRatioLockKeepsTheCapturedProportions) {
    const auto box = Show(kItem);
    box->SetLockWHRatio(true);
    Drag(kBottomRight, {{340, 185}});
    ASSERT_EQ(box->corners.size(), 1u);
    EXPECT_EQ(box->corners[0], (Rect{100, 80, 210, 105}));

    box->SetLockWHRatio(false);
    Hold(true, false); // Shift
    box->ResyncPosition();
    Drag({310, 185}, {{330, 200}});
    EXPECT_EQ(box->corners.back(), (Rect{100, 80, 230, 115}));
}

TEST_F(BoxTest, TheMirrorMovesTheOppositeEdgesTheOtherWay) {
    const auto box = Show(kItem);
    Hold(false, true); // Option (Alt)
    Drag(kBottomRight, {{320, 190}});
    ASSERT_EQ(box->corners.size(), 1u);
    EXPECT_EQ(box->corners[0], (Rect{80, 70, 240, 120}));
}

// With the lock or the mirror an edge could be carried out of the parent or past the opposite
// edge; both edges stay inside the parent, at least one pixel apart.
TEST_F(BoxTest, LockAndMirrorKeepBothEdgesInsideTheParentAndAtLeastOnePixelApart) {
    struct Case {
        const char* name;
        Rect item;
        bool shift;
        bool option;
        Point from;
        Point to;
    };
    const Case cases[] = {
        {"mirrored edge out of the parent", {20, 80, 200, 100}, false, true, {220, 180}, {320, 180}},
        {"mirror past the centre", {20, 80, 200, 100}, false, true, {220, 180}, {70, 180}},
        {"lock past the opposite edge", kItem, true, false, kTopLeft, {90, 230}},
        {"lock and mirror far out", kItem, true, true, kBottomRight, {390, 290}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.shift, c.option);
        const auto box = Show(c.item);
        Drag(c.from, {c.to});
        ASSERT_FALSE(box->corners.empty());
        const auto r = box->corners.back();
        EXPECT_GE(r.Left, 0);
        EXPECT_GE(r.Top, 0);
        EXPECT_LE(r.Left + r.Width, 400);
        EXPECT_LE(r.Top + r.Height, 300);
        EXPECT_GE(r.Width, 1);
        EXPECT_GE(r.Height, 1);
        box->Close();
    }
}

TEST_F(BoxTest, AFrameLineDragReportsTheMovementSinceThePreviousStep) {
    const auto box = Show(kItem);
    Drag({200, 76}, {{210, 81}, {220, 86}}); // on the top line, between the corners
    ASSERT_EQ(box->sides.size(), 2u);
    for (const auto& [side, delta] : box->sides) {
        EXPECT_EQ(side, "Top");
        EXPECT_DOUBLE_EQ(delta.X, 10);
        EXPECT_DOUBLE_EQ(delta.Y, 5);
    }
    EXPECT_EQ(box->item, (Rect{120, 90, 200, 100}));
    EXPECT_TRUE(box->corners.empty());
    EXPECT_EQ(box->events, (std::vector<std::string>{"AddMenuItems", "RefreshButtons", "Open",
                                                     "SideMouseDown", "MouseUp:Top"}));
    EXPECT_TRUE(box->DragSide().empty());
    EXPECT_FALSE(box->DragPoint());
}

TEST_F(BoxTest, ADragStepWithoutMovementRaisesNothing) {
    const auto box = Show(kItem);
    Drag(kBottomRight, {kBottomRight});
    Drag({200, 76}, {{200, 76}});
    EXPECT_TRUE(box->corners.empty());
    EXPECT_TRUE(box->sides.empty());
}

TEST_F(BoxTest, APressNearSeveralFrameLinesTakesTheLastMatchingCornersSide) {
    // A box 4 pixels wide: a press between its left and right lines is near both.
    const auto box = Show({100, 80, 4, 100});
    EXPECT_TRUE(parent->MouseDown({{102, 130}}));
    EXPECT_EQ(box->DragSide(), "Left");
    parent->MouseUp({{102, 130}});
    const auto flat = Show({200, 150, 100, 4});
    EXPECT_TRUE(parent->MouseDown({{250, 152}}));
    EXPECT_EQ(flat->DragSide(), "Bottom");
}

TEST_F(BoxTest, APressOffTheFrameOrWithoutHandlesIsNotTaken) {
    const auto box = Show(kItem);
    EXPECT_FALSE(parent->MouseDown({{200, 130}})); // inside, away from every line
    box->SetShowResizeHandles(false);
    EXPECT_FALSE(parent->MouseDown({{100, 80}}));
    box->SetShowResizeHandles(true);
    box->SetDisableBorder(true);
    EXPECT_FALSE(parent->MouseDown({{100, 80}}));
    EXPECT_EQ(box->events.size(), 3u);
}

TEST_F(BoxTest, AHandlePressCapturesTheItemsRectangleBeforeCornerMouseDown) {
    const auto box = Show(kItem);
    EXPECT_TRUE(parent->MouseDown({{kBottomLeft.X + 3, kBottomLeft.Y - 2}}));
    ASSERT_NE(box->DragCorner(), nullptr);
    EXPECT_DOUBLE_EQ(box->DragCorner()->X, box->P4().X);
    EXPECT_EQ((Rect{box->OriginalLeft(), box->OriginalTop(), box->OriginalWidth(), box->OriginalHeight()}),
              kItem);
    EXPECT_EQ(box->events.back(), "CornerMouseDown");
    parent->MouseUp({{kBottomLeft.X + 3, kBottomLeft.Y - 2}});
    EXPECT_EQ(box->events.back(), "MouseUp:corner");
    EXPECT_EQ(box->DragCorner(), nullptr);
}

TEST_F(BoxTest, ADoubleClickRaisesFrameDoubleClickedOncePerMatchingCorner) {
    const auto box = Show(kItem);
    box->DoubleClick({{6, 50}}); // on the left line
    EXPECT_EQ(box->frameDoubleClicks, 2);
    box->frameDoubleClicks = 0;
    box->DoubleClick({{6, 6}}); // on the top-left corner
    EXPECT_EQ(box->frameDoubleClicks, 3);
}

TEST_F(BoxTest, HoveringShowsTheCursorOfTheHandleOrTheFrameLine) {
    const auto box = Show(kItem);
    box->SetSideHandles(true);
    box->ResyncPosition();
    using platform::MouseCursor;
    struct Case {
        Point at; // control coordinates
        std::optional<MouseCursor> cursor;
    };
    const Case cases[] = {
        {{6, 6}, MouseCursor::ArrowNorthwestSoutheast},
        {{206, 106}, MouseCursor::ArrowNorthwestSoutheast},
        {{206, 6}, MouseCursor::ArrowNortheastSouthwest},
        {{6, 106}, MouseCursor::ArrowNortheastSouthwest},
        {{106, 6}, MouseCursor::ArrowNorthSouth},
        {{106, 106}, MouseCursor::ArrowNorthSouth},
        {{6, 56}, MouseCursor::ArrowEastWest},
        {{206, 56}, MouseCursor::ArrowEastWest},
        {{50, 8}, MouseCursor::HandOpen},
        {{106, 56}, std::nullopt},
    };
    box->MouseMove({{106, 56}}); // the first move over an object only enters it
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y);
        box->MouseMove({c.at});
        EXPECT_EQ(box->MouseCursor(), c.cursor);
    }
}

TEST_F(BoxTest, PaintDrawsTheFrameCentredOnTheCornersThenTheHandles) {
    const auto box = Show(kItem);
    testsupport::RecordingGraphicsContext g;
    g.width = 400;
    g.height = 300;
    box->Paint({g, {}, 0, {0, 0}, {0, 0}});
    ASSERT_FALSE(g.clips.empty());
    const auto& drawn = *g.clips.front();
    const auto rects = drawn.CallsNamed("DrawRect");
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[0].args, (std::vector<int>{5, 5, 202, 102}));
    EXPECT_EQ(rects[0].pen, 2);
    EXPECT_EQ(rects[0].colour, CanvasSelectionControl::kThemeOrange);
    const auto fills = drawn.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[2].args, (std::vector<int>{200, 100, 12, 12}));

    box->SetSideHandles(true);
    g.clips.clear();
    box->Paint({g, {}, 0, {0, 0}, {0, 0}});
    EXPECT_EQ(g.clips.front()->CallsNamed("FillRect").size(), 8u);

    box->SetDisableBorder(true);
    g.clips.clear();
    box->Paint({g, {}, 0, {0, 0}, {0, 0}});
    EXPECT_TRUE(g.clips.front()->calls.empty());
}

TEST_F(BoxTest, OpeningMakesTheMenuFillsItHangsItAtTheTopAndPlacesItAboveTheControl) {
    const auto box = Show(kItem);
    EXPECT_EQ(box->events, (std::vector<std::string>{"AddMenuItems", "RefreshButtons", "Open"}));
    const auto menu = box->Menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Parent(), parent);
    EXPECT_TRUE(menu->Centered());
    EXPECT_EQ(menu->Height(), 22);
    EXPECT_EQ(menu->Spacing(), 4);
    EXPECT_EQ(menu->OriginalLeft(), 94 + 106);
    EXPECT_EQ(menu->Top(), 74 + 1 - 22);

    const auto own = std::make_shared<ItemBox>(kItem);
    own->SetMenuOnTop(false);
    parent->AddChild(own);
    ASSERT_TRUE(own->Menu());
    EXPECT_EQ(own->Menu()->Parent(), own);
    EXPECT_EQ(own->Menu()->Top(), 1 - 22);
}

TEST_F(BoxTest, TheConstructorWithARectangleFramesItWithTheDefaultMargins) {
    const auto box = std::make_shared<CanvasBoxControl>(50, 40, 100, 60);
    EXPECT_EQ(box->Bounds(), (Rect{44, 34, 112, 72}));
    EXPECT_DOUBLE_EQ(box->P2().X, 106);
    EXPECT_DOUBLE_EQ(box->P3().Y, 66);
    EXPECT_EQ(box->BorderColor(), CanvasSelectionControl::kThemeOrange);
}
