// A canvas that shows a look: the look shown is the one set while it lives, else the page's own;
// the look's extension strip and square shape widen the canvas at the page's own size (and every
// scale starts from there); and a full-resolution render shows the look as the canvas itself
// draws it.
#include "BranderFixture.h"

#include "brander/model/BranderPage.h"
#include "core/drawing/RenderSettings.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Graphics.h"
#include "support/RectText.h"

#include <vector>

namespace {

using namespace branderfixtures;
using testsupport::RectText;

std::shared_ptr<BranderLook> LookWith(double amount, int side, bool square) {
    auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    look->ExtensionAmount = amount;
    look->ExtensionSide = side;
    look->SquareCanvas = square;
    return look;
}

// The canvas and its work area, as text.
std::vector<std::string> Placed(const OrvixCanvas& canvas) {
    return {RectText(platform::Rect{0, 0, canvas.Width(), canvas.Height()}), RectText(canvas.WorkArea())};
}

class LookCanvasTest : public BranderTest {
protected:
    // A look canvas showing a plain page of that size with the look, at the page's own size.
    std::shared_ptr<LookCanvas> Showing(int width, int height, const std::shared_ptr<BranderLook>& look) {
        page->SetWidth(width);
        page->SetHeight(height);
        page->SetLook(look);
        auto canvas = std::make_shared<LookCanvas>(LookHost::LookScaling::Page);
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        return canvas;
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
};

TEST_F(LookCanvasTest, TheLookShownIsTheOneSetWhileItLivesElseThePagesOwn) {
    auto canvas = std::make_shared<LookCanvas>(LookHost::LookScaling::Page);
    EXPECT_EQ(canvas->Look(), nullptr) << "no page";
    const auto own = std::make_shared<BranderLook>(PersistenceManager::Instance());
    page->SetLook(own);
    canvas->SetPage(page);
    EXPECT_EQ(canvas->Look(), own);
    auto shown = std::make_shared<BranderLook>(PersistenceManager::Instance());
    canvas->SetLook(shown);
    EXPECT_EQ(canvas->Look(), shown);
    shown.reset();
    EXPECT_EQ(canvas->Look(), own);
}

TEST_F(LookCanvasTest, ALookExtendsTheCanvasOnItsSideAndMaySquareIt) {
    struct Case {
        double amount;
        int side;
        bool square;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0.1, 0, false, {"0,0 1000x880", "0,80 1000x800"}},
        {0.1, 1, false, {"0,0 1000x880", "0,0 1000x800"}},
        {0.1, 2, false, {"0,0 1080x800", "80,0 1000x800"}},
        {0.1, 3, false, {"0,0 1080x800", "0,0 1000x800"}},
        {0.1, 7, false, {"0,0 1000x800", "0,0 1000x800"}},
        // Below a pixel: no extension.
        {0.001, 2, false, {"0,0 1000x800", "0,0 1000x800"}},
        {0, 0, true, {"0,0 1000x1000", "0,100 1000x800"}},
        // Already square after 200 pixels below.
        {0.25, 1, true, {"0,0 1000x1000", "0,0 1000x800"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placed(*Showing(1000, 800, LookWith(c.amount, c.side, c.square))), c.expected)
            << c.amount << " side " << c.side;
}

TEST_F(LookCanvasTest, ExactScalesTruncateTheWorkAreaWhileWidthAndHeightScalesRound) {
    // The look's extension makes the work area narrower than the canvas: 1000 of 1080 pixels.
    const auto canvas = Showing(1000, 800, LookWith(0.1, 2, false));
    EXPECT_EQ(Placed(*canvas), (std::vector<std::string>{"0,0 1080x800", "80,0 1000x800"}));
    EXPECT_EQ(canvas->MinWH(), 800);

    // 757 / 1080 of 1000 is 700.9: truncated, the left kept as the page's scale gave it.
    canvas->ScaleToExact(757, 800);
    EXPECT_EQ(Placed(*canvas), (std::vector<std::string>{"0,0 757x800", "80,0 700x800"}));
    // Rounded, every side of the work area and the other side of the canvas.
    canvas->ScaleToWidth(757, true);
    EXPECT_EQ(Placed(*canvas), (std::vector<std::string>{"0,0 757x561", "56,0 701x561"}));
    canvas->ScaleToHeight(400, true);
    EXPECT_EQ(Placed(*canvas), (std::vector<std::string>{"0,0 540x400", "40,0 500x400"}));
    // Without a reset the current size is scaled.
    canvas->ScaleToWidth(1080, false);
    EXPECT_EQ(Placed(*canvas), (std::vector<std::string>{"0,0 1080x800", "80,0 1000x800"}));
}

TEST_F(LookCanvasTest, AFullResolutionRenderShowsTheLookAsTheBranderCanvasDrawsIt) {
    // A 4:3 photograph, where two thirds of the longer side (the brander's measure) is not the
    // shorter side; a red logo in the middle of the image and a bar along its bottom.
    const auto canvas = std::make_shared<BranderCanvas>();
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    const auto logo = platform::Picture::Create(120, 60);
    logo->Graphics()->SetForeColor(0xE02020);
    logo->Graphics()->FillRect(0, 0, 120, 60);
    look->SetLogo(logo);
    look->ShowLogo = true;
    look->LogoAnchorType = BranderLook::WorkArea;
    look->SetLogoCorner(BranderLook::Center);
    look->ShowBar = true;
    look->BarColor = Color(0x00209020);
    const auto photographed = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                                            Photo("IMG_4032.JPG", 400, 300));
    canvas->SetPage(photographed);
    canvas->SetLook(look);
    canvas->SetExportMode(true);

    const auto file = canvas->GetFullResolutionExport();
    std::shared_ptr<ImageHelper::LargePictureObject> shown;
    {
        const RenderSettings::FullResolutionScope fullResolution;
        shown = canvas->RenderToImage(-1, -1);
    }
    ASSERT_TRUE(file);
    ASSERT_TRUE(shown);
    ASSERT_EQ(file->Width(), shown->Width());
    ASSERT_EQ(file->Height(), shown->Height());
    const auto a = file->GetHostPicture();
    const auto b = shown->GetHostPicture();
    // Every fourth pixel each way: the look's parts are far larger.
    int differing = 0;
    for (int y = 0; y < a->Height(); y += 4)
        for (int x = 0; x < a->Width(); x += 4)
            differing += a->Pixel(x, y) != b->Pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the file unlike the canvas's own drawing";
}

} // namespace
