#include "canvas/design/CanvasSnapping.h"

#include <gtest/gtest.h>

using namespace CanvasSnapping;
using GlobalDefs::EnumGuideType;

namespace {

// A 100 x 50 item at (300, 200) on a work area of 1000 x 800; another zone at (100, 100, 150, 80)
// with 10 pixels of spacing.
CanvasSnapping::Request MoveTo(double left, double top) {
    CanvasSnapping::Request r;
    r.Position = {300, 200};
    r.Size = {100, 50};
    r.Left = left;
    r.Top = top;
    r.Width = 100;
    r.Height = 50;
    r.WorkArea = {0, 0, 1000, 800};
    r.Zones = {ZoneEdges{100, 100, 250, 180, 10, 0.02}};
    return r;
}

Guide Vertical(EnumGuideType type, int x) {
    return {type, false, x, false};
}

} // namespace

TEST(CanvasSnappingTest, AnEdgeWithinSevenPixelsSnapsAndEightDoesNot) {
    struct Case {
        double left;
        int expectedLeft;
        bool snapped;
    };
    // The other zone's left edge is at 100 (and its top at 100, out of reach of top 400).
    for (const Case c :
         {Case{107, 100, true}, Case{93, 100, true}, Case{108, 108, false}, Case{92, 92, false}}) {
        const auto result = SnapRectangle(MoveTo(c.left, 400));
        EXPECT_EQ(result.Box.Left, c.expectedLeft) << c.left;
        EXPECT_EQ(result.Box.Width, 100) << c.left;
        EXPECT_EQ(result.TempGuideV.has_value(), c.snapped) << c.left;
        EXPECT_EQ(result.LeftTarget.What == Target::Kind::Zone, c.snapped) << c.left;
    }
}

TEST(CanvasSnappingTest, AZoneMovedNearAnothersSpacedEdgeLiesExactlyItsSpacingAwayAndTakesItsSpacing) {
    // The other zone's right edge plus its spacing is 260.
    const auto result = SnapRectangle(MoveTo(265, 400));
    EXPECT_EQ(result.Box.Left, 260);
    EXPECT_EQ(result.TempGuideV, 260);
    EXPECT_FALSE(result.TempGuideH);
    EXPECT_DOUBLE_EQ(result.TempImageBuffer, 0.02);
    // The right edge moved only because the left one snapped: it has no target.
    EXPECT_EQ(result.RightTarget.What, Target::Kind::None);
}

TEST(CanvasSnappingTest, TheFirstCandidateInReachWinsNotTheNearestAndGuidesComeAfterZones) {
    auto r = MoveTo(254, 400);
    r.Guides = {Vertical(EnumGuideType::SafeLeft, 255)};
    auto result = SnapRectangle(r);
    EXPECT_EQ(result.Box.Left, 260);
    EXPECT_EQ(result.LeftTarget.What, Target::Kind::Zone);

    r.Zones.clear();
    result = SnapRectangle(r);
    EXPECT_EQ(result.Box.Left, 255);
    EXPECT_EQ(Attachment(result.LeftTarget), EnumGuideType::SafeLeft);
    EXPECT_DOUBLE_EQ(result.TempImageBuffer, -1); // a guide lends no spacing
}

TEST(CanvasSnappingTest, CutLinesAndLinesAlongTheWorkAreasBorderAreNoTargets) {
    auto r = MoveTo(503, 1); // top within a pixel of the work area's top
    r.Zones.clear();
    r.Guides = {Guide{EnumGuideType::CutLeft, false, 500, true},
                Guide{EnumGuideType::SafeTop, true, 5, false}};
    const auto result = SnapRectangle(r);
    EXPECT_EQ(result.Box.Left, 503);
    EXPECT_EQ(result.Box.Top, 1);
    EXPECT_FALSE(result.TempGuideV);
    EXPECT_FALSE(result.TempGuideH);
}

TEST(CanvasSnappingTest, AMoveCentresOnEveryCentreGuideInReachInTurnAndEndsOnTheLast) {
    auto r = MoveTo(445, 600); // centre 495
    r.Zones.clear();
    r.Guides = {Vertical(EnumGuideType::Spine, 500), Vertical(EnumGuideType::LeftPageCenter, 506)};
    const auto result = SnapRectangle(r);
    EXPECT_EQ(result.Box.Left, 456); // centred on 506, reached from the centre at 500
    EXPECT_EQ(result.TempGuideV, 506);
    // A centre snap leaves both edges free of attachments.
    EXPECT_EQ(result.LeftTarget.What, Target::Kind::None);
    EXPECT_EQ(result.RightTarget.What, Target::Kind::None);
}

TEST(CanvasSnappingTest, AMoveSnapsAnEdgeOnlyWhereTheWholeItemStillFitsAResizeAlways) {
    auto r = MoveTo(897, 400);
    r.Zones.clear();
    r.Guides = {Vertical(EnumGuideType::SafeRight, 902)};
    EXPECT_EQ(SnapRectangle(r).Box.Left, 897); // 100 wide, it would not fit right of 902

    // Its left edge dragged from 890 to 897, the right edge staying at 990.
    r.Position = {890, 200};
    r.Top = 200;
    r.Width = 93;
    const auto result = SnapRectangle(r);
    EXPECT_EQ(result.Box, (platform::Rect{902, 200, 88, 50}));
    EXPECT_FALSE(result.RightMoved);
}

TEST(CanvasSnappingTest, TheTopSnapsBesideAZoneAboveAtItsSpacing) {
    const auto result = SnapRectangle(MoveTo(600, 195)); // the zone's bottom plus spacing is 190
    EXPECT_EQ(result.Box, (platform::Rect{600, 190, 100, 50}));
    EXPECT_EQ(result.TempGuideH, 190);
    EXPECT_EQ(result.TopTarget.What, Target::Kind::Zone);
}

TEST(CanvasSnappingTest, WithoutSnappingTheItemIsOnlyKeptInTheWorkArea) {
    auto r = MoveTo(107, 790);
    r.Snap = false;
    const auto result = SnapRectangle(r);
    EXPECT_EQ(result.Box, (platform::Rect{107, 750, 100, 50}));
    EXPECT_FALSE(result.TempGuideV);
    EXPECT_DOUBLE_EQ(result.TempImageBuffer, -1);
}

TEST(CanvasSnappingTest, TheWorkAreaLimitsResizesToAPixelAndPushesBackMovesPastItsEdge) {
    // The left edge dragged past the right edge (at 400).
    auto r = MoveTo(450, 200);
    r.Width = -50;
    EXPECT_EQ(SnapRectangle(r).Box, (platform::Rect{399, 200, 1, 50}));

    // An item wider than the work area ends on its right edge.
    r = MoveTo(10, 0);
    r.Position = {0, 0};
    r.Size = {1200, 50};
    r.Width = 1200;
    r.Zones.clear();
    EXPECT_EQ(SnapRectangle(r).Box, (platform::Rect{-200, 0, 1200, 50}));
}

TEST(CanvasSnappingTest, ARequestThatFloorsToThePresentBoxChangesNothing) {
    const auto result = SnapRectangle(MoveTo(300.5, 200.9));
    EXPECT_FALSE(result.Changed);
}
