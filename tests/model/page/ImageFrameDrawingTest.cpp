#include "PageFixtures.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "model/page/FrameEffects.h"
#include "model/page/PageWrite.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pagefixtures;
using GlobalDefs::EnumRecolorType;
using testsupport::RecordingGraphicsContext;

namespace {

class ImageFrameDrawingTest : public ModelTest {
protected:
    // A 40 x 20 source whose left half is red and right half blue, in a 40 x 20 frame.
    std::shared_ptr<PlacedFrame> TwoColourFrame() {
        auto source = platform::Picture::Create(40, 20, 32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                source->SetPixel(x, y, x < 20 ? 0x00C83214u : 0x001E3CB4u);
        return scene.AddFrame(MakeImage(4000, 2000, source), 40, 20);
    }

    PageScene scene{3000, 2000, 600, 400};
    Math::AABB whole{0, 0, 40, 20};
};

TEST_F(ImageFrameDrawingTest, CacheGoesThroughRecolourContrastMirrorThenOpacity) {
    const auto frame = TwoColourFrame();
    frame->Frame()->SetRecolorType(EnumRecolorType::Sepia10, {});
    frame->Frame()->SetContrast(40, {});
    frame->Frame()->SetFlipHorizontally(true, {});
    frame->Frame()->SetOpacity(0.5, {});
    RecordingGraphicsContext g;
    frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::Grayscale1);
    const auto cache = frame->ImageCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->HasAlphaChannel());

    auto expected = platform::Picture::Create(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            expected->SetPixel(x, y, x < 20 ? 0x00C83214u : 0x001E3CB4u);
    FrameEffects::SepiaEffect(*expected, 10);
    FrameEffects::ContrastEffect(*expected, 40);
    FrameEffects::HorizontalFlipEffect(*expected);
    FrameEffects::SetOpacity(*expected, 127);
    for (int x : {2, 37})
        EXPECT_EQ(cache->Pixel(x, 10), expected->Pixel(x, 10)) << x;
    EXPECT_EQ(cache->Pixel(2, 10) >> 24, 128u) << "127 of 255 opaque";
    // Mirrored after the crop: the blue half is now on the left and has gone sepia.
    const auto left = cache->Pixel(2, 10);
    EXPECT_GT((left >> 16) & 0xFF, left & 0xFF);

    // Contrast before sepia would give another colour: the order matters and is kept.
    auto wrongOrder = platform::Picture::Create(1, 1);
    wrongOrder->SetPixel(0, 0, 0x001E3CB4u);
    FrameEffects::ContrastEffect(*wrongOrder, 40);
    FrameEffects::SepiaEffect(*wrongOrder, 10);
    EXPECT_NE(wrongOrder->Pixel(0, 0) & 0xFFFFFF, left & 0xFFFFFF);

    ASSERT_EQ(g.CallsNamed("DrawPicture").size(), 1u);
    EXPECT_EQ(g.CallsNamed("DrawPicture")[0].source, cache.get());
}

TEST_F(ImageFrameDrawingTest, FrameRecolourFollowsTheZoneUnlessItHasItsOwn) {
    struct Case {
        EnumRecolorType frame, zone;
        bool grey;
    };
    using R = EnumRecolorType;
    for (const auto& c : std::vector<Case>{{R::None, R::Grayscale2, true},
                                           {R::NoRecolor, R::Grayscale2, false},
                                           {R::Grayscale4, R::None, true},
                                           {R::None, R::None, false}}) {
        const auto frame = TwoColourFrame();
        frame->Frame()->SetRecolorType(c.frame, {});
        RecordingGraphicsContext g;
        frame->Draw(g, *scene.canvas, false, &whole, c.zone);
        const auto p = frame->ImageCache()->Pixel(2, 10);
        const bool grey = ((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF);
        EXPECT_EQ(grey, c.grey) << static_cast<int>(c.frame) << " in " << static_cast<int>(c.zone);
    }
}

TEST_F(ImageFrameDrawingTest, CacheIsReusedOnScreenAndDroppedAfterAnExport) {
    const auto frame = TwoColourFrame();
    RecordingGraphicsContext g;
    frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None);
    const auto cache = frame->ImageCache();
    frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None);
    EXPECT_EQ(frame->ImageCache(), cache);
    frame->Draw(g, *scene.canvas, true, &whole, EnumRecolorType::None);
    EXPECT_EQ(frame->ImageCache(), nullptr);
    EXPECT_EQ(g.CallsNamed("DrawPicture").size(), 3u);
    EXPECT_EQ(g.CallsNamed("DrawPicture")[2].source, cache.get())
        << "the existing cache is painted, then dropped";
}

