#include "canvas/design/DropTargetHighlight.h"

#include <gtest/gtest.h>

using namespace DropTargetHighlight;
using GlobalDefs::EnumInsertionType;

namespace {

// A zone of 1000 x 600 (half bar 15) with 10 pixels between images: frames 300 x 280 laid out in
// lines of `perLine` from (10, 10).
ZoneLines Zone(std::vector<std::int32_t> rowSizes, bool columns = false) {
    ZoneLines zone{1000, 600, columns, rowSizes, {}, 10};
    for (std::size_t line = 0; line < rowSizes.size(); ++line)
        for (int p = 0; p < rowSizes[line]; ++p) {
            const double across = 10 + 310.0 * p;
            const double down = 10 + 290.0 * static_cast<double>(line);
            zone.Frames.push_back(columns ? FrameBox{down, across, 280, 300}
                                          : FrameBox{across, down, 300, 280});
        }
    return zone;
}

struct Chosen {
    EnumInsertionType type;
    std::int32_t row;
    std::int32_t index;
};

void ExpectChoice(const ZoneLines& zone, platform::Point at, Chosen expected) {
    const auto chosen = Choose(Candidates(zone), at.X, at.Y);
    ASSERT_TRUE(chosen) << at.X << "," << at.Y;
    EXPECT_EQ(chosen->Type, expected.type) << at.X << "," << at.Y;
    EXPECT_EQ(chosen->RowIndex, expected.row) << at.X << "," << at.Y;
    EXPECT_EQ(chosen->ImageIndex, expected.index) << at.X << "," << at.Y;
}

} // namespace

TEST(DropTargetHighlightTest, BarsAreThinnerOnSmallerZonesBelowEachLimit) {
    EXPECT_EQ(HalfBar(600, 400), 12);
    EXPECT_EQ(HalfBar(250, 1000), 8);
    EXPECT_EQ(HalfBar(500, 500), 15);
    EXPECT_EQ(HalfBar(300, 450), 12);
}

TEST(DropTargetHighlightTest, InALineTheFrameItsGapsAndItsEndsChooseSwapOrInsertion) {
    const auto zone = Zone({3});
    ExpectChoice(zone, {470, 150}, {EnumInsertionType::SwapWithFrame, 0, 1});
    ExpectChoice(zone, {315, 150}, {EnumInsertionType::InsertInLine, 0, 1}); // 5 right of frame 0
    ExpectChoice(zone, {920, 150}, {EnumInsertionType::InsertInLine, 0, 3}); // 10 inside frame 2
    // Near the first frame's left edge its bar and its swap area overlap: the nearer centre wins.
    ExpectChoice(zone, {30, 150}, {EnumInsertionType::InsertInLine, 0, 0});
}

TEST(DropTargetHighlightTest, BetweenBeforeAndAfterLinesTheLineBarsChooseANewLine) {
    const auto zone = Zone({2, 2});
    ExpectChoice(zone, {160, 295}, {EnumInsertionType::InsertNewLine, 1, 0}); // 5 below line 0
    ExpectChoice(zone, {160, 20}, {EnumInsertionType::InsertNewLine, 0, 0});
    ExpectChoice(zone, {160, 570}, {EnumInsertionType::InsertNewLine, 2, 0});
}

TEST(DropTargetHighlightTest, ColumnsTurnTheBarsAQuarter) {
    const auto zone = Zone({2, 2}, true);
    ExpectChoice(zone, {150, 15}, {EnumInsertionType::InsertInLine, 0, 0});  // along the first top
    ExpectChoice(zone, {20, 200}, {EnumInsertionType::InsertNewLine, 0, 0}); // down the left
    ExpectChoice(zone, {295, 200}, {EnumInsertionType::InsertNewLine, 1, 0});
}

TEST(DropTargetHighlightTest, AZoneWithoutFramesOrOutsideEveryAreaChoosesNothing) {
    EXPECT_TRUE(Candidates(ZoneLines{1000, 600, false, {}, {}, 10}).empty());
    EXPECT_FALSE(Choose(Candidates(ZoneLines{1000, 600, false, {1}, {}, 10}), 5, 5));
    EXPECT_FALSE(Choose(Candidates(Zone({1})), 990, 590));
}
