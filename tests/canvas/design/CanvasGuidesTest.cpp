#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "support/FakePageCanvas.h"
#include "support/PlacedOnCanvas.h"

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

using G = GlobalDefs::EnumGuideType;

// A canvas with the guides of the kinds it is given.
class GuidedCanvas : public TestCanvas {
public:
    std::vector<CanvasGuideLine> GetGuides() const override {
        std::vector<CanvasGuideLine> guides;
        const auto self = std::dynamic_pointer_cast<const PageCanvas>(shared_from_this());
        for (const auto kind : kinds)
            guides.emplace_back(self, kind);
        return guides;
    }
    std::vector<G> kinds;
};

class GuidesTest : public CanvasTest {
protected:
    // A plain page: 300 DPI, trim 0.125 in, margin 0.5 in.
    std::shared_ptr<CanvasContent> page = MakePage(1000, 800);

    std::shared_ptr<GuidedCanvas> Guided(std::vector<G> kinds) {
        auto canvas = std::make_shared<GuidedCanvas>();
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        canvas->kinds = std::move(kinds);
        return canvas;
    }
    static std::vector<G> AllKinds() {
        std::vector<G> kinds;
        for (int k = 1; k <= 14; ++k)
            kinds.push_back(static_cast<G>(k));
        return kinds;
    }
};

TEST_F(GuidesTest, EveryKindLiesAtItsPlaceOnThePage) {
    // t = 37.5 truncated to 37, m = 150 at the page's own size.
    struct Case {
        G kind;
        int position;
        bool horizontal, cut, safe;
    };
    const Case cases[] = {
        {G::CutLeft, 37, false, true, false},
        {G::CutRight, 963, false, true, false},
        {G::CutTop, 37, true, true, false},
        {G::CutBottom, 763, true, true, false},
        {G::SafeLeft, 150, false, false, true},
        {G::SafeRight, 850, false, false, true},
        {G::SafeTop, 150, true, false, true},
        {G::SafeBottom, 650, true, false, true},
        // The spine's safe lines measure the margin less the trim from the centre.
        {G::SafeSpineLeft, 387, false, false, true},
        {G::SafeSpineRight, 613, false, false, true},
        {G::Spine, 500, false, false, false},
        {G::HorizontalCenter, 400, true, false, false},
        // 250 + 18.5 and 750 - 18.5, truncated.
        {G::LeftPageCenter, 268, false, false, false},
        {G::RightPageCenter, 731, false, false, false},
    };
    const auto canvas = Guided(AllKinds());
    const auto guides = canvas->GetGuides();
    ASSERT_EQ(guides.size(), std::size(cases));
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const auto& c = cases[i];
        const auto& guide = guides[i];
        EXPECT_EQ(guide.GuideType(), c.kind);
        EXPECT_EQ(guide.PosPixels(), c.position) << static_cast<int>(c.kind);
        EXPECT_EQ(guide.Horizontal(), c.horizontal) << static_cast<int>(c.kind);
        EXPECT_EQ(guide.Vertical(), !c.horizontal);
        EXPECT_EQ(guide.IsCut(), c.cut) << static_cast<int>(c.kind);
        EXPECT_EQ(guide.IsSafe(), c.safe) << static_cast<int>(c.kind);
    }
}

TEST_F(GuidesTest, DistancesAreTruncatedAfterScaling) {
    const auto canvas = Guided({G::CutLeft, G::SafeLeft, G::CutBottom});
    // Half the page's width: t = 18.75 and m = 75.
    canvas->ScaleToFit(500, 500);
    const auto guides = canvas->GetGuides();
    EXPECT_EQ(guides[0].PosPixels(), 18);
    EXPECT_EQ(guides[1].PosPixels(), 75);
    EXPECT_EQ(guides[2].PosPixels(), 400 - 18);

    // An odd width: the centre at 10 + 50.5, truncated.
    canvas->SetWorkArea({10, 0, 101, 100});
    EXPECT_EQ(CanvasGuideLine(canvas, G::Spine).PosPixels(), 60);
}

TEST_F(GuidesTest, AGuideOfNoKindIsHorizontalAtZero) {
    const auto canvas = Guided({});
    for (const auto kind : {G::None, static_cast<G>(15), static_cast<G>(-1)}) {
        const CanvasGuideLine guide(canvas, kind);
        EXPECT_TRUE(guide.Horizontal());
        EXPECT_EQ(guide.PosPixels(), 0);
        EXPECT_FALSE(guide.IsCut());
        EXPECT_FALSE(guide.IsSafe());
    }
    auto free = CanvasGuideLine::VerticalGuide(120, 800);
    EXPECT_EQ(free.GuideType(), G::None);
    EXPECT_TRUE(free.Vertical());
    EXPECT_EQ(free.PosPixels(), 120);
    free.SetHorizontal(true);
    EXPECT_FALSE(free.Vertical());
    EXPECT_FALSE(CanvasGuideLine::HorizontalGuide(5, 0).Vertical());
}

TEST_F(GuidesTest, AGuideThatCannotBePlacedIsLoggedAndOfNoKind) {
    const int nilCanvas = LinesContaining("Unable to construct guide for nil canvas");
    const int noPage = LinesContaining("Unable to construct guide for canvas with no Page");
    const CanvasGuideLine withoutCanvas(nullptr, G::CutLeft);
    const CanvasGuideLine withoutPage(std::make_shared<OrvixCanvas>(), G::SafeRight);
    for (const auto* guide : {&withoutCanvas, &withoutPage}) {
        EXPECT_EQ(guide->GuideType(), G::None);
        EXPECT_TRUE(guide->Horizontal());
        EXPECT_EQ(guide->PosPixels(), 0);
        EXPECT_FALSE(guide->IsCut());
    }
    EXPECT_EQ(LinesContaining("Unable to construct guide for nil canvas"), nilCanvas + 1);
    EXPECT_EQ(LinesContaining("Unable to construct guide for canvas with no Page"), noPage + 1);
}

TEST_F(GuidesTest, GuideDescriptorsFollowTheGuides) {
    EXPECT_TRUE(CanvasShowing(page)->GetGuidesDescriptor({}).empty());

    const auto canvas = Guided({G::CutTop, G::SafeLeft});
    const auto descriptors = canvas->GetGuidesDescriptor({});
    ASSERT_EQ(descriptors.size(), 2u);
    EXPECT_EQ(descriptors[0].Orientation, "horizontal");
    EXPECT_EQ(descriptors[0].Location, 37);
    EXPECT_EQ(descriptors[1].Orientation, "vertical");
    EXPECT_EQ(descriptors[1].Location, 150);
}

TEST_F(GuidesTest, PreparingADescriptorPlacesEveryItemOnTheCanvas) {
    const auto canvas = Guided({});
    const auto zone = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
    // Placed on another view first: preparing the descriptor places it on this one.
    Placed(canvas, zone)->PlaceOn(testsupport::FakePageCanvas(10, 10));
    const auto item = MakeItem({0, 0, 10, 10});
    page->AddChild(item, {});
    canvas->PrepareDescriptor();
    const auto placed = Placed(canvas, zone);
    EXPECT_EQ(placed->Placement().value_or(ZonePlacement{}).View(), canvas->View());
    EXPECT_EQ(placed->Left(), 100);
    EXPECT_EQ(item->prepared, 1);
}

} // namespace
