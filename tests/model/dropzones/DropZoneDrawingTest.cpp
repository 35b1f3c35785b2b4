#include "PageFixtures.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/types/InterfaceColors.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsHooks.h"
#include "support/RecordingGraphicsContext.h"
#include "support/RedToBlueMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace pagefixtures;
using testsupport::DrawCall;
using testsupport::RecordingGraphicsContext;

namespace {

// A canvas that can ask for captions in exports.
class DrawingCanvas : public FakeCanvas {
public:
    using FakeCanvas::FakeCanvas;
    bool ExportFileNames() const override { return exportFileNames; }

    bool exportFileNames = false;
};

// A drawing context of the canvas's size (1000 x 600), as the canvas draws into.
struct CanvasContext : RecordingGraphicsContext {
    CanvasContext() {
        width = 1000;
        height = 600;
    }
};

struct Caption {
    std::string text;
    double textSize;
};

class DropZoneDrawingTest : public ModelTest {
protected:
    DropZoneDrawingTest() {
        page->SetWidth(3000);
        page->SetHeight(1800);
        canvas->Show(page);
        page->AddChild(zone, {});
        // On a 1000 x 600 canvas the zone is (100, 120, 500, 240).
        placed->PlaceOn(*canvas);
        SettingsHooks::Register(
            [this](const std::string& key) { return key == "ViewFileNames" ? viewFileNames : ""; },
            [](const std::string&, const std::string&) {}, [] {});
        PlacedZone::SetCaptionPainter(
            [this](IGraphicsContext& g, const std::string& text, int, int, int, int) {
                captions.push_back({text, g.TextSize()});
            });
    }
    ~DropZoneDrawingTest() override {
        PlacedZone::SetCaptionPainter(nullptr);
        SettingsHooks::Register(nullptr, nullptr, nullptr);
    }

    // The zone made ready and drawn, as its canvas does.
    void DrawZone(IGraphicsContext& g, bool exportMode) {
        placed->PrepareToDraw(*canvas);
        placed->Draw(g, *canvas, exportMode, nullptr);
    }

    void AddImages(int count) {
        for (int i = 0; i < count; ++i)
            zone->AddImage(MakeImage(3000, 2000, nullptr, "/photos/IMG_" + std::to_string(i) + ".jpg"), {});
    }

    // The calls of one name drawn with one colour.
    static std::vector<DrawCall> Calls(const RecordingGraphicsContext& g, const std::string& name,
                                       platform::Colour colour) {
        std::vector<DrawCall> found;
        for (const auto& call : g.CallsNamed(name))
            if (call.colour == colour)
                found.push_back(call);
        return found;
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<DrawingCanvas> canvas = std::make_shared<DrawingCanvas>(1000, 600);
    std::shared_ptr<DropZone> zone =
        DropZone::Create(PersistenceManager::Instance(), 0.1, 0.2, 0.5, 0.4, Guid());
    // The canvas's placement of the zone.
    std::shared_ptr<PlacedZone> placed = std::make_shared<PlacedZone>(zone);
    std::string viewFileNames = "False";
    std::vector<Caption> captions;
};

TEST_F(DropZoneDrawingTest, EmptyZoneShowsAGreyOutlineOnScreenAndNothingInAnExport) {
    CanvasContext screen;
    DrawZone(screen, false);
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].name, "DrawRect");
    EXPECT_EQ(screen.calls[0].args, (std::vector<int>{100, 120, 500, 240}));
    EXPECT_EQ(screen.calls[0].colour, 0x00B0B0B0u);
    EXPECT_EQ(screen.calls[0].pen, 4);

    CanvasContext exported;
    DrawZone(exported, true);
    EXPECT_TRUE(exported.calls.empty());
}

TEST_F(DropZoneDrawingTest, ZoneWithoutAreaDrawsNothingAndKeepsItsLayoutPending) {
    AddImages(2);
    zone->SetWidthPercent(0, {});
    zone->LayoutChanged();
    CanvasContext g;
    DrawZone(g, false);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_TRUE(placed->LayoutInvalid());
}

