// A host's view conversion: document rectangles become whole view pixels from the document's
// origin on each axis by that axis's own scale, view rectangles go back unrounded, and an axis
// without extent maps everything onto the origin instead of dividing by nothing.
#include "core/math/ViewConverter.h"

#include <gtest/gtest.h>

#include <vector>

namespace view_converter_test {

using Math::AABB;
using Math::ViewConverter;

std::vector<double> Numbers(const AABB& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

TEST(ViewConverterTest, DocumentRectanglesBecomeWholePixelsFromTheOriginAndComeBackUnrounded) {
    // A page of 1 x 1 shown over 600 x 300 pixels from (50, 20).
    const ViewConverter page({600, 1, 50}, {300, 1, 20});
    EXPECT_EQ(Numbers(page.DocumentToView(AABB(0.5, 0.25, 0.1001, 1))),
              std::vector<double>({350, 95, 60, 300}));
    EXPECT_EQ(Numbers(page.ViewToDocument(AABB(350, 95, 61, 300))),
              std::vector<double>({0.5, 0.25, 61.0 / 600, 1}));
    // A wall of 200 inches over 800 pixels on both axes: halves away from zero.
    const ViewConverter wall({800, 200, 0}, {800, 200, 0});
    EXPECT_EQ(Numbers(wall.DocumentToView(AABB(10.125, -10.125, 0.1, 1))),
              std::vector<double>({41, -41, 0, 4}));
}

TEST(ViewConverterTest, AnAxisWithoutExtentMapsEverythingOntoTheOrigin) {
    for (const auto& axis :
         {ViewConverter::Axis{0, 1, 7}, ViewConverter::Axis{600, 0, 7}, ViewConverter::Axis{}}) {
        const ViewConverter converter(axis, axis);
        EXPECT_EQ(Numbers(converter.DocumentToView(AABB(1, 2, 3, 4))),
                  std::vector<double>({axis.Origin, axis.Origin, 0, 0}));
        EXPECT_EQ(Numbers(converter.ViewToDocument(AABB(10, 20, 30, 40))), std::vector<double>({0, 0, 0, 0}));
    }
}

} // namespace view_converter_test
