// Where a look's parts lie: the scale factor, the colour bar's outer rectangle and area, the
// extension strip, the alignment of an item at an anchored corner, the anchor a dragged
// rectangle is given back (with its 10-pixel dead band about the centre lines), the corner used
// in a strip, and which item a press finds.
#include "BranderFixture.h"

#include "looks/canvas/BranderLookTool.h"
#include "looks/controls/BranderColorBarControl.h"
#include "looks/controls/BranderLogoControl.h"
#include "looks/controls/BranderTextControl.h"
#include "looks/drawing/LookGeometry.h"
#include "persistence/engine/PersistenceManager.h"

namespace {

using namespace branderfixtures;
using L = BranderLook;

class LookGeometryTest : public BranderTest {
protected:
    // A canvas of that size whose image lies at `work`.
    std::shared_ptr<BranderCanvas> Canvas(int width, int height, platform::Rect work) {
        auto canvas = std::make_shared<BranderCanvas>();
        canvas->SetWidth(width);
        canvas->SetHeight(height);
        canvas->SetWorkArea(work);
        return canvas;
    }
    BranderLook look{PersistenceManager::Instance()};
};

TEST_F(LookGeometryTest, TheScaleIsTwoThirdsOfTheImagesLongerSideOnTheBranderCanvas) {
    EXPECT_EQ(LookGeometry::ScaleFactor(*Canvas(900, 600, {0, 0, 900, 600})), 600);
    EXPECT_EQ(LookGeometry::ScaleFactor(*Canvas(1000, 500, {0, 0, 1000, 500})), 666);
    LookCanvas plain(LookHost::LookScaling::Page);
    plain.SetWidth(800);
    plain.SetHeight(600);
    plain.SetWorkArea({0, 0, 700, 500});
    EXPECT_EQ(LookGeometry::ScaleFactor(plain), 500) << "any other canvas: the shorter side";
    plain.SetDynamicHeightMode(true);
    EXPECT_EQ(LookGeometry::ScaleFactor(plain), 800) << "the collage's canvas: its width";

    // At export the page's own size counts: a 4001 x 3000 photograph gives an 8002 x 6000 page.
    const auto canvas = Canvas(400, 300, {0, 0, 400, 300});
    const auto page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                                    Photo("DSC_0001.JPG", 4001, 3000));
    canvas->SetPage(page);
    EXPECT_EQ(LookGeometry::ScaleFactorAtExport(*canvas), 5334);
}

TEST_F(LookGeometryTest, TheBarSpansTheImageLessSpacingAndKeylineAndHangsFromItsCorner) {
    const auto canvas = Canvas(800, 500, {100, 50, 600, 400});
    look.Spacing = 0.02;
    look.KeylineThickness = 0.005;
    EXPECT_EQ(LookGeometry::ColorBarOuterRect(look, *canvas), (platform::Rect{108, 58, 584, 384}));
    look.BarY = 0.05;
    look.BarSize = 0.1;
    look.BarCorner = L::BottomLeft;
    EXPECT_EQ(LookGeometry::ColorBarArea(look, *canvas), (platform::Rect{108, 382, 584, 40}));
    look.BarCorner = L::TopRight;
    EXPECT_EQ(LookGeometry::ColorBarArea(look, *canvas), (platform::Rect{108, 78, 584, 40}));

    // The bar anchored back from where it was dragged: to the nearer of top and bottom.
    const auto outer = LookGeometry::ColorBarOuterRect(look, *canvas);
    const auto above = LookGeometry::FindAnchorForColorBar(look, *canvas, {108, 100, 584, 40});
    EXPECT_EQ(above.Corner, L::TopLeft);
    EXPECT_EQ(above.Offset.Y, 100 - outer.Top);
    const int centred = outer.Top + outer.Height / 2 - 20;
    const auto atCentre = LookGeometry::FindAnchorForColorBar(look, *canvas, {108, centred, 584, 40});
    EXPECT_EQ(atCentre.Corner, L::BottomLeft) << "a centred bar is pinned to the bottom";
    EXPECT_EQ(atCentre.Offset.Y, outer.Bottom() - (centred + 40));
}

