// A wall shown at its real size is cut into tiles of 2000 pixels; those that show through the
// view are wanted nearest the view's middle first.
#include "gallery/actualsize/ActualSizeTiles.h"

#include <gtest/gtest.h>

namespace actual_size_tiles_test {

using namespace GD::UI;

TEST(ActualSizeTiles, TheLastColumnAndRowHoldWhatRemains) {
    struct Case {
        platform::Size wall;
        platform::Size count;
        platform::Rect last;
    };
    for (const auto& c : {Case{{12000, 8000}, {6, 4}, {10000, 6000, 2000, 2000}},
                          Case{{13260, 8840}, {7, 5}, {12000, 8000, 1260, 840}},
                          Case{{4500, 2000}, {3, 1}, {4000, 0, 500, 2000}}, Case{{0, 8000}, {0, 4}, {}}}) {
        EXPECT_EQ(TileCount(c.wall), c.count);
        if (c.count.Width > 0) {
            EXPECT_EQ(TileBounds({c.count.Width - 1, c.count.Height - 1}, c.wall), c.last);
        }
    }
    EXPECT_EQ(TileBounds({1, 0}, {4500, 2000}), (platform::Rect{2000, 0, 2000, 2000}));
}

TEST(ActualSizeTiles, OnlyVisibleTilesAreWantedAndTheMiddleOneFirst) {
    // A 1000 x 800 view over the middle of a 12,000 x 8,000 wall picture.
    const platform::Size wall{12000, 8000};
    const platform::Point offset{-5500, -3600};
    const auto tiles = TilesByNearness(wall, offset, {1000, 800});
    ASSERT_EQ(tiles.size(), 4u);
    // The view's middle (6000, 4000) is a corner shared by four tiles, all equally near.
    EXPECT_EQ(tiles, (std::vector<TileIndex>{{2, 1}, {2, 2}, {3, 1}, {3, 2}}));

    const auto shifted = TilesByNearness(wall, {-6100, -2100}, {1000, 800});
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_EQ(shifted.front(), (TileIndex{3, 1}));
    EXPECT_TRUE(TileVisible({3, 1}, wall, {-6100, -2100}, {1000, 800}));
    EXPECT_FALSE(TileVisible({0, 0}, wall, {-6100, -2100}, {1000, 800}));
    EXPECT_TRUE(TileVisible({0, 0}, wall, {-6100, -2100}, {1000, 800}, 4200));
}

} // namespace actual_size_tiles_test
