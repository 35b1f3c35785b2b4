#pragma once
// The wall the layout tests design on: 120 x 70 inches, its preferred area 100 x 50 inches at
// (10, 10) with the centre point (60, 35), offering canvas fronts of 10 x 10, 16 x 20, 20 x 16,
// 24 x 36 and 36 x 24 inches (smallest area first, as the wall view sorts them).
#include "../GalleryFixture.h"
#include "core/math/AABB.h"

#include <gtest/gtest.h>

#include <vector>

namespace layoutfixtures {

inline std::shared_ptr<GD::Data::WallData> ExampleWall() {
    auto wall = galleryfixtures::WallIn(
        galleryfixtures::Room(120, 70, 10.0 / 120, 110.0 / 120, 10.0 / 70, 60.0 / 70));
    std::vector<std::shared_ptr<GD::Data::CanvasSizeData>> sizes;
    for (const auto& [width, height] :
         std::vector<std::pair<double, double>>{{10, 10}, {16, 20}, {20, 16}, {24, 36}, {36, 24}})
        sizes.push_back(galleryfixtures::Size(width, height));
    wall->SetAvailableSizes(std::move(sizes));
    return wall;
}

inline std::vector<Math::AABB> Pieces(const std::vector<std::pair<double, double>>& sizes) {
    std::vector<Math::AABB> rects;
    for (const auto& [width, height] : sizes)
        rects.emplace_back(0, 0, width, height);
    return rects;
}

inline void ExpectRect(const Math::AABB& actual, double x, double y, double width, double height) {
    EXPECT_NEAR(actual.X, x, 1e-6) << "left";
    EXPECT_NEAR(actual.Y, y, 1e-6) << "top";
    EXPECT_NEAR(actual.Width, width, 1e-6) << "width";
    EXPECT_NEAR(actual.Height, height, 1e-6) << "height";
}

} // namespace layoutfixtures
