// Which photograph a wall design puts in which place: a portrait in a portrait place, a landscape
// in a landscape one, whether the design is applied in order or shuffled.
#include "gallery/layout/ShapeFitting.h"
#include "LayoutFixture.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/wall/WallPlacement.h"
#include "model/project/Image.h"

#include <algorithm>
#include <string>

namespace {

using GD::Layout::FitPlacesToShapes;
using layoutfixtures::Pieces;

int Orientation(double width, double height) {
    return width < height ? -1 : height < width ? 1 : 0;
}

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

class ShapedDesigns : public galleryfixtures::GalleryTest {
protected:
    std::shared_ptr<Image> Photo(int width, int height) {
        auto image = std::make_shared<Image>(nullptr, "IMG_" + std::to_string(1000 + ++mShot) + ".JPG",
                                             "/photos/card1", std::nullopt);
        image->SetOriginalSize(width, height);
        return image;
    }
    std::shared_ptr<GD::Data::WallData> wall = layoutfixtures::ExampleWall();
    int mShot = 0;
};

// Every design kind, shuffled as the digit keys apply them: no photograph takes a place of
// another orientation while a place of its own is left to a photograph of another one.
TEST_F(ShapedDesigns, AShuffledDesignKeepsEveryPhotographsOrientation) {
    const std::vector<std::pair<int, int>> photos = {
        {4000, 6000}, {6000, 4000}, {4000, 6000}, {6000, 4000}, {6000, 4000}};
    for (const auto& [width, height] : photos) {
        const auto frame = galleryfixtures::Hang(wall, wall->AvailableSizes[1], 0, 0);
        galleryfixtures::Show(*frame->Content(), {Photo(width, height)});
    }
    Random random(7);
    for (int kind = 0; kind < 12; ++kind) {
        for (int round = 0; round < 5; ++round) {
            GD::UI::WallPlacement::ApplyDesign(*wall, static_cast<GD::Layout::AutoDesign>(kind), true,
                                               random);
            std::vector<int> wanted;
            std::vector<int> given;
            for (std::size_t i = 0; i < wall->Children.size(); ++i) {
                wanted.push_back(Orientation(photos[i].first, photos[i].second));
                given.push_back(Orientation(wall->Children[i]->Width(), wall->Children[i]->Height()));
            }
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                if (wanted[i] == given[i])
                    continue;
                // A misfit only where the design has no place of this photograph's orientation
                // left: every such place holds a photograph of that orientation.
                for (std::size_t j = 0; j < given.size(); ++j)
                    EXPECT_FALSE(given[j] == wanted[i] && wanted[j] != wanted[i])
                        << "kind " << kind << ": photograph " << i << " lost its shape to photograph " << j;
            }
        }
    }
}

} // namespace