TEST_F(DropZoneDrawingTest, EmptyZoneWithABackgroundFillsItAndOutlinesItLightlyOnScreen) {
    zone->SetBackgroundColor(Color(0x00336699), {});
    CanvasContext screen;
    DrawZone(screen, false);
    ASSERT_EQ(Calls(screen, "FillRect", 0x00336699).size(), 1u);
    EXPECT_EQ(Calls(screen, "FillRect", 0x00336699)[0].args, (std::vector<int>{100, 120, 500, 240}));
    EXPECT_EQ(Calls(screen, "DrawRect", 0x00F0F0F0).size(), 1u);
    EXPECT_TRUE(Calls(screen, "DrawRect", 0x00B0B0B0).empty());

    CanvasContext exported;
    DrawZone(exported, true);
    ASSERT_EQ(exported.calls.size(), 1u);
    EXPECT_EQ(exported.calls[0].name, "FillRect");
}

TEST_F(DropZoneDrawingTest, MadeReadyTheZoneIsLaidOutAndItsFramesDrawIntoClipsOfTheirOwn) {
    AddImages(3);
    ASSERT_TRUE(placed->LayoutInvalid());
    CanvasContext g;
    DrawZone(g, false);
    EXPECT_FALSE(placed->LayoutInvalid());
    const auto clips = g.CallsNamed("Clip");
    ASSERT_EQ(clips.size(), 3u);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& frame = *placed->ImageFrames()[i];
        EXPECT_EQ(clips[i].args,
                  (std::vector<int>{static_cast<int>(std::round(placed->Left() + frame.Left())),
                                    static_cast<int>(std::round(placed->Top() + frame.Top())),
                                    static_cast<int>(std::round(frame.Width())),
                                    static_cast<int>(std::round(frame.Height()))}));
    }
    EXPECT_TRUE(g.CallsNamed("DrawRect").empty()) << "a zone with frames has no outline";
}

TEST_F(DropZoneDrawingTest, AFrameReachingPastThePictureIsCutAtItsEdge) {
    AddImages(1);
    // The zone spans x 100 to 600 and y 120 to 360.
    CanvasContext g;
    g.width = 550;
    g.height = 300;
    DrawZone(g, true);
    const auto clips = g.CallsNamed("Clip");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_LE(clips[0].args[0] + clips[0].args[2], 550);
    EXPECT_LE(clips[0].args[1] + clips[0].args[3], 300);

    CanvasContext beside;
    beside.width = 90;
    DrawZone(beside, true);
    EXPECT_TRUE(beside.CallsNamed("Clip").empty()) << "a frame wholly past the edge is not drawn";
}

// Keyline pixels are the thickness times the canvas's short side (600 here).
TEST_F(DropZoneDrawingTest, KeylineWidthAndTransparencyFollowItsSizeInPixels) {
    AddImages(1);
    zone->SetKeylineColor(Color(0x00123456), {});
    struct Case {
        double pixels;
        int pen;
        platform::Colour colour;
    };
    const Case cases[] = {{0.5, 1, 0x7F123456}, {1.0, 1, 0x00123456}, {2.7, 2, 0x00123456}};
    for (const auto& c : cases) {
        zone->SetKeylineThickness(c.pixels / 600, {});
        CanvasContext g;
        DrawZone(g, false);
        ASSERT_EQ(g.clips.size(), 1u);
        const auto& clip = *g.clips[0];
        const auto rects = clip.CallsNamed("DrawRect");
        ASSERT_FALSE(rects.empty()) << c.pixels;
        EXPECT_EQ(rects.back().args, (std::vector<int>{0, 0, clip.width, clip.height})) << c.pixels;
        EXPECT_EQ(rects.back().pen, c.pen) << c.pixels;
        EXPECT_EQ(rects.back().colour, c.colour) << c.pixels;
    }

    zone->SetKeylineThickness(0, {});
    CanvasContext none;
    DrawZone(none, false);
    EXPECT_TRUE(none.clips[0]->CallsNamed("DrawRect").empty());
}

