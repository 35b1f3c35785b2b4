#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

using namespace pagefixtures;

namespace {

using Guide = GlobalDefs::EnumGuideType;

Box BoxOf(const FRect& r) {
    return {r.Left(), r.Top(), r.Width(), r.Height()};
}

struct Fractions {
    double left, top, width, height;
    bool operator==(const Fractions&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Fractions& f) {
    return os << "(" << f.left << "," << f.top << "," << f.width << "," << f.height << ")";
}
Fractions FractionsOf(const DropZone& z) {
    return {z.LeftPercent(), z.TopPercent(), z.WidthPercent(), z.HeightPercent()};
}

// A canvas whose guides stand where the test puts them, the others at -1.
class GuidedCanvas : public FakeCanvas {
public:
    using FakeCanvas::FakeCanvas;
    int GuidePosition(Guide type) const override { return guides.contains(type) ? guides.at(type) : -1; }
    std::map<Guide, int> guides;
};

class GeometryTest : public ModelTest {
protected:
    // A zone at the fractions on a canvas of the given size whose page area is `area`, and the
    // canvas's placement of it (`placed`).
    std::shared_ptr<DropZone> ZoneOn(platform::Rect area, Fractions f, int canvasWidth = 0,
                                     int canvasHeight = 0) {
        canvas = std::make_shared<GuidedCanvas>(canvasWidth ? canvasWidth : area.Width,
                                                canvasHeight ? canvasHeight : area.Height);
        canvas->workArea = area;
        canvas->page = page;
        auto zone = DropZone::Create(page->Engine(), f.left, f.top, f.width, f.height, page->Id());
        placed = std::make_shared<PlacedZone>(zone);
        placed->PlaceOn(*canvas);
        return zone;
    }
    // The frame as the zone's placement places it, once it follows the zone's frames.
    PlacedFrame& PlacedFrameOf(const ImageFrame& frame) {
        placed->Follow(*canvas);
        return *placed->FrameOf(frame);
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<GuidedCanvas> canvas;
    std::shared_ptr<PlacedZone> placed;
};

TEST_F(GeometryTest, RectangleFollowsTheFractionsOnThePageArea) {
    struct Case {
        platform::Rect area;
        Fractions fractions;
        Box expected;
    };
    const Case cases[] = {
        {{0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5}, {100, 100, 500, 250}},
        {{0, 0, 1000, 500}, {0.1234, 0.2, 0.5, 0.5}, {123, 100, 500, 250}},
        // Rounded to the nearest pixel, then moved by the page area's origin.
        {{40, 30, 1000, 500}, {0.1236, 0.2011, 0.4996, 0.3333}, {164, 131, 500, 167}},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn(c.area, c.fractions);
        EXPECT_EQ(BoxOf(*placed), c.expected) << c.fractions;
        EXPECT_EQ(FractionsOf(*zone), c.fractions);
    }
}

TEST_F(GeometryTest, SnappedEdgesSitOnTheirCanvasGuidesAndTakeThePagesGuideFractions) {
    // 10 x 5 inches at 300 dpi: the 0.125" trim is 0.0125 of the width and 0.025 of the height,
    // the 0.5" margin 0.05 and 0.1.
    page->SetWidth(3000);
    page->SetHeight(1500);
    const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.1, 0.3, 0.3});
    canvas->guides = {
        {Guide::CutLeft, 101}, {Guide::SafeTop, 49}, {Guide::SafeRight, 951}, {Guide::CutBottom, 488}};
    zone->SetRightSnap(Guide::SafeRight, {});
    placed->PlaceOn(*canvas);
    EXPECT_EQ(BoxOf(*placed), (Box{100, 50, 851, 150}));
    // The page's zone takes its snapped edges' fractions from the view that edits it.
    placed->GiveChoicesToPage({});
    EXPECT_DOUBLE_EQ(zone->WidthPercent(), 0.95 - 0.1);

