// The loupe over the album design canvas: its sizes, its refusal of pages without a size, where
// its display goes while it is dragged, and the background rendering it shows: waiting, full
// resolution or not, unavailable when the render fails, dropped when the loupe closes first.
#include "album/designer/LoupeControl.h"
#include "album/designer/LoupeDisplay.h"
#include "model/page/PageWrite.h"
#include "model/project/PatternImage.h"

#include "AlbumDesignerFixture.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/types/FException.h"
#include "imaging/helpers/LargePictureObject.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "ui/controls/FlatUISpinner.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace designerfixtures;
using namespace std::chrono_literals;

// A photograph whose every picture request fails, as a damaged file would.
class UnreadableImage : public Image {
public:
    UnreadableImage() : Image(PersistenceManager::Instance(), Guid()) { SetOriginalSize(300, 200); }
    std::shared_ptr<platform::Picture> Picture(int, int) const override { throw FException("unreadable"); }
    std::shared_ptr<platform::Picture> ProxyPicture() const override { throw FException("unreadable"); }
    std::shared_ptr<::Texture> Texture(int, int) const override { throw FException("unreadable"); }
};

class LoupeTest : public AlbumDesignerTest {
protected:
    // A spread of 24 x 12 inches at 100 pixels per inch (2400 x 1200) on the 1200 x 600 canvas.
    LoupeTest() {
        album = OpenAlbum(Size(24, 12, 100));
        AddSpread(*album);
        ShowOnCanvas(album->Pages[0]);
        canvas->SetLoupeMaker(
            [](const std::shared_ptr<OrvixCanvas>& on) { return LoupeControl::Create(on); });
    }

    std::shared_ptr<LoupeControl> Toggle() {
        canvas->ToggleLoupe();
        return std::dynamic_pointer_cast<LoupeControl>(canvas->Loupe());
    }
    static bool WaitForRendering(const LoupeDisplay& display) {
        return platform::RunEventsUntil([&] { return display.RenderingDelivered(); }, 20s);
    }
    // The calls of that name the display made itself (its own clip of the context), painted where
    // it lies on the canvas.
    static std::vector<testsupport::DrawCall> DisplayCalls(LoupeDisplay& display, const std::string& name) {
        testsupport::RecordingGraphicsContext g;
        g.width = g.height = 4000;
        const Math::AABB all(0, 0, 4000, 4000);
        const platform::Point origin{display.Loupe()->Left(), display.Loupe()->Top()};
        display.Paint(PaintEvent{g, std::span<const Math::AABB>(&all, 1), 0, origin, {0, 0}});
        return g.clips.empty() ? std::vector<testsupport::DrawCall>{} : g.clips.front()->CallsNamed(name);
    }
    static std::vector<std::string> Texts(LoupeDisplay& display) {
        std::vector<std::string> texts;
        for (const auto& call : DisplayCalls(display, "DrawString"))
            texts.push_back(call.text);
        return texts;
    }
};

} // namespace

