// Frames painting themselves on a wall: the front of their page rendered once per pixel size, a
// soft shadow beside it, the product's size label, and a veil when selected.
#include "../GalleryFixture.h"

#include "imaging/helpers/LargePictureObject.h"
#include "model/page/DamagedBadge.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RecordingGraphicsContext.h"

namespace {

using namespace galleryfixtures;

class FrameDrawingTest : public GalleryTest {
protected:
    // A frame whose page is plain white, hung with its corner at (3, 4) inches.
    std::shared_ptr<FrameData> FrameOf(double width, double height) {
        return Hang(wall, Size(width, height), 3, 4);
    }
    // Whether the cache's pixel is the page's white, untouched by a label.
    static bool White(const FrameData& frame, int x, int y) {
        return (frame.Cache()->GetHostPicture()->Pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    }

    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
    GD::Data::FrameDrawOptions plain{false, false, false, false};
    testsupport::RecordingGraphicsContext g;
};

TEST(FrameSizeLabels, FrontSizesInWholeOrFractionalUnits) {
    struct Case {
        double width, height;
        const char* units;
        const char* label;
    };
    const Case cases[] = {
        {16, 20, "Inches", "16x20"},         {16.5, 20, "Inches", "16.50x20.00"},
        {300, 400, "MM", "30x40"},           {305, 400, "Millimeters", "30.5x40.0"},
        {4800, 6000, "Pixels", "4800x6000"},
    };
    for (const auto& c : cases) {
        auto size = Size(c.width, c.height);
        size->SetUnits(c.units);
        EXPECT_EQ(FrameData::SizeLabel(*size), c.label) << c.label;
    }
    // The label names the front, bleed taken off.
    EXPECT_EQ(FrameData::SizeLabel(*Size(20, 24, "CANVAS", 0.75, 1.5)), "17x21");
}

TEST_F(FrameDrawingTest, TheFrontIsPaintedAtItsPlaceWithShadowAndVeil) {
    const auto frame = FrameOf(2, 1.5);
    const GD::Data::FrameDrawOptions shadows{true, false, false};
    frame->Draw(g, 10, true, shadows);
    ASSERT_NE(frame->Cache(), nullptr);
    EXPECT_EQ(frame->Cache()->Width(), 20);
    EXPECT_EQ(frame->Cache()->Height(), 15);
    ASSERT_EQ(g.draws.size(), 2u);
    // The shadow picture is 10 pixels larger and stands 6 pixels off up and left.
    EXPECT_EQ(std::vector({g.draws[0].destX, g.draws[0].destY, g.draws[0].destWidth, g.draws[0].destHeight}),
              std::vector({24, 34, 30, 25}));
    EXPECT_EQ(std::vector({g.draws[1].destX, g.draws[1].destY, g.draws[1].destWidth, g.draws[1].destHeight}),
              std::vector({30, 40, 20, 15}));
    const auto veils = g.CallsNamed("FillRect");
    ASSERT_EQ(veils.size(), 1u);
    EXPECT_EQ(veils[0].args, std::vector({30, 40, 20, 15}));
    EXPECT_EQ(veils[0].colour, FrameData::kSelectionVeil);

    // The shadow is darkest within a pixel of the front and fades outward.
    const auto shadow = frame->ShadowCache()->GetHostPicture();
    EXPECT_LT(platform::Transparency(shadow->Pixel(15, 12)), platform::Transparency(shadow->Pixel(2, 12)));

    // Switched off, the shadow is dropped at the next paint.
    g.draws.clear();
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    EXPECT_EQ(frame->ShadowCache(), nullptr);
    EXPECT_EQ(g.draws.size(), 1u);
}

TEST_F(FrameDrawingTest, TheRenderingIsMadeAgainOnlyWhenItsPixelSizeChanges) {
    const auto frame = FrameOf(2, 1.5);
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    const auto first = frame->Cache();
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    EXPECT_EQ(frame->Cache(), first);
    // 10.04 pixels per inch still makes a 20 x 15 rendering: it is kept.
    frame->DrawAtPos(g, 0, 0, 10.04, false, plain);
    EXPECT_EQ(frame->Cache(), first);
    frame->DrawAtPos(g, 0, 0, 11, false, plain);
    EXPECT_NE(frame->Cache(), first);
    EXPECT_EQ(frame->Cache()->Width(), 22);
    // Shadows switched on need a new rendering.
    const auto second = frame->Cache();
    frame->DrawAtPos(g, 0, 0, 11, false, GD::Data::FrameDrawOptions{true, false, false});
    EXPECT_NE(frame->Cache(), second);
    EXPECT_NE(frame->ShadowCache(), nullptr);
}

// A canvas showing a photograph damaged at import carries the film strip's mark where the
// photographer works on the wall, and never in a file.
TEST_F(FrameDrawingTest, ADamagedPhotographIsMarkedOnlyWhereThePhotographerLooks) {
    const auto frame = FrameOf(2, 1.5);
    auto photo = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "IMG_0042.JPG",
                                         "/photos/card1", std::nullopt);
    photo->SetOriginalSize(3000, 2000);
    Show(*frame->Content(), {photo});
    const auto marks = [&](const GD::Data::FrameDrawOptions& options) {
        testsupport::RecordingGraphicsContext recorded;
        frame->DrawAtPos(recorded, 3, 4, 10, false, options);
        const auto texts = recorded.CallsNamed("DrawString");
        return std::count_if(texts.begin(), texts.end(),
                             [](const auto& call) { return call.text == DamagedBadge::kMark; });
    };
    GD::Data::FrameDrawOptions onTheWall = plain;
    onTheWall.ShowDamage = true;
    EXPECT_EQ(marks(onTheWall), 0) << "a sound photograph";
    photo->SetDamage("Premature end of JPEG file");
    EXPECT_TRUE(frame->ShowsDamagedPhoto());
    EXPECT_EQ(marks(onTheWall), 1);
    EXPECT_EQ(marks(plain), 0) << "a file is drawn without it";
}

// A wall hangs a few canvas sizes many times: the canvases of one pixel size share one shadow,
// made once, whatever their photographs; another size has a shadow of its own; and a shadow that
// no frame shows any more is let go.
TEST_F(FrameDrawingTest, CanvasesOfOneSizeShareOneShadow) {
    const GD::Data::FrameDrawOptions shadows{true, false, false};
    const auto first = FrameOf(2, 1.5);
    const auto second = Hang(wall, Size(2, 1.5), 40, 4);
    const auto wider = FrameOf(3, 1.5);
    for (const auto& frame : {first, second, wider})
        frame->Draw(g, 10, false, shadows);
    ASSERT_NE(first->ShadowCache(), nullptr);
    EXPECT_EQ(second->ShadowCache(), first->ShadowCache()) << "a shadow was made again for the same size";
    ASSERT_NE(wider->ShadowCache(), nullptr);
    EXPECT_NE(wider->ShadowCache(), first->ShadowCache());
    EXPECT_EQ(wider->ShadowCache()->Width(), 30 + 10);
    // Each frame still paints its own texture of it, at its own place.
    EXPECT_NE(first->ShadowCacheTexture(), second->ShadowCacheTexture());

    // It is the shadow of that size: black, one pixel and the soft margin larger than the front on
    // every side, darkest on the front.
    const auto shadow = first->ShadowCache()->GetHostPicture();
    ASSERT_EQ(shadow->Width(), 30);
    ASSERT_EQ(shadow->Height(), 25);
    EXPECT_EQ(shadow->Pixel(15, 12) & 0xFFFFFFu, 0u);
    EXPECT_LT(platform::Transparency(shadow->Pixel(15, 12)), platform::Transparency(shadow->Pixel(2, 12)));

    // Let go once no frame shows it: a frame of that size drawn later makes it afresh.
    const std::weak_ptr<ImageHelper::LargePictureObject> gone = wider->ShadowCache();
    wider->DrawAtPos(g, 0, 0, 10, false, plain);
    EXPECT_TRUE(gone.expired());
}

TEST_F(FrameDrawingTest, HiddenOrUnmeasurableFramesPaintNothing) {
    const auto frame = FrameOf(2, 1.5);
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    const auto cache = frame->Cache();
    frame->Hide();
    frame->DrawAtPos(g, 0, 0, 20, true, plain);
    EXPECT_EQ(frame->Cache(), cache);
    EXPECT_EQ(g.draws.size(), 1u);
    EXPECT_TRUE(g.CallsNamed("FillRect").empty());

    // A frame without a size, or at a scale under a pixel, has nothing to show.
    frame->Show();
    const auto tiny = FrameOf(2, 1.5);
    tiny->DrawAtPos(g, 0, 0, 0.1, false, plain);
    const auto unsized = std::make_shared<FrameData>(PersistenceManager::Instance());
    unsized->DrawAtPos(g, 0, 0, 10, false, plain);
    EXPECT_EQ(g.draws.size(), 1u);
    EXPECT_EQ(tiny->Cache(), nullptr);
}

TEST_F(FrameDrawingTest, TheSizeLabelSitsAtTheBottomOrTopCentreWhenItFits) {
    const auto frame = FrameOf(20, 16);
    frame->DrawAtPos(g, 0, 0, 5, false, GD::Data::FrameDrawOptions{false, true, false});
    ASSERT_EQ(frame->Cache()->Width(), 100);
    EXPECT_FALSE(White(*frame, 50, 76));
    EXPECT_TRUE(White(*frame, 50, 3));

    frame->OnViewSizesToggled(nullptr);
    frame->DrawAtPos(g, 0, 0, 5, false, GD::Data::FrameDrawOptions{false, true, true});
    EXPECT_FALSE(White(*frame, 50, 3));
    EXPECT_TRUE(White(*frame, 50, 76));

    // A label that does not fit even at 5 points is left out.
    const auto narrow = FrameOf(1.5, 1.25);
    narrow->DrawAtPos(g, 0, 0, 10, false, GD::Data::FrameDrawOptions{false, true, false});
    for (int y = 0; y < narrow->Cache()->Height(); ++y)
        for (int x = 0; x < narrow->Cache()->Width(); ++x)
            ASSERT_TRUE(White(*narrow, x, y)) << x << "," << y;
}

} // namespace