// The screen painted the frame at the very size a file then draws it (a wall shown at its web
// picture's size, a collage at its export width) and the card was pulled since: the file's
// picture is drawn from the photograph, not from the screen's cache of its proxy, and the
// photograph that cannot be read is told to the export.
TEST_F(ImageFrameDrawingTest, APictureForAFileIsNeverDrawnFromTheScreensCache) {
    const auto frame = TwoColourFrame();
    RecordingGraphicsContext screen;
    frame->Draw(screen, *scene.canvas, false, &whole, EnumRecolorType::None);
    const auto cache = frame->ImageCache();
    ASSERT_NE(cache, nullptr);
    {
        const RenderSettings::FullResolutionScope fromFiles;
        RenderSettings::DeliveryScope delivery;
        RecordingGraphicsContext g;
        frame->Draw(g, *scene.canvas, true, &whole, EnumRecolorType::None);
        for (const auto& call : g.CallsNamed("DrawPicture"))
            EXPECT_NE(call.source, cache.get()) << "the screen's cache was delivered";
        EXPECT_EQ(delivery.Unreadable(), std::vector<std::string>{"/photos/IMG_0001.tif"});
    }
    frame->Draw(screen, *scene.canvas, false, &whole, EnumRecolorType::None);
    EXPECT_NE(frame->ImageCache(), nullptr) << "the screen makes its cache again";
}

TEST_F(ImageFrameDrawingTest, OpenGlPaintsThePlainFrameFromTheImageTexture) {
    const auto frame = TwoColourFrame();
    frame->Frame()->SetOpacity(0.5, {});
    frame->Frame()->SetFlipHorizontally(true, {});
    frame->SetImageCache(Filled(2, 2, 0));
    RecordingGraphicsContext gl;
    gl.canDrawPatterns = true;
    gl.SetTransparency(0.1);
    frame->Draw(gl, *scene.canvas, false, &whole, EnumRecolorType::None);
    EXPECT_EQ(frame->ImageCache(), nullptr);
    const auto draws = gl.CallsNamed("DrawTexture");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_DOUBLE_EQ(draws[0].transparency, 0.5);
    // Full-width crop of the 40 x 20 proxy, mirrored by a negative source width.
    EXPECT_EQ(draws[0].args, (std::vector<int>{0, 0, 40, 20, 40, 0, -40, 20}));
    EXPECT_DOUBLE_EQ(gl.Transparency(), 0.1);
}

TEST_F(ImageFrameDrawingTest, EmptyFrameShowsAPlaceholderOnScreenOnly) {
    const auto frame = scene.AddFrame(MakeImage(30, 20), 40, 20);
    frame->Frame()->SetImage(nullptr, {});
    frame->SetImageCache(Filled(2, 2, 0));
    RecordingGraphicsContext exported;
    frame->Draw(exported, *scene.canvas, true, &whole, EnumRecolorType::None);
    EXPECT_TRUE(exported.calls.empty());
    EXPECT_NE(frame->ImageCache(), nullptr);

    RecordingGraphicsContext g;
    const Math::AABB part(5.7, 2, 10.2, 8);
    frame->Draw(g, *scene.canvas, false, &part, EnumRecolorType::None);
    EXPECT_EQ(frame->ImageCache(), nullptr);
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[0].name, "FillRect");
    EXPECT_EQ(g.calls[0].colour, 0xC0808080u);
    EXPECT_EQ(g.calls[0].args, (std::vector<int>{5, 2, 10, 8}));
    EXPECT_EQ(g.calls[1].name, "DrawRect");
    EXPECT_EQ(g.calls[1].colour, 0x80808080u);
    EXPECT_EQ(g.calls[1].pen, 2);
}

TEST_F(ImageFrameDrawingTest, UnreadableFileNamesItselfAndLeavesTheFrameEmpty) {
    const auto frame = scene.AddFrame(MakeImage(3000, 2000, nullptr, "/nowhere/lost-photo.jpg"), 40, 20);
    ProjectManager::Instance().Export().SetUseFullResolutionImages(true);
    RecordingGraphicsContext g;
    EXPECT_NO_THROW(frame->Draw(g, *scene.canvas, true, &whole, EnumRecolorType::None));
    ProjectManager::Instance().Export().SetUseFullResolutionImages(false);
    EXPECT_EQ(frame->ImageCache(), nullptr);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(LinesContaining("/nowhere/lost-photo.jpg"), 1);
}

TEST_F(ImageFrameDrawingTest, FramesWithoutExtentDrawNothing) {
    struct Case {
        double w, h, tilt;
    };
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {40, 0, 0}, {0, 20, 0}, {0, 0, 5}}) {
        const auto frame = scene.AddFrame(MakeImage(3000, 2000), 40, 20);
        frame->SetWidth(c.w);
        frame->SetHeight(c.h);
        frame->Frame()->SetTilt(c.tilt, {});
        RecordingGraphicsContext g;
        EXPECT_NO_THROW(frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None))
            << c.w << "x" << c.h << " tilt " << c.tilt;
        EXPECT_TRUE(g.calls.empty()) << c.w << "x" << c.h << " tilt " << c.tilt << " drew "
                                     << (g.calls.empty() ? "" : g.calls.front().name);
        EXPECT_NO_THROW(frame->CommitCenterChanges(scene.canvas.get(), {}));
        EXPECT_FALSE(std::isnan(frame->Frame()->CenterX()));
    }
}