    zone->SetLeftSnap(Guide::CutLeft, {});
    zone->SetTopSnap(Guide::SafeTop, {});
    zone->SetBottomSnap(Guide::CutBottom, {});
    zone->SetLeftPercent(0.7, {});
    placed->Resize();
    EXPECT_EQ(BoxOf(*placed), (Box{101, 49, 850, 439}));
    placed->GiveChoicesToPage({});
    const auto f = FractionsOf(*zone);
    EXPECT_DOUBLE_EQ(f.left, 0.0125);
    EXPECT_DOUBLE_EQ(f.top, 0.1);
    EXPECT_DOUBLE_EQ(f.left + f.width, 0.95);
    EXPECT_DOUBLE_EQ(f.top + f.height, 0.975);

    // A page without a size has no guide fractions: the stored ones stay.
    page->SetWidth(0);
    placed->Resize();
    placed->GiveChoicesToPage({});
    EXPECT_EQ(FractionsOf(*zone), f);
}

// A page's stored place is what the page says, not what a canvas showing it rounded: a page with
// edges on its guides, shown by canvases of the sizes the design canvas, the wall and a print
// plan show it at, keeps the same fractions on each and in any order, while each canvas puts the
// edge on its own whole-pixel guide.
TEST_F(GeometryTest, SnappedFractionsDoNotDependOnTheCanvasThatShowedThePageLast) {
    page->SetWidth(3000);
    page->SetHeight(2000);
    auto zone = DropZone::Create(page->Engine(), 0.2, 0.2, 0.5, 0.5, page->Id());
    page->AddChild(zone, {});
    zone->SetLeftSnap(Guide::SafeLeft, {});
    zone->SetBottomSnap(Guide::CutBottom, {});
    zone->SetRightSnap(Guide::RightPageCenter, {});

    std::vector<std::shared_ptr<FakeCanvas>> canvases;
    // The last canvas is not laid out yet: it has no page area.
    for (const auto& [w, h] : {std::pair{1000, 667}, {733, 489}, {3000, 2000}, {1237, 825}, {0, 0}}) {
        canvases.push_back(std::make_shared<FakeCanvas>(w + 40, h + 30));
        canvases.back()->workArea = {20, 15, w, h};
        canvases.back()->page = page;
    }
    const auto shownOn = [&](const FakeCanvas& shown) {
        const auto placement = std::make_shared<PlacedZone>(zone);
        placement->PlaceOn(shown);
        placement->GiveChoicesToPage({});
        return placement;
    };
    shownOn(*canvases.front());
    const auto stored = FractionsOf(*zone);
    EXPECT_DOUBLE_EQ(stored.left, 0.05);
    EXPECT_DOUBLE_EQ(stored.top + stored.height, 1 - 37.5 / 2000);
    EXPECT_DOUBLE_EQ(stored.left + stored.width, 0.75 - 37.5 / 3000 / 2);
    for (int round = 0; round < 2; ++round)
        for (const auto& shown : canvases) {
            const auto placement = shownOn(*shown);
            EXPECT_EQ(FractionsOf(*zone), stored) << shown->workArea.Width;
            EXPECT_EQ(placement->Left(), shown->GuidePosition(Guide::SafeLeft));
            EXPECT_EQ(placement->Right(), shown->GuidePosition(Guide::RightPageCenter));
            EXPECT_EQ(placement->Bottom(), shown->GuidePosition(Guide::CutBottom));
        }
}

TEST_F(GeometryTest, PlainPageGuidesStandAtTheTrimAndMarginDistances) {
    // 10 x 10 inches at 300 dpi shown 1000 pixels wide: 0.125" trim is 12.5 (12) pixels, the
    // 0.5" margin 50.
    page->SetWidth(3000);
    page->SetHeight(3000);
    FakeCanvas plain(1000, 1000);
    plain.page = page;
    const std::pair<Guide, int> cases[] = {
        {Guide::CutLeft, 12},         {Guide::CutRight, 988},        {Guide::CutTop, 12},
        {Guide::CutBottom, 988},      {Guide::SafeLeft, 50},         {Guide::SafeRight, 950},
        {Guide::SafeTop, 50},         {Guide::SafeBottom, 950},      {Guide::SafeSpineLeft, 462},
        {Guide::SafeSpineRight, 538}, {Guide::Spine, 500},           {Guide::HorizontalCenter, 500},
        {Guide::LeftPageCenter, 256}, {Guide::RightPageCenter, 744},
    };
    for (const auto& [type, position] : cases)
        EXPECT_EQ(plain.GuidePosition(type), position) << static_cast<int>(type);

    FakeCanvas empty(1000, 1000);
    EXPECT_EQ(empty.GuidePosition(Guide::CutLeft), 0);
    EXPECT_EQ(LinesContaining("Unable to construct guide for canvas with no Page"), 1);
}

TEST_F(GeometryTest, OnlyANewSizeInvalidatesTheLayout) {
    struct Case {
        const char* name;
        Fractions to;
        bool invalid;
    };
    const Case cases[] = {
        {"moved", {0.3, 0.4, 0.5, 0.5}, false},
        {"same pixels", {0.1, 0.2, 0.5004, 0.5}, false},
        {"one pixel wider", {0.1, 0.2, 0.501, 0.5}, true},
        {"taller", {0.1, 0.2, 0.5, 0.6}, true},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5});
        placed->SetLayoutInvalid(false);
        zone->Resize(c.to.left, c.to.top, c.to.width, c.to.height, {});
        placed->Follow(*canvas);
        EXPECT_EQ(placed->LayoutInvalid(), c.invalid) << c.name;
    }
}