TEST_F(DropZoneDrawingTest, ShadowIsBuiltOnceAndMovedByItsOffset) {
    AddImages(1);
    zone->SetDropShadowAmount(1, {});
    zone->SetDropShadowBlur(0, {});
    zone->SetDropShadowColor(Color(0x00FF0000), {});
    zone->SetDropShadowDirection(std::numbers::pi / 2, {});
    zone->SetDropShadowDistance(0.02, {}); // 12 pixels
    CanvasContext g;
    DrawZone(g, false);
    const auto cache = placed->DropShadowCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Width(), 500);
    EXPECT_EQ(cache->Height(), 240);
    const auto pictures = g.CallsNamed("DrawPicture");
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0].source, cache.get());
    EXPECT_EQ(pictures[0].args, (std::vector<int>{100, 132, -1, -1, 0, 0, -1, -1})) << "straight below";
    EXPECT_EQ(g.calls[0].name, "DrawPicture") << "the shadow goes under the frames";

    // Hard edges: opaque shadow colour inside the frame, transparent outside.
    const auto& frame = *placed->ImageFrames()[0];
    const int inX = static_cast<int>(frame.Left()) + 1;
    const int inY = static_cast<int>(frame.Top()) + 1;
    EXPECT_EQ(cache->Pixel(inX, inY), 0x00FF0000u);
    ASSERT_GE(frame.Left(), 1) << "the frame leaves room at the zone's left";
    EXPECT_EQ(cache->Pixel(0, inY) >> 24, 255u);

    // Turning the shadow reuses the picture.
    zone->SetDropShadowDirection(0, {});
    CanvasContext turned;
    DrawZone(turned, false);
    EXPECT_EQ(placed->DropShadowCache(), cache);
    EXPECT_EQ(turned.CallsNamed("DrawPicture")[0].args, (std::vector<int>{112, 120, -1, -1, 0, 0, -1, -1}));

    // A blur widens the picture by its radius on every side and softens the edge.
    zone->SetDropShadowAmount(0.5, {});
    zone->SetDropShadowBlur(0.01, {}); // 6 pixels
    CanvasContext blurred;
    DrawZone(blurred, false);
    const auto soft = placed->DropShadowCache();
    ASSERT_NE(soft, cache);
    EXPECT_EQ(soft->Width(), 512);
    EXPECT_EQ(soft->Height(), 252);
    EXPECT_EQ(blurred.CallsNamed("DrawPicture")[0].args, (std::vector<int>{106, 114, -1, -1, 0, 0, -1, -1}));
    const int centreX = 6 + static_cast<int>(frame.Left() + frame.Width() / 2);
    const int centreY = 6 + static_cast<int>(frame.Top() + frame.Height() / 2);
    const auto opacity = 255 - (soft->Pixel(centreX, centreY) >> 24);
    EXPECT_NEAR(static_cast<double>(opacity), 128, 2) << "half the amount inside the frame";
    const auto edge = 255 - (soft->Pixel(6 + static_cast<int>(frame.Left()), centreY) >> 24);
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, opacity);
}

// A wide blur (three box passes) softens the frame's edges alike on every side: across each
// edge the opacity rises the same way, from nothing beyond the blur's reach to the full amount.
TEST_F(DropZoneDrawingTest, AWideShadowBlurSoftensEveryEdgeAlike) {
    AddImages(1);
    zone->SetDropShadowAmount(0.8, {});
    zone->SetDropShadowBlur(0.05, {}); // 30 pixels
    CanvasContext g;
    DrawZone(g, false);
    const auto shadow = placed->DropShadowCache();
    ASSERT_NE(shadow, nullptr);
    constexpr int kRadius = 30;
    const auto& frame = *placed->ImageFrames()[0];
    const int left = kRadius + static_cast<int>(frame.Left());
    const int top = kRadius + static_cast<int>(frame.Top());
    const int right = left + static_cast<int>(frame.Width());
    const int bottom = top + static_cast<int>(frame.Height());
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    ASSERT_GT(bottom - top, 2 * kRadius) << "the middle of the frame lies beyond the blur's reach";
    const auto alpha = [&](int x, int y) { return shadow->Pixel(x, y) >> 24; };
    const auto full = alpha(middleX, middleY);
    EXPECT_NEAR(static_cast<double>(255 - full), 0.8 * 255, 1);
    for (int d = 0; d < kRadius; ++d) {
        SCOPED_TRACE(d);
        const auto outside = alpha(left - 1 - d, middleY);
        EXPECT_EQ(alpha(right + d, middleY), outside) << "right against left";
        EXPECT_EQ(alpha(middleX, top - 1 - d), outside) << "top against left";
        EXPECT_EQ(alpha(middleX, bottom + d), outside) << "bottom against left";
        EXPECT_EQ(alpha(left + d, middleY), alpha(middleX, top + d)) << "inside the edges";
    }
    EXPECT_EQ(alpha(left - kRadius - 1, middleY), 255u) << "nothing beyond the reach";
    EXPECT_LT(alpha(left, middleY), alpha(left - kRadius / 2, middleY));
    EXPECT_GT(alpha(left + kRadius / 2, middleY), full);
}

