#include "gallery/layout/AutoDesign.h"
#include "LayoutFixture.h"
#include "core/math/Random.h"

#include <set>

namespace {

using GD::Layout::AutoDesign;
using layoutfixtures::ExampleWall;
using layoutfixtures::ExpectRect;
using layoutfixtures::Pieces;

struct Placed {
    double x, y, width, height;
};

struct DesignCase {
    const char* name;
    AutoDesign kind;
    std::vector<std::pair<double, double>> input;
    std::vector<Placed> expected;
};

class AutoDesignTest : public galleryfixtures::GalleryTest {
protected:
    std::shared_ptr<GD::Data::WallData> wall = ExampleWall();
    Random random{11};
};

// Every kind on the example wall, in the sizes and places its rules give.
TEST_F(AutoDesignTest, EveryKindLaysTheFramesOutAroundThePreferredArea) {
    const std::vector<DesignCase> cases = {
        {"grid of six portraits: two rows of three",
         AutoDesign::Grid,
         {{16, 20}, {16, 20}, {16, 20}, {16, 20}, {16, 20}, {16, 20}},
         {{35, 14.5, 16, 20},
          {52, 14.5, 16, 20},
          {69, 14.5, 16, 20},
          {35, 35.5, 16, 20},
          {52, 35.5, 16, 20},
          {69, 35.5, 16, 20}}},
        {"column right: two fit beside the main frame, the third is parked",
         AutoDesign::ColumnRight,
         {{20, 16}, {10, 10}, {10, 10}, {10, 10}},
         {{35, 23, 36, 24}, {75, 23, 10, 10}, {75, 37, 10, 10}, {109, 59, 10, 10}}},
        {"column left mirrors it",
         AutoDesign::ColumnLeft,
         {{20, 16}, {10, 10}, {10, 10}, {10, 10}},
         {{49, 23, 36, 24}, {35, 23, 10, 10}, {35, 37, 10, 10}, {109, 59, 10, 10}}},
        {"flanked column of two: the partner takes the main frame's size 2 inches off",
         AutoDesign::FlankedColumn,
         {{24, 36}, {16, 20}},
         {{35, 17, 24, 36}, {61, 17, 24, 36}}},
        {"columns on both sides of the main frame, each centred 2 inches off",
         AutoDesign::ColumnsBothSides,
         {{36, 24}, {10, 10}, {10, 10}},
         {{42, 23, 36, 24}, {4, 23, 36, 24}, {80, 23, 36, 24}}},
        {"rows above and below: a single other frame is parked",
         AutoDesign::RowsAboveBelow,
         {{36, 24}, {16, 20}},
         {{42, 23, 36, 24}, {109, 59, 10, 10}}},
        {"inset columns: one frame fits each 80 % band, the others are parked",
         AutoDesign::InsetColumns,
         {{36, 24}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         {{42, 23, 36, 24}, {80, 27, 20, 16}, {20, 27, 20, 16}, {109, 59, 10, 10}, {98, 59, 10, 10}}},
        {"inset rows: two below over the middle 80 % of the main frame's width",
         AutoDesign::InsetRows,
         {{36, 24}, {10, 10}, {10, 10}},
         {{42, 13.6, 36, 24}, {45.6, 46.4, 10, 10}, {64.4, 46.4, 10, 10}}},
        {"two columns left with two others: one column",
         AutoDesign::TwoColumnsLeft,
         {{24, 36}, {10, 10}, {10, 10}},
         {{60, 17, 24, 36}, {36, 17, 20, 16}, {36, 37, 20, 16}}},
        {"two columns right mirrors it",
         AutoDesign::TwoColumnsRight,
         {{24, 36}, {10, 10}, {10, 10}},
         {{36, 17, 24, 36}, {64, 17, 20, 16}, {64, 37, 20, 16}}},
        {"column right with accents: second pick left, third beyond the column, portraits as their "
         "frames are",
         AutoDesign::ColumnRightWithAccents,
         {{24, 36}, {16, 20}, {16, 20}, {10, 10}},
         {{35, 17, 24, 36}, {17, 25, 16, 20}, {87, 25, 16, 20}, {61, 17, 24, 36}}},
        {"column left with accents mirrors it",
         AutoDesign::ColumnLeftWithAccents,
         {{24, 36}, {16, 20}, {16, 20}, {10, 10}},
         {{61, 17, 24, 36}, {87, 25, 16, 20}, {17, 25, 16, 20}, {35, 17, 24, 36}}},
    };
    ASSERT_EQ(wall->CenterX(), 60);
    ASSERT_EQ(wall->CenterY(), 35);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto input = Pieces(c.input);
        const auto result = GD::Layout::RunAutoDesign(input, *wall, c.kind, random);
        ASSERT_EQ(result.size(), c.expected.size());
        for (std::size_t i = 0; i < result.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            ExpectRect(result[i], c.expected[i].x, c.expected[i].y, c.expected[i].width,
                       c.expected[i].height);
        }
    }
}

// The rows and columns of the grid are those whose ratio lies nearest the area's shape for frames
// of the mean aspect, on a logarithmic scale.
TEST_F(AutoDesignTest, TheGridTakesTheRowsAndColumnsNearestTheAreasShape) {
    struct GridCase {
        const char* name;
        double areaWidth, areaHeight;
        int frames;
        int columns;
    };
    const std::vector<GridCase> cases = {
        {"six squares on 90 x 60: 2 x 3 exactly", 90, 60, 6, 3},
        {"a very wide area is treated as 90 x 60", 300, 60, 6, 3},
        {"two squares on a wide area: one row", 90, 60, 2, 2},
        {"two squares on a square area: the tie keeps the row", 60, 60, 2, 2},
        {"two squares on a tall area: one column", 60, 90, 2, 1},
        {"seven: six in the grid, the seventh parked", 90, 60, 7, 3},
        {"thirty: twenty-five in five rows of five", 90, 90, 30, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = galleryfixtures::Room(400, 200, 0, c.areaWidth / 400, 0, c.areaHeight / 200);
        auto grid = galleryfixtures::WallIn(room);
        grid->SetAvailableSizes({galleryfixtures::Size(1, 1), galleryfixtures::Size(10, 10)});
        std::vector<std::pair<double, double>> squares(static_cast<std::size_t>(c.frames), {10, 10});
        const auto result = GD::Layout::DesignGrid(Pieces(squares), *grid);
        ASSERT_EQ(result.size(), squares.size());
        std::set<double> lefts;
        int gridded = 0;
        for (const auto& rect : result) {
            if (rect.Width == 10) {
                lefts.insert(std::round(rect.X * 1000) / 1000);
                ++gridded;
            }
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns);
        EXPECT_EQ(result.size() - static_cast<std::size_t>(gridded),
                  c.frames > 25 ? 5u : (c.frames == 7 ? 1u : 0u));
    }
}

// Whatever the kind, frames and wall, a design gives one offered size and place per frame, in the
// frames' order, and leaves what it was given as it was.
TEST_F(AutoDesignTest, EveryDesignReturnsOneOfferedRectanglePerFrameAndNeverThrows) {
    const std::vector<std::vector<std::pair<double, double>>> inputs = {
        {{16, 20}},
        {{20, 16}, {16, 20}, {10, 10}, {24, 36}, {36, 24}},
        std::vector<std::pair<double, double>>(25, {16, 20}),
        {{0.5, 0.5}, {0.2, 0.9}},    // no frame has a whole square inch: no main frame
        {{16, 0}, {20, 16}, {0, 0}}, // frames without height
    };
    std::set<std::pair<double, double>> offered;
    for (const auto& size : wall->AvailableSizes())
        offered.insert({size->FrontWidthInches(), size->FrontHeightInches()});
    auto flat = galleryfixtures::WallIn(galleryfixtures::Room(120, 70, 0.5, 0.5, 0.2, 0.8));
    flat->SetAvailableSizes(wall->AvailableSizes());
    for (const auto& w : {wall, flat}) {
        for (int kind = 0; kind <= GD::Layout::kDesignKinds; ++kind) {
            for (const auto& sizes : inputs) {
                SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(sizes.size()) +
                             " frames");
                const auto input = Pieces(sizes);
                std::vector<Math::AABB> result;
                ASSERT_NO_THROW(
                    result = GD::Layout::RunAutoDesign(input, *w, static_cast<AutoDesign>(kind), random));
                ASSERT_EQ(result.size(), input.size());
                for (std::size_t i = 0; i < input.size(); ++i) {
                    EXPECT_EQ(input[i].Width, sizes[i].first);
                    EXPECT_TRUE(std::isfinite(result[i].X) && std::isfinite(result[i].Y));
                    EXPECT_TRUE(offered.count({result[i].Width, result[i].Height}))
                        << result[i].Width << " x " << result[i].Height;
                }
            }
        }
    }
}

TEST_F(AutoDesignTest, NothingToDesignOrNoSizeOfferedGivesTheFramesBackUnchanged) {
    for (int kind = 0; kind <= GD::Layout::kDesignKinds; ++kind) {
        EXPECT_TRUE(GD::Layout::RunAutoDesign({}, *wall, static_cast<AutoDesign>(kind), random).empty());
    }
    auto bare = galleryfixtures::WallIn(galleryfixtures::Room(120, 70));
    const std::vector<Math::AABB> frames = {{3, 4, 16, 20}, {30, 4, 20, 16}};
    for (int kind = 0; kind <= GD::Layout::kDesignKinds; ++kind) {
        const auto result = GD::Layout::RunAutoDesign(frames, *bare, static_cast<AutoDesign>(kind), random);
        ASSERT_EQ(result.size(), 2u);
        ExpectRect(result[0], 3, 4, 16, 20);
        ExpectRect(result[1], 30, 4, 20, 16);
    }
}

TEST_F(AutoDesignTest, AFittingKindKeepsEveryFrameOnThePreferredArea) {
    const auto frames = Pieces({{24, 36}, {16, 20}, {16, 20}});
    std::set<int> picked;
    for (int run = 0; run < 60; ++run) {
        const auto kind = GD::Layout::PickFittingDesign(frames, *wall, random);
        ASSERT_NE(kind, AutoDesign::RandomKind);
        picked.insert(static_cast<int>(kind));
        const auto design = GD::Layout::RunAutoDesign(frames, *wall, kind, random);
        EXPECT_TRUE(wall->GetExcludedRects(design).empty()) << "kind " << static_cast<int>(kind);
    }
    // Several kinds keep these three on the area, and the pick is drawn among them.
    EXPECT_GT(picked.size(), 1u);

    // Five: the column with accents parks two past the wall's bottom-right corner while they still
    // touch the area; a pick lays them all out on the wall.
    const auto five = Pieces({{36, 24}, {36, 24}, {24, 36}, {36, 24}, {36, 24}});
    for (int run = 0; run < 60; ++run) {
        const auto kind = GD::Layout::PickFittingDesign(five, *wall, random);
        for (const auto& place : GD::Layout::RunAutoDesign(five, *wall, kind, random)) {
            EXPECT_TRUE(place.X >= 0 && place.Y >= 0 && place.Right() <= wall->Width() &&
                        place.Bottom() <= wall->Height())
                << "kind " << static_cast<int>(kind) << " puts a frame at " << place.X << ", " << place.Y;
        }
    }

    // Sixty frames: every design parks some outside the area, and a kind is drawn all the same.
    const auto crowd = Pieces(std::vector<std::pair<double, double>>(60, {16, 20}));
    const auto kind = static_cast<int>(GD::Layout::PickFittingDesign(crowd, *wall, random));
    EXPECT_GE(kind, 0);
    EXPECT_LT(kind, GD::Layout::kDesignKinds);
}

TEST_F(AutoDesignTest, TheStandardOrderOffersEveryKindOnce) {
    const std::vector<int> expected = {3, 6, 4, 1, 2, 0, 10, 11, 9, 8, 7, 5};
    std::vector<int> order;
    for (const auto kind : GD::Layout::kStandardOrder)
        order.push_back(static_cast<int>(kind));
    EXPECT_EQ(order, expected);
}

} // namespace