TEST_F(GeometryTest, UnplacedTheZoneStandsByAndKeepsItsFractions) {
    const auto zone = DropZone::Create(PersistenceManager::Instance(), 0.1, 0.2, 0.5, 0.5, Guid(true));
    const PlacedZone unplaced(zone);
    EXPECT_FALSE(unplaced.Placement());
    EXPECT_EQ(BoxOf(unplaced), (Box{0, 0, 100, 100}));
    EXPECT_EQ(FractionsOf(*zone), (Fractions{0.1, 0.2, 0.5, 0.5}));
}

TEST_F(GeometryTest, DynamicHeightZoneTakesTheWholeHeight) {
    const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5});
    zone->SetDynamicHeightMode(true, {});
    zone->Resize(0.1, 0.1, 0.5, 0.3, {});
    EXPECT_EQ(FractionsOf(*zone), (Fractions{0.1, 0.1, 0.5, 1}));
    placed->Follow(*canvas);
    EXPECT_EQ(placed->Height(), 500);
}

TEST_F(GeometryTest, BoundingBoxStaysOnTheCanvasAndIsAtLeastOnePixel) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
        Box expected;
    };
    // The zone starts at 100, 100, 500 x 250 (right 600, bottom 350).
    const Case cases[] = {
        {"inside", 200, 150, 700, 400, {200, 150, 500, 250}},
        {"past every edge", -20, -20, 5000, 5000, {0, 0, 1000, 500}},
        {"no width", 300, 120, 300, 120, {300, 120, 1, 1}},
        {"beyond the old far edges", 900, 450, 950, 480, {599, 349, 351, 131}},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5});
        placed->SetBoundingBox(c.left, c.top, c.right, c.bottom, {});
        EXPECT_EQ(BoxOf(*placed), c.expected) << c.name;
        EXPECT_EQ(FractionsOf(*zone), (Fractions{c.expected.left / 1000, c.expected.top / 500,
                                                 c.expected.width / 1000, c.expected.height / 500}))
            << c.name;
    }
}

TEST_F(GeometryTest, CollapseShrinksTheZoneToItsFrames) {
    const auto zone = ZoneOn({0, 0, 1000, 1000}, {0.3, 0.2, 0.4, 0.3});
    zone->SetFill(false, {});

    const Box before = BoxOf(*placed);
    placed->CollapseToImages({});
    EXPECT_EQ(BoxOf(*placed), before) << "no frames: nothing changes";
    EXPECT_FALSE(zone->Fill());

    auto frame = ImageFrame::Create(MakeImage(2000, 1000), zone);
    zone->AppendFrame(frame, {});
    auto& shown = PlacedFrameOf(*frame);
    shown.SetLeft(10.6);
    shown.SetTop(20.4);
    shown.SetWidth(100);
    shown.SetHeight(50);
    zone->SetLeftSnap(Guide::CutLeft, {});
    zone->SetBottomSnap(Guide::CutBottom, {});
    placed->CollapseToImages({});
    // The frame's far edges 110.6 and 70.4 count as 110 and 70.
    EXPECT_EQ(BoxOf(*placed), (Box{310, 220, 100, 50}));
    EXPECT_EQ(FractionsOf(*zone), (Fractions{0.31, 0.22, 0.1, 0.05}));
    EXPECT_EQ(zone->LeftSnap(), Guide::None);
    EXPECT_EQ(zone->BottomSnap(), Guide::None);
    EXPECT_TRUE(zone->Fill());
    EXPECT_FALSE(placed->LayoutInvalid());
}