TEST_F(ImageFrameDrawingTest, FramesWithABrokenScaleNeitherThrowNorLoseTheirCentre) {
    for (const double scale : {std::nan(""), 0.0}) {
        const auto frame = scene.AddFrame(MakeImage(3000, 2000), 40, 20);
        frame->Frame()->SetScale(scale, {});
        RecordingGraphicsContext g;
        EXPECT_NO_THROW(frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None))
            << "scale " << scale;
        EXPECT_NO_THROW(frame->CommitCenterChanges(scene.canvas.get(), {}));
        EXPECT_FALSE(std::isnan(frame->Frame()->CenterX())) << "scale " << scale;
    }
}

TEST_F(ImageFrameDrawingTest, TiltedFrameRendersTheTurnedCrop) {
    const auto frame = scene.AddFrame(MakeImage(400, 200, Filled(400, 200, 0x00336699)), 40, 20);
    frame->Frame()->SetTilt(10, {});
    RecordingGraphicsContext g;
    frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None);
    ASSERT_NE(frame->ImageCache(), nullptr);
    EXPECT_EQ(frame->ImageCache()->Width(), 40);
    // The turned picture is cut to lie inside the turn: no transparent corner reaches the frame.
    EXPECT_EQ(frame->ImageCache()->Pixel(0, 0) & 0xFFFFFF, 0x336699u);
}

TEST_F(ImageFrameDrawingTest, SoftwareSurfaceShowsTheRenderedCrop) {
    const auto frame = TwoColourFrame();
    frame->Frame()->SetFlipHorizontally(true, {});
    auto surface = platform::Picture::Create(40, 20, 32);
    HostGraphicsContext g(surface->Graphics());
    frame->Draw(g, *scene.canvas, false, &whole, EnumRecolorType::None);
    EXPECT_EQ(surface->Pixel(2, 10) & 0xFFFFFF, 0x1E3CB4u) << "mirrored: blue on the left";
    EXPECT_EQ(surface->Pixel(37, 10) & 0xFFFFFF, 0xC83214u);
}

TEST_F(ImageFrameDrawingTest, ExportLaysTheSameCropAsTheScreenWithOrWithoutACache) {
    // A crop at the frame's size goes straight onto an exported page; scaled, translucent or
    // mirrored crops go through the cache. The page below is green, so a pixel left out shows.
    struct Case {
        int width;
        double scale;
        double opacity;
        bool flip;
    };
    for (const Case c : {Case{40, 1, 1, false}, Case{30, 1, 1, false}, Case{30, 1.5, 1, false},
                         Case{30, 1, 0.5, false}, Case{30, 1, 1, true}}) {
        auto source = platform::Picture::Create(40, 20, 32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                source->SetPixel(x, y, platform::RGB(x * 6, y * 12, 90));
        const auto frame = scene.AddFrame(MakeImage(4000, 2000, source), c.width, 20);
        frame->Frame()->SetScale(c.scale, {});
        frame->Frame()->SetOpacity(c.opacity, {});
        frame->Frame()->SetFlipHorizontally(c.flip, {});
        const auto render = [&](bool exportMode) {
            auto surface = platform::Picture::Create(40, 20, 32);
            surface->Graphics()->SetForeColor(0x00FF00);
            surface->Graphics()->FillRect(0, 0, 40, 20);
            HostGraphicsContext g(surface->Graphics());
            frame->Draw(g, *scene.canvas, exportMode, &whole, EnumRecolorType::None);
            return surface;
        };
        const auto exported = render(true);
        EXPECT_EQ(frame->ImageCache(), nullptr) << "an export keeps no cache";
        const auto shown = render(false);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(exported->Pixel(x, y), shown->Pixel(x, y))
                    << "width " << c.width << " scale " << c.scale << " opacity " << c.opacity << " flip "
                    << c.flip << " at " << x << "," << y;
        if (c.opacity == 1) {
            EXPECT_NE(exported->Pixel(c.width - 1, 19) & 0xFFFFFF, 0x00FF00u) << "the crop covers the frame";
        }
    }
}

TEST_F(ImageFrameDrawingTest, LargeCacheOverReusedMemoryHoldsOnlyThePhotograph) {
    // Big enough for reused memory, which held magenta; shrunk, cut to shape and at its size.
    for (const int sourceWidth : {900, 600}) {
        {
            auto garbage = platform::Picture::CreateUnfilled(600, 500);
            garbage->Graphics()->SetForeColor(0xFF00FF);
            garbage->Graphics()->FillRect(0, 0, 600, 500);
        }
        const auto frame =
            scene.AddFrame(MakeImage(4000, 2000, Filled(sourceWidth, 500, 0x00336699)), 600, 500);
        RecordingGraphicsContext g;
        const Math::AABB area(0, 0, 600, 500);
        frame->Draw(g, *scene.canvas, false, &area, EnumRecolorType::None);
        const auto cache = frame->ImageCache();
        ASSERT_NE(cache, nullptr);
        for (int y = 0; y < cache->Height(); ++y)
            for (int x = 0; x < cache->Width(); ++x)
                ASSERT_EQ(cache->Pixel(x, y) & 0xFFFFFF, 0x336699u) << sourceWidth << " at " << x << "," << y;
    }
}

} // namespace
