// The quick design picker's arithmetic: the tiles' grid and the four-pass match of a wall's
// frames to the rectangles of a saved layout.
#include "gallery/planner/QuickDesignLayout.h"
#include "core/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quick_design_layout_test {

using GD::UI::ArrangeTiles;
using GD::UI::MatchSlots;
using Math::AABB;

bool SameRect(const AABB& a, const AABB& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

TEST(QuickDesignGrid, TilesTakeTheWallViewsProportionsInFourColumnsWithEqualGaps) {
    struct Case {
        platform::Size wallView;
        platform::Rect sixth;
        platform::Size tile;
    };
    for (const auto& c : {Case{{900, 450}, {224, 200, 160, 80}, {160, 80}},
                          Case{{600, 600}, {248, 180, 120, 120}, {120, 120}}}) {
        const auto places = ArrangeTiles({800, 480}, c.wallView, 13);
        ASSERT_EQ(places.size(), 13u);
        EXPECT_EQ(places[5], c.sixth);
        EXPECT_EQ(places[0].Width, c.tile.Width);
        EXPECT_EQ(places[0].Height, c.tile.Height);
    }
    const auto wide = ArrangeTiles({800, 480}, {900, 450}, 13);
    // Twelve fill three rows; the gap below the third equals the gap above the first.
    EXPECT_EQ(480 - wide[11].Bottom(), wide[0].Top);
    EXPECT_EQ(wide[12], (platform::Rect{32, 480, 160, 80}));
}

TEST(QuickDesignGrid, SizesWithoutAreaNeverDivide) {
    for (const auto& [panel, view] : {std::pair{platform::Size{800, 480}, platform::Size{0, 0}},
                                      std::pair{platform::Size{800, 480}, platform::Size{300, 0}},
                                      std::pair{platform::Size{0, 0}, platform::Size{900, 450}}}) {
        const auto places = ArrangeTiles(panel, view, 4);
        ASSERT_EQ(places.size(), 4u);
        for (const auto& place : places) {
            EXPECT_GE(place.Width, 0);
            EXPECT_GE(place.Left, 0);
        }
    }
    EXPECT_EQ(ArrangeTiles({800, 480}, {0, 0}, 1)[0], (platform::Rect{32, 30, 160, 120}));
}

// The wall frames of those sizes, in their order.
std::vector<AABB> FramesOf(std::initializer_list<std::pair<double, double>> sizes) {
    std::vector<AABB> frames;
    for (const auto& [w, h] : sizes)
        frames.emplace_back(0, 0, w, h);
    return frames;
}

TEST(QuickDesignSlotMatch, EachPassRunsOverEveryFrameLeftBeforeTheNext) {
    Random random(1);
    struct Case {
        const char* name;
        std::vector<AABB> frames;
        std::size_t chosen;
    };
    const AABB slot(5, 6, 16, 20);
    for (const auto& c : {Case{"same size wins over the first frame", FramesOf({{8, 10}, {16, 20}}), 1},
                          Case{"same proportions before orientation", FramesOf({{20, 20}, {8, 10}}), 1},
                          Case{"a square counts as portrait", FramesOf({{20, 16}, {20, 20}}), 1},
                          Case{"the first frame when nothing fits", FramesOf({{30, 20}, {20, 16}}), 0},
                          Case{"the first of two equal frames", FramesOf({{16, 20}, {16, 20}}), 0}}) {
        const auto matches = MatchSlots({slot}, c.frames, false, random);
        ASSERT_EQ(matches.size(), 1u) << c.name;
        EXPECT_EQ(matches[0].Frame, c.chosen) << c.name;
        EXPECT_TRUE(SameRect(matches[0].Slot, slot)) << c.name;
    }
    // A square slot and a smaller square frame share proportions.
    EXPECT_EQ(MatchSlots({AABB(0, 0, 20, 20)}, FramesOf({{16, 20}, {10, 10}}), false, random)[0].Frame, 1u);
}

TEST(QuickDesignSlotMatch, TheLargestSlotsAreServedFirstAndTheShorterListCounts) {
    Random random(1);
    const std::vector<AABB> layout = {AABB(0, 0, 8, 10), AABB(10, 0, 20, 30), AABB(40, 0, 16, 20),
                                      AABB(0, 40, 40, 40), AABB(50, 50, 50, 50)};
    const auto three = MatchSlots(layout, FramesOf({{8, 10}, {16, 20}, {20, 30}}), false, random);
    ASSERT_EQ(three.size(), 3u);
    // Only the layout's first three rectangles are used, largest first, each with its own size.
    EXPECT_TRUE(SameRect(three[0].Slot, layout[1]));
    EXPECT_EQ(three[0].Frame, 2u);
    EXPECT_TRUE(SameRect(three[1].Slot, layout[2]));
    EXPECT_EQ(three[1].Frame, 1u);
    EXPECT_TRUE(SameRect(three[2].Slot, layout[0]));
    EXPECT_EQ(three[2].Frame, 0u);

    const auto fewer = MatchSlots({layout[0], layout[1]},
                                  FramesOf({{1, 1}, {2, 3}, {20, 30}, {8, 10}, {5, 5}}), false, random);
    ASSERT_EQ(fewer.size(), 2u);
    EXPECT_EQ(fewer[0].Frame, 2u);
    EXPECT_EQ(fewer[1].Frame, 3u);
}

TEST(QuickDesignSlotMatch, ShuffledTheFramesGoInARandomOrderWhateverTheirSize) {
    const std::vector<AABB> layout = {AABB(0, 0, 10, 10), AABB(0, 0, 20, 20), AABB(0, 0, 30, 30),
                                      AABB(0, 0, 40, 40)};
    const auto frames = FramesOf({{40, 40}, {30, 30}, {20, 20}, {10, 10}});
    Random random(11);
    bool sizeIgnored = false;
    for (int run = 0; run < 20 && !sizeIgnored; ++run) {
        const auto matches = MatchSlots(layout, frames, true, random);
        ASSERT_EQ(matches.size(), 4u);
        EXPECT_EQ(matches[0].Slot.Width, 40); // still largest first
        for (const auto& match : matches)
            sizeIgnored = sizeIgnored || frames[match.Frame].Width != match.Slot.Width;
    }
    EXPECT_TRUE(sizeIgnored);
}

} // namespace quick_design_layout_test