// A canvas's photograph many times the size it has on the wall (its proxy, once another view
// loaded it) is shrunk by area: its thin lines come through as an even tint, none lost, none
// drawn solid.
TEST_F(FrameDrawingTest, APhotographManyTimesTheCanvasSizeKeepsItsThinLines) {
    const auto frame = FrameOf(8, 6);
    auto photo = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "lines.jpg", "/nowhere",
                                         std::nullopt);
    photo->SetOriginalWidth(2000);
    photo->SetOriginalHeight(1500);
    auto proxy = platform::Picture::Create(2000, 1500, 32);
    const auto pen = proxy->Graphics();
    pen->SetForeColor(0x00FFFFFF);
    pen->FillRect(0, 0, 2000, 1500);
    pen->SetForeColor(0x00000000);
    for (int y = 0; y < 1500; y += 16)
        pen->FillRect(0, y, 2000, 1);
    photo->SetProxyPicture(proxy);
    Show(*frame->Content(), {photo});

    frame->Prepare(10, plain);
    const auto front = frame->Cache()->GetHostPicture();
    ASSERT_EQ(front->Height(), 60);
    // Each row of the front covers 25 rows of the photograph, one or two of them a line.
    for (int y = 1; y < front->Height() - 1; ++y) {
        const int level = static_cast<int>(front->Pixel(front->Width() / 2, y) & 0xFFu);
        EXPECT_GE(level, 215) << "row " << y;
        EXPECT_LE(level, 248) << "row " << y;
    }
}
