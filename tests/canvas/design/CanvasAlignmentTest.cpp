#include "canvas/design/CanvasAlignment.h"

#include <gtest/gtest.h>

using namespace CanvasAlignment;

namespace {

// A 200 x 100 item at (300, 200) on a 960 x 640 canvas, trim margin 10.
Request Align(const std::string& keyword, platform::Point at = {300, 200}) {
    Request r;
    r.WorkArea = {0, 0, 960, 640};
    r.CanvasWidth = 960;
    r.TrimMargin = 10;
    r.Position = at;
    r.Size = {200, 100};
    r.Keyword = keyword;
    return r;
}

} // namespace

TEST(CanvasAlignmentTest, TheTrimMarginIsThePagesTrimAllowanceOnTheCanvas) {
    EXPECT_EQ(TrimMargin(300, 0.125, 960, 3600), 10);
    EXPECT_EQ(TrimMargin(300, 0.125, 960, 0), 0);
}

TEST(CanvasAlignmentTest, EachKeywordPutsTheItemInTheFreeSpaceAndOnlyCenterKeepsTheTrimMargin) {
    struct Case {
        const char* keyword;
        platform::Point expected;
    };
    for (const Case c : {Case{"Center", {380, 270}}, Case{"CenterH", {300, 270}}, Case{"CenterV", {380, 200}},
                         Case{"Top", {300, 0}}, Case{"Bottom", {300, 540}}, Case{"Left", {0, 200}},
                         Case{"Right", {760, 200}}})
        EXPECT_EQ(AlignedPosition(Align(c.keyword)), c.expected) << c.keyword;
    EXPECT_FALSE(AlignedPosition(Align("Middle")));
}

TEST(CanvasAlignmentTest, NeighboursWhollyToOneSideNarrowThatSideWhateverTheOtherAxis) {
    auto r = Align("Left");
    r.Neighbours = {{50, 500, 100, 50}, {700, 0, 100, 600}, {0, 0, 960, 120}};
    EXPECT_EQ(AlignedPosition(r), (platform::Point{150, 200}));
    r.Keyword = "Right";
    EXPECT_EQ(AlignedPosition(r), (platform::Point{500, 200}));
    r.Keyword = "Top"; // the band above ends at 120; the zone on the right overlaps vertically
    EXPECT_EQ(AlignedPosition(r), (platform::Point{300, 120}));
}

TEST(CanvasAlignmentTest, OnASpreadAnItemAlignsWithinItsOwnPageUnlessItCrossesTheMiddle) {
    auto r = Align("Right", {100, 100});
    r.Spread = true;
    EXPECT_EQ(AlignedPosition(r)->X, 280);
    r = Align("Left", {600, 100});
    r.Spread = true;
    EXPECT_EQ(AlignedPosition(r)->X, 480);
    r = Align("Right", {400, 100});
    r.Spread = true;
    EXPECT_EQ(AlignedPosition(r)->X, 760);
}

TEST(CanvasAlignmentTest, OnASingleAlbumPageTheMarginStaysOnTheOuterSideOnly) {
    auto r = Align("Center");
    r.CenterTrim = TrimSides::RightOnly;
    EXPECT_EQ(AlignedPosition(r)->X, 375);
    r.CenterTrim = TrimSides::LeftOnly;
    EXPECT_EQ(AlignedPosition(r)->X, 385);
}
