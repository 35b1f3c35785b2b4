// Where dragged images or moved canvases would land (replace, join a row at a gap, beside a
// canvas, or an automatic design or cascade), and the canvases put there at the drop.
#include "WallFixture.h"

#include "core/math/Random.h"
#include "gallery/layout/FrameGroup.h"
#include "gallery/layout/FrameGroupDetection.h"
#include "gallery/wall/LandingRules.h"

namespace wall_placement_test {

using namespace wallfixtures;
using GD::UI::LandingPreview;
using GD::UI::PreviewView;
namespace LandingRules = GD::UI::LandingRules;

class LandingRulesTest : public WallViewFixture {
protected:
    // The preview as the view computes it, the picture hit test given by `under`.
    void Preview(int x, int y, const std::vector<Math::AABB>& rects, const FrameList& moved = {}) {
        const PreviewView shown{view->Scale(), view->Width(), view->Height(),
                                [this](int, int) { return under; }};
        LandingRules::ComputePreview(preview, *wall, shown, x, y, rects, moved, random);
    }
    static std::vector<double> Values(const Math::AABB& r) { return {r.X, r.Y, r.Width, r.Height}; }

    LandingPreview preview;
    std::shared_ptr<ImageFrame> under;
    Random random{7};
    const Math::AABB landscape{0, 0, 3000, 2000};
};

TEST_F(LandingRulesTest, AGapTakesThePointerOnItsLeftAndTopBordersNotOnItsRightAndBottom) {
    Canvas(10, 10, 20, 10);
    Canvas(10, 10, 32, 10); // the gap: x 30 to 32, y 10 to 20 inches; 120 to 128, 40 to 80 pixels
    Canvas(10, 10, 42, 10); // touching the second: no gap
    const auto groups = GD::Layout::FindFrameGroups(wall->Children());
    ASSERT_EQ(groups.size(), 1u);
    struct Case {
        int x, y;
        bool inside;
    };
    for (const auto c : {Case{120, 40, true}, Case{127, 79, true}, Case{128, 50, false}, Case{124, 80, false},
                         Case{168, 50, false}}) {
        const auto found = LandingRules::CheckForInserts(c.x, c.y, groups.front(), view->Scale());
        EXPECT_EQ(found.has_value(), c.inside) << c.x << ", " << c.y;
        if (found) {
            EXPECT_EQ(found->Index, 1);
            EXPECT_EQ(Values(found->Bounds), std::vector<double>({120, 40, 8, 40}));
        }
    }
}

TEST_F(LandingRulesTest, TwoCanvasesInsertedIntoARowGrowItByTheirShareAndCentreItWhereItWas) {
    Canvas(10, 10, 20, 10);
    Canvas(10, 10, 32, 10);
    Canvas(10, 10, 44, 10); // a row 34 inches wide, centred at 37
    Preview(124, 60, {landscape, landscape});
    ASSERT_TRUE(preview.InsertPoint && preview.InsertPoint->Group);
    const auto row = preview.InsertPoint->Group;
    const FrameList added = {Hang(wall, Size(10, 10), 0, 0), Hang(wall, Size(10, 10), 0, 0)};

    GD::Data::WallEdits::LandFrames(wall, added, preview.Landing(0.5, 0.5));
    ASSERT_EQ(row->Children().size(), 5u);
    EXPECT_EQ(row->Children()[1], added[0]);
    EXPECT_EQ(row->Children()[2], added[1]);
    const auto bounds = row->GetBounds();
    EXPECT_NEAR(bounds.Width, 54, 1e-6) << "each new canvas takes 10/34 of the old width";
    EXPECT_NEAR(bounds.Center().X, 37, 1e-6);
}

TEST_F(LandingRulesTest, WithoutAPreviewCanvasesAreCentredOnTheDropPointAndKeptOnTheWall) {
    const auto small = Hang(wall, Size(10, 10), 0, 0);
    const auto huge = Hang(wall, Size(300, 300), 0, 0);
    GD::Data::WallEdits::LandFrames(wall, {small, huge}, preview.Landing(1, 1));
    EXPECT_EQ(Values(small->GetBounds()), std::vector<double>({190, 90, 10, 10}));
    EXPECT_EQ(huge->Left(), 0);
    EXPECT_EQ(huge->Top(), 0);

    GD::Data::WallEdits::LandFrames(wall, {small}, preview.Landing(0.5, 0.5));
    EXPECT_EQ(Values(small->GetBounds()), std::vector<double>({95, 45, 10, 10}));
}

TEST_F(LandingRulesTest, OneImageOverAPictureReplacesItAndTwoImagesDoNot) {
    const auto canvas = Canvas(16, 20, 40, 20);
    under = PictureElsewhere();
    preview.InsertGroups = GD::Layout::FindFrameGroups({canvas});
    const auto kept = preview.InsertGroups;

    Preview(170, 100, {landscape});
    ASSERT_TRUE(preview.InsertPoint);
    EXPECT_FALSE(preview.InsertPoint->Group);
    EXPECT_EQ(preview.InsertPoint->Index, 0);
    EXPECT_EQ(Values(preview.InsertPoint->Bounds), std::vector<double>({160, 80, 64, 80}));
    EXPECT_TRUE(preview.InsertRect.empty());
    EXPECT_EQ(preview.InsertGroups, kept) << "the groups stay as the last move left them";

    Preview(170, 100, {landscape, landscape});
    EXPECT_FALSE(preview.InsertPoint && !preview.InsertPoint->Group);
}

TEST_F(LandingRulesTest, AnImageInACanvassSideBandStandsBesideItAtItsSizeUnlessThePlaceIsTaken) {
    Canvas(16, 20, 40, 20); // 160, 80, 64 x 80 pixels
    Preview(150, 120, {landscape});
    ASSERT_EQ(preview.InsertRect.size(), 1u);
    EXPECT_EQ(Values(preview.InsertRect[0]), std::vector<double>({23, 20, 16, 20}));
    EXPECT_FALSE(preview.InsertPoint);

    // x = L - 20 is near, x = L + W + 20 is not.
    Preview(140, 120, {landscape});
    EXPECT_EQ(preview.InsertRect.size(), 1u);

    Canvas(10, 10, 25, 25); // stands where the new canvas would
    Preview(150, 120, {landscape});
    ASSERT_EQ(preview.InsertRect.size(), 1u);
    EXPECT_NE(Values(preview.InsertRect[0]), std::vector<double>({23, 20, 16, 20})) << "the cascade instead";
}

TEST_F(LandingRulesTest, ImagesAwayFromEveryCanvasCascadeFromThePointerKeptInsideTheWall) {
    Canvas(10, 10, 10, 10);
    Preview(400, 200, {landscape, landscape, landscape}); // (100, 50) inches
    ASSERT_EQ(preview.InsertRect.size(), 3u);
    EXPECT_EQ(Values(preview.InsertRect[0]), std::vector<double>({92, 44.5, 20, 15}));
    EXPECT_EQ(Values(preview.InsertRect[1]), std::vector<double>({90, 42.5, 20, 15}));
    EXPECT_EQ(Values(preview.InsertRect[2]), std::vector<double>({88, 40.5, 20, 15}));

    Preview(799, 399, {landscape});
    ASSERT_EQ(preview.InsertRect.size(), 1u);
    EXPECT_EQ(preview.InsertRect[0].Right(), 200);
    EXPECT_EQ(preview.InsertRect[0].Bottom(), 100);

    // Canvases being moved get no fallback.
    const FrameList moved = {Canvas(10, 10, 150, 80), Canvas(10, 10, 162, 80)};
    Preview(400, 200, {moved[0]->GetBounds(), moved[1]->GetBounds()}, moved);
    EXPECT_TRUE(preview.Empty());
}

TEST_F(LandingRulesTest, OverAnEmptyWallTheFirstMoveChoosesTheDesignAndTheDragKeepsIt) {
    Preview(400, 200, {landscape, landscape});
    ASSERT_EQ(preview.InsertRect.size(), 2u);
    const auto chosen = preview.InsertDesign;
    EXPECT_NE(chosen, GD::Layout::AutoDesign::RandomKind);
    for (int i = 0; i < 5; ++i) {
        Preview(100 + 50 * i, 100, {landscape, landscape});
        EXPECT_EQ(preview.InsertDesign, chosen);
    }
}

TEST_F(LandingRulesTest, AWallThatOffersNoSizeShowsNoPreviewAndTheDragGoesOn) {
    wall->SetAvailableSizes({});
    Preview(400, 200, {landscape, landscape});
    EXPECT_TRUE(preview.Empty());
    Canvas(10, 10, 10, 10);
    Preview(400, 200, {landscape, landscape});
    EXPECT_TRUE(preview.Empty());
}

} // namespace wall_placement_test