TEST_F(GeometryTest, CollapseKeepsTheMarginsWhereTheLayoutPutsThem) {
    // The horizontal buffer is the layout's margin above and below the frames, the vertical one
    // left and right: collapsing and laying out again leaves the frame where it was.
    struct Case {
        double horizontal, vertical;
        Box zone;
    };
    const Case cases[] = {
        {0.02, 0, {310, 170, 100, 70}},
        {0, 0.02, {300, 180, 120, 50}},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 800}, {0.3, 0.2, 0.4, 0.3});
        zone->SetOuterBufferHorizontal(c.horizontal, {});
        zone->SetOuterBufferVertical(c.vertical, {});
        auto frame = ImageFrame::Create(MakeImage(2000, 1000), zone);
        frame->SetAspectRatioSetting(static_cast<std::int32_t>(GlobalDefs::EnumAspectRatio::Original), {});
        zone->AppendFrame(frame, {});
        auto& shown = PlacedFrameOf(*frame);
        shown.SetPositionAndSize(10, 20, 100, 50);
        placed->CollapseToImages({});
        EXPECT_EQ(BoxOf(*placed), c.zone) << c.horizontal;
        EXPECT_EQ(placed->Left() + shown.Left(), 310) << c.horizontal;
        EXPECT_EQ(placed->Top() + shown.Top(), 180) << c.horizontal;
    }
}

TEST_F(GeometryTest, PositionIsKeptInsideThePageArea) {
    struct Case {
        const char* name;
        double zoneWidth;
        int x;
        double left, fraction;
    };
    const Case cases[] = {
        {"before the left edge", 200, -30, 0, 0},
        {"past the right edge", 200, 900, 800, 0.8},
        {"wider than the page", 1200, 50, -200, -0.2},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 500}, {0, 0, c.zoneWidth / 1000, 0.2});
        placed->SetPosition(canvas->View(), c.x, 10, {});
        EXPECT_EQ(placed->Left(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(zone->LeftPercent(), c.fraction) << c.name;
        EXPECT_EQ(placed->Top(), 10) << c.name;
        EXPECT_DOUBLE_EQ(zone->TopPercent(), 0.02) << c.name;
        EXPECT_DOUBLE_EQ(zone->WidthPercent(), c.zoneWidth / 1000) << c.name;
    }
}

TEST_F(GeometryTest, SizeIsKeptInsideThePageAreaAndAtLeastOnePixel) {
    struct Case {
        int w, h;
        Box expected;
    };
    // The zone's left edge is at 700, its top at 100.
    const Case cases[] = {
        {0, 0, {700, 100, 1, 1}},
        {600, 100, {700, 100, 300, 100}},
        {200, 500, {700, 100, 200, 400}},
    };
    for (const auto& c : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 500}, {0.7, 0.2, 0.1, 0.1});
        placed->SetSize(canvas->View(), c.w, c.h, {});
        EXPECT_EQ(BoxOf(*placed), c.expected) << c.w;
        EXPECT_DOUBLE_EQ(zone->WidthPercent(), c.expected.width / 1000) << c.w;
        EXPECT_DOUBLE_EQ(zone->HeightPercent(), c.expected.height / 500) << c.w;
        EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.7);
    }
}

TEST_F(GeometryTest, PositionAndSizeClampTheNewBoxOnAnOffsetPageArea) {
    const auto zone = ZoneOn({100, 50, 1000, 800}, {0.1, 0.1, 0.1, 0.1}, 1200, 900);
    placed->SetPositionAndSize(canvas->View(), 1000, 60, 300, 200, {});
    EXPECT_EQ(BoxOf(*placed), (Box{800, 60, 300, 200}));
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.7);
    EXPECT_DOUBLE_EQ(zone->TopPercent(), 0.0125);
    EXPECT_DOUBLE_EQ(zone->WidthPercent(), 0.3);
    EXPECT_DOUBLE_EQ(zone->HeightPercent(), 0.25);
    EXPECT_DOUBLE_EQ(zone->RightPercent(), 1.0);
    EXPECT_DOUBLE_EQ(zone->BottomPercent(), 0.2625);
}

