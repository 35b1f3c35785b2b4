// Wall inches become whole view pixels at one scale (halves away from zero) and view pixels become
// inches unrounded; a view or wall without width maps everything to 0 rather than dividing by it.
#include "gallery/wall/WallScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace wall_scale_test {

using GD::UI::WallScale;

TEST(WallScaleTest, InchesBecomeRoundedPixelsAndPixelsUnroundedInches) {
    const WallScale scale(800, 200); // 4 pixels to the inch
    struct Case {
        double inches;
        int pixels;
    };
    for (const auto c : {Case{10.1, 40}, Case{10.125, 41}, Case{0, 0}, Case{200, 800}, Case{-10.125, -41}})
        EXPECT_EQ(scale.InchToPixel(c.inches), c.pixels) << c.inches;
    EXPECT_DOUBLE_EQ(scale.PixelToInch(41), 10.25);

    // Each component on its own: the width is not right edge minus left edge.
    const auto r = scale.InchToPixel(Math::AABB(10.1, 0, 10.1, 1));
    EXPECT_EQ(std::vector({r.X, r.Y, r.Width, r.Height}), std::vector<double>({40, 0, 40, 4}));
}

TEST(WallScaleTest, AViewOrAWallWithoutWidthMapsEverythingToNothing) {
    for (const auto& scale : {WallScale(0, 200), WallScale(800, 0), WallScale()}) {
        EXPECT_FALSE(scale.HasExtent());
        EXPECT_EQ(scale.InchToPixel(10), 0);
        EXPECT_EQ(scale.PixelToInch(10), 0);
    }
}

} // namespace wall_scale_test
