// Which photograph a wall design puts in which place: a portrait in a portrait place, a landscape
// in a landscape one.
#include "gallery/layout/ShapeFitting.h"
#include "LayoutFixture.h"

namespace {

using GD::Layout::FitPlacesToShapes;
using layoutfixtures::Pieces;

TEST(ShapeFitting, EveryItemGetsThePlaceNearestItsShape) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> items;
        std::vector<std::pair<double, double>> places;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"a portrait, a landscape and a square",
         {{4000, 6000}, {6000, 4000}, {4000, 4000}},
         {{18, 12}, {12, 12}, {12, 18}},
         {{12, 18}, {18, 12}, {12, 12}}},
        {"3:2 landscapes take the landscape places before the squares",
         {{6000, 4000}, {6000, 4000}, {4000, 6000}},
         {{8, 8}, {40, 30}, {30, 40}},
         {{8, 8}, {40, 30}, {30, 40}}},
        {"more portraits than portrait places: the squarest places go to the squarest portraits",
         {{4000, 6000}, {4000, 5000}},
         {{20, 16}, {16, 24}},
         {{16, 24}, {20, 16}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dealt = FitPlacesToShapes(Pieces(c.items), Pieces(c.places));
        ASSERT_EQ(dealt.size(), c.expected.size());
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            EXPECT_EQ(dealt[i].Width, c.expected[i].first) << i;
            EXPECT_EQ(dealt[i].Height, c.expected[i].second) << i;
        }
    }
    EXPECT_EQ(FitPlacesToShapes(Pieces({{1, 2}}), Pieces({{3, 4}, {5, 6}})).size(), 2u)
        << "places of another count are left as they are";
}

} // namespace
