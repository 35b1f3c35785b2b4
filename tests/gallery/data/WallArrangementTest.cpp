// Placing pieces on a wall: the offered size nearest to a wanted one, new pieces in a row or a
// column beside a piece, each sized for its own photograph, and the frames shuffled among the
// places of their photographs' orientation.
#include "../GalleryFixture.h"

#include "core/math/Random.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BuiltInCatalogue.h"

namespace {

using namespace galleryfixtures;
using Side = GD::Layout::Side;

class WallArrangementTest : public GalleryTest {
protected:
    // Offers sizes without bleed of those fronts, in the given order.
    void Offer(const std::vector<std::pair<double, double>>& fronts) {
        std::vector<std::shared_ptr<CanvasSizeData>> sizes;
        for (const auto& [width, height] : fronts)
            sizes.push_back(Size(width, height));
        wall->SetAvailableSizes(std::move(sizes));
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

    wall->SetAvailableSizes({});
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
        double side_length;
        std::vector<std::pair<double, double>> at;
    };
    const Case cases[] = {
        // Room per piece (40 - 1) / 3 = 13: 12 x 12, stepping (40 - 12) / 2 = 14 with gaps of 2.
        {Side::Right, 3, 12, {{42, 20}, {42, 34}, {42, 48}}},
        {Side::Left, 3, 12, {{-4, 20}, {-4, 34}, {-4, 48}}},
        // Along the width, (30 - 1) / 3: 8 x 8, stepping 11 with gaps of 3.
        {Side::Bottom, 3, 8, {{10, 63}, {21, 63}, {32, 63}}},
        {Side::Top, 3, 8, {{10, 9}, {21, 9}, {32, 9}}},
        // One piece stands 2 inches off, centred on the side.
        {Side::Right, 1, 14, {{42, 33}}},
        {Side::Top, 1, 14, {{18, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + " x" + std::to_string(c.items));
        const std::vector<Math::AABB> items(three.begin(),
                                            three.begin() + static_cast<std::ptrdiff_t>(c.items));
        const auto places = wall->ArrangeBesideFrame(items, reference, c.side);
        ASSERT_EQ(places.size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_DOUBLE_EQ(places[i].X, c.at[i].first) << i;
            EXPECT_DOUBLE_EQ(places[i].Y, c.at[i].second) << i;
            EXPECT_EQ(places[i].Width, c.side_length) << i;
            EXPECT_EQ(places[i].Height, c.side_length) << i;
        }
    }
}

// The built-in lab's 12-inch-high wraps are 8 x 12, 12 x 12 and 18 x 12: one size for a column of
// two landscapes and a portrait made all three 12 x 12 squares, cutting every photograph.
TEST_F(WallArrangementTest, EveryPieceBesideAPieceTakesTheSizeOfItsOwnPhotographsShape) {
    std::vector<std::shared_ptr<CanvasSizeData>> sizes;
    for (const auto& size : BuiltInCatalogue::WallArtSizes())
        sizes.push_back(Size(size.width, size.height));
    wall->SetAvailableSizes(std::move(sizes));
    const std::vector<Math::AABB> photos{Math::AABB(0, 0, 6000, 4000), Math::AABB(0, 0, 4000, 6000),
                                         Math::AABB(0, 0, 4032, 3024)};
    // Room per piece (37 - 1) / 3 = 12: every piece 12 high, 0.5 apart and 0.5 off the reference.
    const auto column = wall->ArrangeBesideFrame(photos, Math::AABB(10, 20, 30, 37), Side::Right);
    ASSERT_EQ(column.size(), 3u);
    const std::pair<double, double> columnFronts[] = {{18, 12}, {8, 12}, {18, 12}};
    const double columnTops[] = {20, 32.5, 45};
    for (std::size_t i = 0; i < column.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::pair(column[i].Width, column[i].Height), columnFronts[i]);
        EXPECT_DOUBLE_EQ(column[i].X, 40.5);
        EXPECT_DOUBLE_EQ(column[i].Y, columnTops[i]);
    }
    // A row along 55 inches: (55 - 1) / 3 = 18 each; the pieces' widths (18, 16 and 18) leave gaps
    // of 1.5, and each stands with its near edge 1.5 above the reference.
    const auto row = wall->ArrangeBesideFrame(photos, Math::AABB(0, 50, 55, 20), Side::Top);
    ASSERT_EQ(row.size(), 3u);
    const std::pair<double, double> rowFronts[] = {{18, 12}, {16, 24}, {18, 12}};
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::pair(row[i].Width, row[i].Height), rowFronts[i]);
        EXPECT_DOUBLE_EQ(row[i].Bottom(), 48.5);
    }
    EXPECT_DOUBLE_EQ(row[1].X, 19.5);
    EXPECT_DOUBLE_EQ(row[2].Right(), 55);
}