TEST_F(DropZoneDrawingTest, TranslucentFramesAreCompositedFromAPictureOfTheirOwn) {
    AddImages(1);
    zone->SetOpacity(0.5, {});
    CanvasContext g;
    DrawZone(g, false);
    EXPECT_TRUE(g.CallsNamed("Clip").empty());
    const auto pictures = g.CallsNamed("DrawPicture");
    ASSERT_EQ(pictures.size(), 1u);
    const auto& frame = *placed->ImageFrames()[0];
    EXPECT_EQ(pictures[0].args, (std::vector<int>{static_cast<int>(std::round(placed->Left() + frame.Left())),
                                                  static_cast<int>(std::round(placed->Top() + frame.Top())),
                                                  -1, -1, 0, 0, -1, -1}));
}

// An export into another profile hands the zone a surface that maps colours: the shadow, made as a
// picture, and the keyline of a translucent frame, drawn on a picture of its own, come out in
// the mapped colour too; the shadow the screen keeps is left as it is.
TEST_F(DropZoneDrawingTest, ShadowAndTranslucentKeylineTakeTheSurfacesColourMapping) {
    AddImages(1);
    zone->SetOpacity(0.5, {});
    zone->SetKeylineColor(Color(0x00FF0000), {});
    zone->SetKeylineThickness(0.02, {}); // 12 pixels
    zone->SetDropShadowAmount(1, {});
    zone->SetDropShadowBlur(0, {});
    zone->SetDropShadowColor(Color(0x00FF0000), {});
    zone->SetDropShadowDirection(std::numbers::pi / 2, {});
    zone->SetDropShadowDistance(0.02, {}); // 12 pixels straight below
    CanvasContext screen;
    DrawZone(screen, false);
    const auto cache = placed->DropShadowCache();
    ASSERT_NE(cache, nullptr);

    auto picture = platform::Picture::Create(1000, 600, 32);
    HostGraphicsContext g(picture->Graphics());
    g.SetColourMapping(std::make_shared<testsupport::RedToBlueMapper>());
    DrawZone(g, true);
    EXPECT_EQ(placed->DropShadowCache(), cache);
    const auto& frame = *placed->ImageFrames()[0];
    const int left = static_cast<int>(std::round(placed->Left() + frame.Left()));
    const int top = static_cast<int>(std::round(placed->Top() + frame.Top()));
    const int bottom = top + static_cast<int>(std::round(frame.Height()));
    const int middleX = left + static_cast<int>(frame.Width() / 2);
    EXPECT_EQ(picture->Pixel(middleX, bottom + 6), 0x0000FFu)
        << std::hex << picture->Pixel(middleX, bottom + 6);
    const auto keyline = picture->Pixel(left + 3, top + static_cast<int>(frame.Height() / 2));
    EXPECT_GT(platform::Blue(keyline), platform::Red(keyline) + 60) << std::hex << keyline;
}

TEST_F(DropZoneDrawingTest, FileNameCaptionsFollowThePreferenceOnScreenAndTheCanvasInExports) {
    AddImages(2);
    struct Case {
        const char* preference;
        bool exportFileNames, exportMode;
        std::size_t captions;
        double size;
    };
    const Case cases[] = {{"True", false, false, 2, 12},
                          {"False", false, false, 0, 0},
                          {"True", false, true, 0, 0},
                          {"False", true, true, 2, 48}};
    for (const auto& c : cases) {
        viewFileNames = c.preference;
        canvas->exportFileNames = c.exportFileNames;
        captions.clear();
        CanvasContext g;
        DrawZone(g, c.exportMode);
        ASSERT_EQ(captions.size(), c.captions) << c.preference << c.exportMode;
        if (c.captions > 0) {
            EXPECT_EQ(captions[0].text, "IMG_0.jpg");
            EXPECT_EQ(captions[1].text, "IMG_1.jpg");
            EXPECT_EQ(captions[0].textSize, c.size);
        }
    }
}

