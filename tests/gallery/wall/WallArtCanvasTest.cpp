// The canvas that edits a wall canvas's page shows the cut lines of its size's outer bleed (top,
// bottom, left, right) and then the safe lines of its inner bleed (top, bottom, right, left).
#include "../GalleryFixture.h"

#include "gallery/wall/WallArtCanvas.h"

namespace wall_art_canvas_test {

using namespace galleryfixtures;
using G = GlobalDefs::EnumGuideType;

class WallArtCanvasTest : public GalleryTest {
protected:
    std::vector<G> GuidesFor(double innerBleed, double outerBleed) {
        const auto page = std::make_shared<CanvasData>();
        page->SetSize(Size(20, 16, "CANVAS", innerBleed, outerBleed));
        const auto canvas = std::make_shared<GD::UI::WallArtCanvas>();
        canvas->SetPage(page);
        std::vector<G> kinds;
        for (const auto& guide : canvas->GetGuides())
            kinds.push_back(guide.GuideType());
        return kinds;
    }
};

TEST_F(WallArtCanvasTest, TheGuidesFollowTheCanvasSizesBleeds) {
    EXPECT_TRUE(GuidesFor(0, 0).empty());
    EXPECT_EQ(GuidesFor(0, 1.5), (std::vector<G>{G::CutTop, G::CutBottom, G::CutLeft, G::CutRight}));
    EXPECT_EQ(GuidesFor(0.75, 0), (std::vector<G>{G::SafeTop, G::SafeBottom, G::SafeRight, G::SafeLeft}));
    EXPECT_EQ(GuidesFor(0.75, 1.5), (std::vector<G>{G::CutTop, G::CutBottom, G::CutLeft, G::CutRight,
                                                    G::SafeTop, G::SafeBottom, G::SafeRight, G::SafeLeft}));
}

TEST_F(WallArtCanvasTest, OpenedItShowsItsGuidesAndNeverOpenedItKeepsThemOff) {
    const auto canvas = std::make_shared<GD::UI::WallArtCanvas>();
    EXPECT_FALSE(canvas->ShowGuides());
    const auto parent = std::make_shared<FlatUIObject>();
    parent->AddChild(canvas);
    EXPECT_TRUE(canvas->ShowGuides());
    EXPECT_TRUE(canvas->DragEnabled());
    EXPECT_FALSE(canvas->ExportMode());
}

} // namespace wall_art_canvas_test