TEST_F(WallArrangementTest, NoRoomOrNoItemsPlaceNothing) {
    Offer({{8, 15}, {12, 16}});
    const Math::AABB reference(10, 20, 30, 40);
    EXPECT_TRUE(
        wall->ArrangeBesideFrame(std::vector<Math::AABB>(3, Math::AABB(0, 0, 4, 3)), reference, Side::Right)
            .empty());
    EXPECT_TRUE(wall->ArrangeBesideFrame(std::vector<Math::AABB>{}, reference, Side::Right).empty());
}

TEST_F(WallArrangementTest, AmongSizesOfOneMeasureTheFrontNearestTheItemsShapeWins) {
    // Landscape items of ratio 1.5, and one without a height, which has no shape. Both sizes have
    // 12-inch-high fronts: 18 x 12 (ratio 1.5) and 20 x 12, a 24 x 16 print (ratio 1.5) less its
    // 2-inch bleed. The fronts are compared, not the print's full size.
    const std::vector<Math::AABB> items{Math::AABB(0, 0, 3, 2), Math::AABB(0, 0, 5, 0),
                                        Math::AABB(0, 0, 6, 4)};
    wall->SetAvailableSizes({Size(18, 12), Size(24, 16, "METALPRINT", 0, 2)});
    const auto places = wall->ArrangeBesideFrame(items, Math::AABB(0, 0, 40, 40), Side::Right);
    ASSERT_EQ(places.size(), 3u) << "the item without a height takes a place all the same";
    for (const auto& place : places)
        EXPECT_EQ(std::pair(place.Width, place.Height), (std::pair{18.0, 12.0}));
}

TEST_F(WallArrangementTest, ShufflingSwapsPlacesOfOneOrientationAndGivesEachFrameTheSizeOfItsNewPlace) {
    Offer({{10, 8}, {20, 16}, {16, 20}});
    const auto photo = [](int width, int height) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "IMG_0001.JPG",
                                             "/photos/card1", std::nullopt);
        image->SetOriginalSize(width, height);
        return image;
    };
    const auto small = Hang(wall, wall->AvailableSizes()[0], 40, 30);
    const auto large = Hang(wall, wall->AvailableSizes()[1], 100, 60);
    const auto upright = Hang(wall, wall->AvailableSizes()[2], 150, 20);
    Show(*small->Content(), {photo(6000, 4000)});
    Show(*large->Content(), {photo(4032, 3024)});
    Show(*upright->Content(), {photo(4000, 6000)});
    for (const auto& frame : wall->Children())
        frame->SetWall(nullptr); // the wall gives its frames itself

    bool swapped = false;
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Random random(seed);
        wall->Shuffle(random);
        EXPECT_DOUBLE_EQ(upright->Left(), 150) << "the portrait has the one portrait place";
        EXPECT_DOUBLE_EQ(upright->Width(), 16);
        if (small->Left() == 100 && !swapped) {
            swapped = true;
            EXPECT_DOUBLE_EQ(small->Top(), 60);
            EXPECT_DOUBLE_EQ(small->Width(), 20);
            EXPECT_DOUBLE_EQ(large->Left(), 40);
            EXPECT_DOUBLE_EQ(large->Width(), 10);
            EXPECT_EQ(large->SizeId(), wall->AvailableSizes()[0]->Id());
        }
    }
    EXPECT_TRUE(swapped);

    // A single frame keeps its place and takes the offered size nearest its own.
    const auto alone = WallIn(Room(200, 100));
    alone->SetAvailableSizes({Size(10, 10), Size(21, 17)});
    const auto frame = Hang(alone, Size(20, 16), 40, 30);
    Random random(7);
    alone->Shuffle(random);
    EXPECT_DOUBLE_EQ(frame->Left(), 40);
    EXPECT_DOUBLE_EQ(frame->Width(), 21);
}

} // namespace
