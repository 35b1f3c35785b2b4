// Placing pieces on a wall: the offered size nearest to a wanted one, new pieces in a row or a
// column beside a piece, and the frames shuffled among their places.
#include "../GalleryFixture.h"

#include "core/math/Random.h"

namespace {

using namespace galleryfixtures;
using Side = GD::Layout::Side;
using Positions = std::vector<Math::Vector2D>;

class WallArrangementTest : public GalleryTest {
protected:
    // Offers sizes without bleed of those fronts, in the given order.
    void Offer(const std::vector<std::pair<double, double>>& fronts) {
        wall->AvailableSizes.clear();
        for (const auto& [width, height] : fronts)
            wall->AvailableSizes.push_back(Size(width, height));
    }
    static std::pair<double, double> Front(const std::shared_ptr<CanvasSizeData>& size) {
        return size ? std::pair{size->FrontWidthInches(), size->FrontHeightInches()} : std::pair{0.0, 0.0};
    }

    std::shared_ptr<WallData> wall = WallIn(Room(200, 100));
};

TEST_F(WallArrangementTest, TheBestSizeKeepsTheWantedShapeBeforeTheNearestSize) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> offered;
        double width, height, maxWidth, maxHeight;
        std::pair<double, double> chosen;
    };
    const Case cases[] = {
        {"landscape first", {{16, 20}, {20, 16}, {24, 24}}, 20, 15, 0, 0, {20, 16}},
        {"square before portrait for a landscape", {{16, 20}, {24, 24}}, 20, 15, 0, 0, {24, 24}},
        {"portrait first", {{20, 16}, {12, 18}, {30, 30}}, 15, 20, 0, 0, {12, 18}},
        {"a square request ignores the maxima", {{16, 20}, {12, 12}}, 20, 20, 10, 10, {16, 20}},
        {"the maxima go when nothing fits", {{16, 20}, {20, 16}, {24, 24}}, 20, 15, 10, 10, {20, 16}},
        {"the maxima filter", {{20, 16}, {14, 10}}, 20, 15, 15, 15, {14, 10}},
        {"the earlier of two equally near", {{18, 18}, {22, 22}}, 20, 20, 0, 0, {18, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer(c.offered);
        EXPECT_EQ(Front(wall->BestSize(c.width, c.height, c.maxWidth, c.maxHeight)), c.chosen);
    }

    wall->AvailableSizes.clear();
    const int logged = LinesContaining(WallData::kNoAvailableSizes);
    EXPECT_EQ(wall->BestSize(20, 15, 0, 0), nullptr);
    EXPECT_EQ(LinesContaining(WallData::kNoAvailableSizes), logged + 1);
}

TEST_F(WallArrangementTest, PiecesBesideAPieceShareItsSideWithEqualGaps) {
    Offer({{8, 8}, {12, 12}, {14, 14}});
    const Math::AABB reference(10, 20, 30, 40);
    const std::vector<Math::AABB> three(3, Math::AABB(0, 0, 4, 3));

    struct Case {
        Side side;
        std::size_t items;
        std::pair<double, double> chosen;
        std::vector<std::pair<double, double>> at;
    };
    const Case cases[] = {
        // Room per piece (40 - 1) / 3 = 13: 12 x 12, stepping (40 - 12) / 2 = 14 with gaps of 2.
        {Side::Right, 3, {12, 12}, {{42, 20}, {42, 34}, {42, 48}}},
        {Side::Left, 3, {12, 12}, {{-4, 20}, {-4, 34}, {-4, 48}}},
        // Along the width, (30 - 1) / 3: 8 x 8, stepping 11 with gaps of 3.
        {Side::Bottom, 3, {8, 8}, {{10, 63}, {21, 63}, {32, 63}}},
        {Side::Top, 3, {8, 8}, {{10, 9}, {21, 9}, {32, 9}}},
        // One piece stands 2 inches off, centred on the side.
        {Side::Right, 1, {14, 14}, {{42, 33}}},
        {Side::Top, 1, {14, 14}, {{18, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + " x" + std::to_string(c.items));
        Positions positions;
        const std::vector<Math::AABB> items(three.begin(),
                                            three.begin() + static_cast<std::ptrdiff_t>(c.items));
        EXPECT_EQ(Front(wall->ArrangeBesideFrame(items, reference, c.side, positions)), c.chosen);
        ASSERT_EQ(positions.size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_DOUBLE_EQ(positions[i].X, c.at[i].first) << i;
            EXPECT_DOUBLE_EQ(positions[i].Y, c.at[i].second) << i;
        }
    }
}

TEST_F(WallArrangementTest, NoRoomOrNoItemsPlaceNothing) {
    Offer({{8, 15}, {12, 16}});
    const Math::AABB reference(10, 20, 30, 40);
    Positions positions{{1, 1}};
    EXPECT_EQ(wall->ArrangeBesideFrame(std::vector<Math::AABB>(3, Math::AABB(0, 0, 4, 3)), reference,
                                       Side::Right, positions),
              nullptr);
    EXPECT_EQ(wall->ArrangeBesideFrame(std::vector<Math::AABB>{}, reference, Side::Right, positions),
              nullptr);
    EXPECT_EQ(positions.size(), 1u);
}

TEST_F(WallArrangementTest, AmongSizesOfOneMeasureTheFrontNearestTheItemsShapeWins) {
    // Landscape items of ratio 1.5, and one without a height, which has no shape. Both sizes have
    // 12-inch-high fronts: 18 x 12 (ratio 1.5) and 20 x 12, a 24 x 16 print (ratio 1.5) less its
    // 2-inch bleed. The fronts are compared, not the print's full size.
    const std::vector<Math::AABB> items{Math::AABB(0, 0, 3, 2), Math::AABB(0, 0, 5, 0),
                                        Math::AABB(0, 0, 6, 4)};
    const Math::AABB reference(0, 0, 40, 40);
    wall->AvailableSizes = {Size(18, 12), Size(24, 16, "METALPRINT", 0, 2)};
    Positions positions;
    EXPECT_EQ(Front(wall->ArrangeBesideFrame(items, reference, Side::Right, positions)),
              (std::pair{18.0, 12.0}));
    EXPECT_EQ(positions.size(), 3u); // the item without a height takes a place all the same

    // Of two equally shaped sizes the later wins.
    wall->AvailableSizes = {Size(18, 12), Size(18, 12)};
    EXPECT_EQ(wall->ArrangeBesideFrame(items, reference, Side::Right, positions), wall->AvailableSizes[1]);
}

TEST_F(WallArrangementTest, ShufflingSwapsPlacesAndGivesEachFrameTheOfferedSizeNearestItsNewPlace) {
    Offer({{10, 10}, {20, 16}});
    const auto small = Hang(wall, wall->AvailableSizes[0], 40, 30);
    const auto large = Hang(wall, wall->AvailableSizes[1], 100, 60);
    for (const auto& frame : wall->Children)
        frame->SetWall(nullptr); // the wall gives its frames itself

    bool swapped = false;
    for (std::uint64_t seed = 1; seed < 40 && !swapped; ++seed) {
        Random random(seed);
        wall->Shuffle(random);
        if (small->Left() == 100) {
            swapped = true;
            EXPECT_DOUBLE_EQ(small->Top(), 60);
            EXPECT_DOUBLE_EQ(small->Width(), 20);
            EXPECT_DOUBLE_EQ(large->Left(), 40);
            EXPECT_DOUBLE_EQ(large->Width(), 10);
            EXPECT_EQ(large->SizeId(), wall->AvailableSizes[0]->Id());
        }
    }
    EXPECT_TRUE(swapped);

    // A single frame keeps its place and takes the offered size nearest its own.
    const auto alone = WallIn(Room(200, 100));
    alone->AvailableSizes = {Size(10, 10), Size(21, 17)};
    const auto frame = Hang(alone, Size(20, 16), 40, 30);
    Random random(7);
    alone->Shuffle(random);
    EXPECT_DOUBLE_EQ(frame->Left(), 40);
    EXPECT_DOUBLE_EQ(frame->Width(), 21);
}

} // namespace
