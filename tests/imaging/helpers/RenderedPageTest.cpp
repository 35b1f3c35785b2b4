#include "core/drawing/RenderSettings.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "support/Colours.h"
#include "support/TempHome.h"
#include "support/TestFont.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using ImageHelper::LargePictureObject;

namespace {

constexpr platform::Colour kPaper = 0xEEEEEE;
using testsupport::kBlue;
using testsupport::kRed;
using testsupport::kWhite;
constexpr platform::Colour kDarkGreen = 0x00A000;

// The colour c with black laid over it at transparency t.
platform::Colour Shaded(platform::Colour c, int t) {
    const auto channel = [t](int v) { return (v * t + 127) / 255; };
    return platform::RGB(channel(platform::Red(c)), channel(platform::Green(c)), channel(platform::Blue(c)));
}

// A spread rendered the way the page export renders one: paper, two framed images (a large
// picture scaled down, a platform picture at its size) with a drop shadow, a keyline and a
// caption, and a line of text.
class RenderedSpread : public testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::EnsureGuiApplication();
        // The spread fits in memory; the same drawn into a file-backed picture goes through its
        // blocks.
        spread = ImageHelper::CreateLargePicture(7200, 3600, false);
        spreadInFile = std::make_shared<LargePictureObject>(
            ImageHelper::PixelStore::Create(7200, 3600, ImageHelper::ImageFormatRGB, true));
        spreadInFile->MBSPicture()->FillRect(255);
        Render(*spread);
        Render(*spreadInFile);
    }
    static void Render(LargePictureObject& page) {
        RenderSettings::FullResolutionScope fullResolution;
        page.SetTextFont(testsupport::TestFontFamily());
        page.SetForeColor(kPaper);
        page.FillRect(0, 0, page.Width(), page.Height());

        auto photo = ImageHelper::CreateLargePicture(3000, 2000, false);
        photo->SetForeColor(kRed);
        photo->FillRect(0, 0, 1500, 2000);
        photo->SetForeColor(kBlue);
        photo->FillRect(1500, 0, 1500, 2000);
        ImageHelper::DrawDropShadow(page, Math::AABB(300, 300, 1500, 1000));
        page.DrawPicture(*photo, 300, 300, 1500, 1000, 0, 0, -1, -1);
        page.SetTextSize(48);
        ImageHelper::OverlayCaption(page, "IMG_0042.jpg", 300, 300, 1500, 1000);
        captionBandTop = 1300 - 4 - page.TextHeight();

        auto print = platform::Picture::Create(200, 100, 32);
        print->Graphics()->SetForeColor(kDarkGreen);
        print->Graphics()->FillRect(0, 0, 200, 100);
        page.DrawPicture(*print, 4000, 500, -1, -1, 0, 0, -1, -1);
        page.SetForeColor(0x000000);
        page.SetPenSize(5);
        page.DrawRect(3995, 495, 210, 110);

        page.SetTextSize(120);
        page.SetForeColor(0x202020);
        page.DrawString("Our Wedding", 4000, 3000, 0, false);
    }
    static void TearDownTestSuite() {
        spread.reset();
        spreadInFile.reset();
    }

    static platform::Colour At(int x, int y) { return spread->MBSPicture()->Pixel(x, y); }

    static std::shared_ptr<LargePictureObject> spread;
    static std::shared_ptr<LargePictureObject> spreadInFile;
    static int captionBandTop;
};
std::shared_ptr<LargePictureObject> RenderedSpread::spread;
std::shared_ptr<LargePictureObject> RenderedSpread::spreadInFile;
int RenderedSpread::captionBandTop = 0;

} // namespace

TEST_F(RenderedSpread, ImagesShadowsKeylinesAndPaperAreWhereTheyBelong) {
    ASSERT_FALSE(spread->MBSPicture()->IsMapping());
    struct Probe {
        int x, y;
        platform::Colour colour;
    };
    for (const auto& p :
         {Probe{10, 10, kPaper}, Probe{7199, 3599, kPaper}, Probe{400, 400, kRed}, Probe{1700, 400, kBlue},
          Probe{1000, 1300, Shaded(kPaper, 0xC8)}, Probe{1000, 1303, Shaded(kPaper, 0xF8)},
          Probe{1000, 1304, kPaper}, Probe{297, 800, Shaded(kPaper, 0xF8)}, Probe{4100, 550, kDarkGreen},
          Probe{3995, 495, 0x000000}, Probe{4204, 604, 0x000000}, Probe{4205, 604, kPaper}}) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST_F(RenderedSpread, AFileBackedSpreadGetsTheSamePixels) {
    ASSERT_TRUE(spreadInFile->MBSPicture()->IsMapping());
    std::vector<std::uint8_t> row(7200 * 3), rowInFile(7200 * 3);
    for (int y = 0; y < 3600; ++y) {
        const auto* a = spread->MBSPicture()->RowRGB(y, row.data());
        const auto* b = spreadInFile->MBSPicture()->RowRGB(y, rowInFile.data());
        ASSERT_EQ(std::memcmp(a, b, row.size()), 0) << "row " << y;
    }
}

TEST_F(RenderedSpread, CaptionDarkensABandAndWritesItsTextInWhite) {
    const int bandTop = captionBandTop;
    EXPECT_EQ(At(400, 1298), Shaded(kRed, 0x80));
    EXPECT_EQ(At(400, bandTop), Shaded(kRed, 0x80));
    EXPECT_EQ(At(400, bandTop - 1), kRed);
    int white = 0;
    for (int y = bandTop; y < 1300; ++y)
        for (int x = 1300; x < 1800; ++x)
            white += At(x, y) == kWhite;
    EXPECT_GT(white, 50);
}

TEST_F(RenderedSpread, TextIsDrawnInItsColourAtItsBaseline) {
    int dark = 0;
    for (int y = 3000 - spread->TextAscent(); y < 3000; ++y)
        for (int x = 4000; x < 4000 + static_cast<int>(spread->StringWidth("Our Wedding")); ++x)
            dark += At(x, y) == 0x202020;
    EXPECT_GT(dark, 1000);
    for (int x = 3900; x < 5000; x += 7)
        EXPECT_EQ(At(x, 3060), kPaper); // nothing of the capitals below the baseline
}

TEST_F(RenderedSpread, ExportedJpegReadsBackWithProfileAndResolution) {
    testsupport::TempHome home;
    std::filesystem::create_directories(home.Documents());
    JpgExporter exporter;
    exporter.Quality = 90;
    exporter.SaveFile(platform::FolderItem(home.Documents() / "002-003.jpg"), spread, 300);
    const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(home.Documents() / "002-003.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 7200);
    EXPECT_EQ(jpeg->height, 3600);
    EXPECT_EQ(jpeg->xDensity, 300);
    EXPECT_EQ(jpeg->iccProfile, SRGBProfile());
    for (const auto& [x, y, colour] : {std::tuple{400, 400, kRed}, std::tuple{1700, 900, kBlue},
                                       std::tuple{4100, 550, kDarkGreen}, std::tuple{6000, 2000, kPaper}})
        EXPECT_TRUE(testsupport::Near(jpeg->Pixel(x, y), colour, 10))
            << x << "," << y << " " << std::hex << jpeg->Pixel(x, y);
}