TEST_F(LookGeometryTest, TheExtensionAreaIsThePartOfTheCanvasOutsideTheImage) {
    struct Case {
        platform::Rect work;
        platform::Rect strip;
        const char* what;
    };
    for (const auto& c : {Case{{0, 0, 600, 400}, {0, 0, 600, 400}, "no strip: the whole canvas"},
                          Case{{100, 0, 500, 400}, {0, 0, 100, 400}, "left"},
                          Case{{0, 0, 500, 400}, {500, 0, 100, 400}, "right"},
                          Case{{0, 80, 600, 320}, {0, 0, 600, 80}, "above"},
                          Case{{0, 0, 600, 320}, {0, 320, 600, 80}, "below"},
                          Case{{50, 80, 500, 320}, {0, 0, 50, 400}, "both ways: the left margin"}})
        EXPECT_EQ(LookGeometry::ExtensionArea(*Canvas(600, 400, c.work)), c.strip) << c.what;
}

TEST_F(LookGeometryTest, AlignedRectanglesShrinkToTheCanvasAndKeepInsideItsFarEdges) {
    const auto canvas = Canvas(1000, 800, {0, 0, 1000, 800});
    const platform::Rect whole{0, 0, 1000, 800};
    EXPECT_EQ(LookGeometry::AlignRectToArea({20, 10, 2000, 1000}, whole, L::TopLeft, *canvas),
              (platform::Rect{0, 10, 1000, 500}));
    EXPECT_EQ(LookGeometry::AlignRectToArea({30, 40, 100, 50}, {100, 100, 400, 300}, L::BottomRight, *canvas),
              (platform::Rect{370, 310, 100, 50}));
    EXPECT_EQ(
        LookGeometry::AlignRectToArea({900, 900, 100, 50}, {100, 100, 400, 300}, L::BottomRight, *canvas),
        (platform::Rect{0, 0, 100, 50}))
        << "offsets past the area stop at 0";
    EXPECT_EQ(LookGeometry::AlignRectToArea({77, 99, 100, 50}, {100, 100, 400, 300}, L::Center, *canvas),
              (platform::Rect{250, 225, 100, 50}))
        << "a centred corner ignores the offsets";
    EXPECT_EQ(LookGeometry::AlignRectToArea({950, 10, 100, 50}, whole, L::TopLeft, *canvas).Left, 900)
        << "kept inside the right edge";
}

TEST_F(LookGeometryTest, AnchorsCountACentreWithinTenPixelsOfACentreLineAsCentred) {
    const auto canvas = Canvas(600, 400, {0, 0, 600, 400});
    LookGeometry::CalculateAreas(look, *canvas);
    struct Case {
        platform::Rect rect;
        std::int32_t corner;
        platform::Point offset;
        const char* what;
    };
    // The image's centre is (300, 200).
    for (const auto& c : {
             Case{{280, 190, 20, 20}, L::Center, {0, 0}, "exactly 10 pixels left: centred"},
             Case{{279, 190, 21, 20}, L::MiddleLeft, {279, 0}, "10.5 pixels left: left"},
             Case{{300, 190, 20, 20}, L::Center, {0, 0}, "exactly 10 pixels right: centred"},
             Case{{301, 190, 20, 20}, L::MiddleRight, {279, 0}, "11 pixels right: right"},
             Case{{500, 20, 40, 30}, L::TopRight, {60, 20}, "upper right"},
             Case{{20, 300, 40, 30}, L::BottomLeft, {20, 70}, "lower left"},
             Case{{280, 350, 40, 30}, L::BottomCenter, {0, 20}, "bottom middle"},
         }) {
        const auto anchor = LookGeometry::FindAnchorForRect(look, *canvas, c.rect);
        EXPECT_EQ(anchor.Type, L::WorkArea) << c.what;
        EXPECT_EQ(anchor.Corner, c.corner) << c.what;
        EXPECT_EQ(anchor.Offset, c.offset) << c.what;
    }
}