TEST_F(DropZoneDrawingTest, DrawingChangesNothingOfTheZoneAndItsAreaCoversItsShadowAndFrames) {
    AddImages(2);
    placed->PrepareToDraw(*canvas);
    ASSERT_FALSE(placed->LayoutInvalid());
    EXPECT_EQ(placed->DrawnArea(canvas->View()), (platform::Rect{100, 120, 500, 240}))
        << "frames inside, no shadow";
    zone->LayoutChanged(); // a layout pending is made by the canvas before it paints, not here
    placed->Follow(*canvas);
    const auto places = [this] {
        std::vector<std::vector<double>> boxes;
        for (const auto& frame : placed->ImageFrames())
            boxes.push_back({frame->Left(), frame->Top(), frame->Width(), frame->Height()});
        return boxes;
    };
    const auto before = places();
    CanvasContext g;
    placed->Draw(g, *canvas, false, nullptr);
    placed->Draw(g, *canvas, true, nullptr);
    EXPECT_TRUE(placed->LayoutInvalid());
    EXPECT_EQ(places(), before);

    // A shadow 12 pixels below with a blur of 6 reaches past the zone's bottom and sides.
    zone->SetDropShadowAmount(0.5, {});
    zone->SetDropShadowBlur(0.01, {});
    zone->SetDropShadowDirection(std::numbers::pi / 2, {});
    zone->SetDropShadowDistance(0.02, {});
    EXPECT_EQ(placed->DrawnArea(canvas->View()), (platform::Rect{94, 120, 512, 258}));
}

TEST_F(DropZoneDrawingTest, InvalidateAndLockTellTheCanvasShowingThePage) {
    AddImages(3);
    zone->SetRowSizes({1, 1, 1}, {});
    zone->SetRowSizeLocked({false, true, false}, {});
    placed->PrepareToDraw(*canvas);
    placed->SetDropShadowCache(platform::Picture::Create(2, 2));
    page->SetThumbnail(std::make_shared<testsupport::SizedTexture>(4, 4));
    const int before = canvas->invalidations;

    zone->Lock({});
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_EQ(zone->RowSizeLocked(), (std::vector<bool>{true, true, true}));
    EXPECT_GT(canvas->invalidations, before);
    EXPECT_EQ(page->Thumbnail(), nullptr);
    // The canvas's placement lays the zone out again with the locked lines.
    placed->Follow(*canvas);
    EXPECT_TRUE(placed->LayoutInvalid());
    EXPECT_EQ(placed->DropShadowCache(), nullptr);
    EXPECT_EQ(placed->RowSizeLocked(), (std::vector<bool>{true, true, true}));

    zone->Unlock({});
    EXPECT_TRUE(zone->DynamicLineCount());
    EXPECT_EQ(zone->RowSizeLocked(), (std::vector<bool>{false, false, false}));
}

TEST_F(DropZoneDrawingTest, FramesAreHandedTheirPartOfTheRepaintAreaAndTheZonesRecolour) {
    // Two empty frames, whose placeholders fill what the zone hands them to draw.
    for (int i = 0; i < 2; ++i) {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetParentDZ(zone, {});
        zone->AppendFrame(frame, {});
    }
    placed->PrepareToDraw(*canvas);
    placed->ImageFrames()[0]->SetPositionAndSize(0, 0, 200, 100);
    placed->ImageFrames()[1]->SetPositionAndSize(250, 0, 200, 100);

    // Canvas pixels 150..350 across, 140..400 down; the zone starts at (100, 120).
    const Math::AABB area(150, 140, 200, 260);
    CanvasContext g;
    placed->Draw(g, *canvas, false, &area);
    ASSERT_EQ(g.clips.size(), 2u);
    EXPECT_EQ(g.clips[0]->CallsNamed("FillRect")[0].args, (std::vector<int>{50, 20, 150, 80}));
    EXPECT_EQ(g.clips[1]->CallsNamed("FillRect")[0].args, (std::vector<int>{0, 20, 0, 80}))
        << "only up to the area's right edge";

    CanvasContext whole;
    DrawZone(whole, false);
    EXPECT_EQ(whole.clips[1]->CallsNamed("FillRect")[0].args, (std::vector<int>{0, 0, 200, 100}));

    // A frame that follows the zone's colour filter is drawn with it.
    zone->SetImageFrames({}, {});
    zone->AddImage(MakeImage(3000, 2000, Filled(300, 200, 0x00C83214)), {});
    zone->SetRecolorType(GlobalDefs::EnumRecolorType::Grayscale2, {});
    CanvasContext grey;
    DrawZone(grey, false);
    const auto cache = placed->ImageFrames()[0]->ImageCache();
    ASSERT_NE(cache, nullptr);
    const auto p = cache->Pixel(cache->Width() / 2, cache->Height() / 2);
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
    EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
}

} // namespace