TEST(LoupeSides, FollowTheCanvasAndThePage) {
    const struct {
        int cw, ch, pw, ph;
        LoupeDisplay::Sides expected;
    } cases[] = {
        {1200, 600, 7200, 3600, {300, 50}},   // a quarter of 600 doubled; magnified six times
        {2000, 1800, 8000, 4000, {450, 112}}, // a quarter of 1800 is large enough already
        {2000, 1000, 8000, 4000, {400, 100}}, // 250 doubled to 500, held at 400
        {1200, 600, 400, 200, {200, 600}},    // a loupe larger than the canvas
        {0, 600, 400, 200, {0, 0}},           // no size, no loupe
        {1200, 600, 0, 200, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoupeDisplay::SidesFor(c.cw, c.ch, c.pw, c.ph), c.expected) << c.cw << "x" << c.ch;
}

TEST_F(LoupeTest, ANewLoupeLiesAtTheCornerWithItsDisplayTouchingIt) {
    const auto loupe = Toggle();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(loupe->Parent(), canvas);
    EXPECT_EQ(loupe->Bounds(), (platform::Rect{0, 0, 150, 150}));
    const auto& display = loupe->Display();
    EXPECT_EQ(display->Parent(), loupe);
    EXPECT_EQ(display->Bounds(), (platform::Rect{150, 150, 300, 300}));
    EXPECT_EQ(Texts(*display), (std::vector<std::string>{LoupeDisplay::kRenderingPreview}));
    EXPECT_TRUE(display->Spinner()->Visible());

    EXPECT_EQ(Toggle(), nullptr) << "toggled off";
    EXPECT_NE(Toggle(), loupe) << "a new loupe each time it is switched on";
}

TEST_F(LoupeTest, PagesWithoutASizeGetNoLoupe) {
    canvas->SetPage(nullptr);
    EXPECT_EQ(Toggle(), nullptr);
    const auto unsized = OpenAlbum(Size(0, 0, 300));
    AddSpread(*unsized);
    canvas->SetPage(unsized->Pages[0]);
    ASSERT_EQ(unsized->Pages[0]->GetWidth(), 0);
    EXPECT_EQ(Toggle(), nullptr);
}

TEST_F(LoupeTest, DraggingStopsAtTheCanvasEdgesAndTheDisplayFacesTheCentre) {
    const auto loupe = Toggle();
    ASSERT_TRUE(loupe->MouseDown({{10, 10}}));
    loupe->MouseDrag({{5000, -300}});
    EXPECT_EQ(loupe->Left(), 1050);
    EXPECT_EQ(loupe->Top(), 0);
    loupe->MouseUp({{10, 10}});

    const struct {
        platform::Point at;
        platform::Point display; // relative to the loupe
    } cases[] = {
        {{525, 0}, {-75, 150}},      // straight above the centre: below it, centred
        {{0, 225}, {150, -75}},      // straight left of the centre: to its right
        {{1050, 450}, {-300, -171}}, // bottom right: to its left, towards the centre
        {{1050, 0}, {-300, 21}},     {{20, 40}, {150, 7}},
        {{525, 225}, {150, 75}}, // on the centre: bottom right, pulled up onto the canvas
    };
    for (const auto& c : cases) {
        loupe->SetLeft(c.at.X);
        loupe->SetTop(c.at.Y);
        loupe->RepositionDisplay();
        EXPECT_EQ((platform::Point{loupe->Display()->Left(), loupe->Display()->Top()}), c.display)
            << c.at.X << "," << c.at.Y;
    }
}

TEST_F(LoupeTest, TheRenderingShowsThePageUnderTheLoupeAtFullSize) {
    // A pattern of the project whose every pixel differs from its neighbours, over the whole page.
    auto tile = platform::Picture::Create(128, 128, 32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            tile->SetPixel(x, y, platform::RGB(x * 2, y * 2, 0));
    const auto pattern = std::make_shared<PatternImage>(tile, nullptr, Guid());
    ProjectManager::Instance().ImageRecords().AddImage(pattern);
    AddZone(*album->Pages[0], {pattern})->SetBackgroundDZ(true, {});

    const auto loupe = Toggle();
    const auto display = loupe->Display();
    ASSERT_TRUE(WaitForRendering(*display));
    ASSERT_NE(display->Rendering(), nullptr);
    EXPECT_EQ(display->Rendering()->Width(), 2400);
    EXPECT_EQ(display->Rendering()->Height(), 1200);
    EXPECT_TRUE(display->FullResolution()) << "patterns are never missing files";
    EXPECT_TRUE(Texts(*display).empty());
    EXPECT_FALSE(display->Spinner()->Visible());

    loupe->SetLeft(600);
    loupe->SetTop(300);
    auto shown = platform::Picture::Create(300, 300, 32);
    HostGraphicsContext g(shown->Graphics());
    const Math::AABB all(0, 0, 300, 300);
    display->Paint(
        PaintEvent{g, std::span<const Math::AABB>(&all, 1), 0, {-display->Left(), -display->Top()}, {0, 0}});
    const auto page = display->Rendering()->GetHostPicture();
    ASSERT_NE(page->Pixel(1205, 605), page->Pixel(1237, 681)) << "the page shows the pattern";
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{37, 81}, std::pair{290, 150}})
        EXPECT_EQ(shown->Pixel(x, y), page->Pixel(1200 + x, 600 + y))
            << "page pixels from twice the loupe's place, unscaled: " << x << "," << y;
}

TEST_F(LoupeTest, AMissingFileGivesTheWorkingCopiesRenderingWithABand) {
    AddZone(*album->Pages[0], {Landscape()}, 0, 0, 0.5, 0.5);
    const auto display = Toggle()->Display();
    ASSERT_TRUE(WaitForRendering(*display));
    EXPECT_NE(display->Rendering(), nullptr);
    EXPECT_FALSE(display->FullResolution());
    EXPECT_EQ(Texts(*display), (std::vector<std::string>{LoupeDisplay::kLowResolution}));
}

TEST_F(LoupeTest, AFailedRenderSaysThePreviewIsUnavailable) {
    auto unreadable = std::make_shared<UnreadableImage>();
    ProjectManager::Instance().ImageRecords().AddImage(unreadable);
    AddZone(*album->Pages[0], {unreadable}, 0, 0, 0.5, 0.5);
    const auto display = Toggle()->Display();
    ASSERT_TRUE(WaitForRendering(*display));
    EXPECT_EQ(display->Rendering(), nullptr);
    EXPECT_EQ(Texts(*display), (std::vector<std::string>{LoupeDisplay::kPreviewUnavailable}));
    EXPECT_FALSE(display->Spinner()->Visible());
}

TEST_F(LoupeTest, ARenderingThatArrivesAfterTheLoupeClosedIsDropped) {
    const auto display = Toggle()->Display();
    canvas->DeselectAll();
    EXPECT_EQ(canvas->Loupe(), nullptr);
    platform::RunEventsFor(1500ms);
    EXPECT_FALSE(display->RenderingDelivered());
    EXPECT_EQ(display->Rendering(), nullptr);
}