TEST_F(GeometryTest, AnEmptyPageAreaLeavesTheFractionsAsTheyWere) {
    const std::pair<const char*, std::function<void(PlacedZone&)>> cases[] = {
        {"SetPosition", [this](PlacedZone& z) { z.SetPosition(canvas->View(), 10, 10, {}); }},
        {"SetSize", [this](PlacedZone& z) { z.SetSize(canvas->View(), 10, 10, {}); }},
        {"SetPositionAndSize",
         [this](PlacedZone& z) { z.SetPositionAndSize(canvas->View(), 1, 2, 3, 4, {}); }},
    };
    for (const auto& [name, operation] : cases) {
        const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.3, 0.4});
        canvas->workArea = {0, 0, 0, 0};
        operation(*placed);
        EXPECT_EQ(FractionsOf(*zone), (Fractions{0.1, 0.2, 0.3, 0.4})) << name;
    }
    const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.3, 0.4}, 0, 0);
    canvas->width = 0;
    canvas->height = 0;
    placed->PlaceOn(*canvas);
    placed->SetBoundingBox(10, 10, 20, 20, {});
    EXPECT_FALSE(std::isnan(zone->LeftPercent()) || std::isnan(zone->WidthPercent()));
}

TEST_F(GeometryTest, PlacementWithoutACanvasFailsAndChangesNothing) {
    const std::pair<const char*, std::function<void(PlacedZone&)>> cases[] = {
        {"SetBoundingBox", [](PlacedZone& z) { z.SetBoundingBox(1, 2, 3, 4, {}); }},
    };
    for (const auto& [name, operation] : cases) {
        const auto zone = DropZone::Create(page->Engine(), 0.1, 0.2, 0.3, 0.4, page->Id());
        PlacedZone unplaced(zone);
        EXPECT_THROW(operation(unplaced), FException) << name;
        EXPECT_EQ(BoxOf(unplaced), (Box{0, 0, 100, 100})) << name;
        EXPECT_EQ(FractionsOf(*zone), (Fractions{0.1, 0.2, 0.3, 0.4})) << name;
    }
}

TEST_F(GeometryTest, PositionAndSizeForTheCanvasAreWholePixels) {
    PlacedZone zone(DropZone::Create(page->Engine(), 0.1, 0.2, 0.3, 0.4, page->Id()));
    zone.SetLeft(10.9);
    zone.SetTop(20.9);
    zone.SetWidth(99.99);
    zone.SetHeight(50.5);
    EXPECT_EQ(zone.GetPosition().X, 10);
    EXPECT_EQ(zone.GetPosition().Y, 20);
    EXPECT_EQ(zone.GetSize().X, 99);
    EXPECT_EQ(zone.GetSize().Y, 50);
}

TEST_F(GeometryTest, EveryEditorRequestMakesANewEditorForTheZone) {
    const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5});
    EXPECT_EQ(zone->GetUiControls(), nullptr);
    std::vector<ICanvasItem*> madeFor;
    CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone,
                                 [&](const std::shared_ptr<ICanvasItem>& item) {
                                     madeFor.push_back(item.get());
                                     return std::shared_ptr<ICanvasItemControl>();
                                 });
    zone->GetUiControls();
    zone->GetUiControls();
    CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone, nullptr);
    EXPECT_EQ(madeFor, (std::vector<ICanvasItem*>{zone.get(), zone.get()}));
}

TEST_F(GeometryTest, PreparingTheDescriptorLaysTheZoneOut) {
    const auto zone = ZoneOn({0, 0, 1000, 500}, {0.1, 0.2, 0.5, 0.5});
    zone->AddImage(MakeImage(1500, 1000), {});
    placed->Follow(*canvas);
    ASSERT_TRUE(placed->LayoutInvalid());
    placed->PrepareDescriptor(*canvas);
    EXPECT_FALSE(placed->LayoutInvalid());
    EXPECT_GT(placed->ImageFrames()[0]->Width(), 1);
}

} // namespace