TEST_F(LookGeometryTest, ARectangleLeavingTheImageAnchorsToTheSquareCanvasOrTheStrip) {
    const auto canvas = Canvas(600, 500, {0, 0, 600, 400});
    look.ExtensionSide = L::Bottom;
    LookGeometry::CalculateAreas(look, *canvas);
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {10, 10, 40, 391}).Type, L::ExtensionStrip)
        << "one pixel beyond the image";
    look.SquareCanvas = true;
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {10, 10, 40, 391}).Type, L::WholeCanvas);
    look.SquareCanvas = false;

    // Centred in the bottom strip, 12 pixels above its bottom.
    const auto anchor = LookGeometry::FindAnchorForRect(look, *canvas, {290, 468, 20, 20});
    EXPECT_EQ(anchor.Type, L::ExtensionStrip);
    EXPECT_EQ(anchor.Corner, L::Center);
    EXPECT_EQ(anchor.Offset, (platform::Point{12, 12}));
    EXPECT_EQ(LookGeometry::ValidateCorner(look, L::Center, L::ExtensionStrip), L::BottomCenter);

    look.ExtensionSide = L::Left;
    EXPECT_EQ(LookGeometry::ValidateCorner(look, L::MiddleRight, L::ExtensionStrip), L::MiddleRight);
    EXPECT_EQ(LookGeometry::ValidateCorner(look, L::TopRight, L::ExtensionStrip), L::TopLeft);
    EXPECT_EQ(LookGeometry::ValidateCorner(look, L::TopRight, L::WorkArea), L::TopRight);
    look.ExtensionSide = 7;
    EXPECT_EQ(LookGeometry::ValidateCorner(look, L::Center, L::ExtensionStrip), L::Center);
}

TEST_F(LookGeometryTest, AnItemOverAVisibleBarAnchorsToTheBar) {
    const auto canvas = Canvas(600, 400, {0, 0, 600, 400});
    look.ShowBar = true;
    look.BarColor = Color(0x00FFFFFF);
    LookGeometry::CalculateAreas(look, *canvas);
    const auto bar = *look.BarArea;
    // A 20-pixel-high rectangle whose centre lies on the bar's top edge, then on its bottom edge.
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {20, bar.Top - 10, 40, 20}).Type, L::ColorBar);
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {20, bar.Bottom() - 10, 40, 20}).Type,
              L::WorkArea);
    look.SetBarColorAlpha(255);
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {20, bar.Top - 10, 40, 20}).Type, L::WorkArea)
        << "a wholly transparent bar is not there";
    look.SetBarColorAlpha(0);
    look.ShowBar = false;
    EXPECT_EQ(LookGeometry::FindAnchorForRect(look, *canvas, {20, bar.Top - 10, 40, 20}).Type, L::WorkArea);
}

TEST_F(LookGeometryTest, APressFindsTheFrontMostItemAndNotItsRightOrBottomEdge) {
    auto shared = std::make_shared<BranderLook>(PersistenceManager::Instance());
    for (int i = 0; i < 2; ++i) {
        auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
        text->SetTextArea(platform::Rect{100 + 20 * i, 100, 100, 40});
        shared->Texts.push_back(text);
    }
    shared->ShowLogo = true;
    shared->LogoArea = platform::Rect{300, 300, 50, 50};
    shared->ShowBar = true;
    shared->BarArea = platform::Rect{0, 320, 600, 40};

    const auto onBoth =
        std::dynamic_pointer_cast<BranderTextControl>(BranderLookTool::GetControlAtXY(shared, 150, 120));
    ASSERT_TRUE(onBoth);
    EXPECT_EQ(onBoth->HandledText(), shared->Texts[1]) << "the later text lies on top";
    EXPECT_FALSE(BranderLookTool::GetControlAtXY(shared, 220, 120)) << "right edge";
    EXPECT_FALSE(BranderLookTool::GetControlAtXY(shared, 150, 140)) << "bottom edge";
    EXPECT_TRUE(
        std::dynamic_pointer_cast<BranderLogoControl>(BranderLookTool::GetControlAtXY(shared, 310, 330)));
    shared->ShowLogo = false;
    EXPECT_TRUE(
        std::dynamic_pointer_cast<BranderColorBarControl>(BranderLookTool::GetControlAtXY(shared, 310, 330)));
    shared->ShowBar = false;
    EXPECT_FALSE(BranderLookTool::GetControlAtXY(shared, 310, 330));
}

} // namespace
