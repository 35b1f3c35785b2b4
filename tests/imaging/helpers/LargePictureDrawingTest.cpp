#include "imaging/helpers/LargePictureObject.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "support/Colours.h"
#include "support/RedToBlueMapper.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using ImageHelper::LargePictureObject;

namespace {

using testsupport::kBlue;
using testsupport::kRed;
using testsupport::kWhite;

platform::Colour At(const LargePictureObject& picture, int x, int y) {
    return picture.MBSPicture()->Pixel(x, y);
}

// The pixels of the picture that are not white, as (x, y) pairs.
std::set<std::pair<int, int>> Painted(const LargePictureObject& picture) {
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (At(picture, x, y) != kWhite)
                painted.insert({x, y});
    return painted;
}

std::set<std::pair<int, int>> RectPixels(int x, int y, int w, int h) {
    std::set<std::pair<int, int>> pixels;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            pixels.insert({i, j});
    return pixels;
}

// A large picture of the given colour (opaque unless the colour says otherwise).
std::shared_ptr<LargePictureObject> Filled(int w, int h, platform::Colour colour, bool alpha) {
    auto picture = ImageHelper::CreateLargePicture(w, h, alpha);
    picture->SetForeColor(colour & 0x00FFFFFF);
    picture->FillRect(0, 0, w, h);
    if (alpha)
        picture->MBSPicture()->AlphaChannel()->FillRect(static_cast<std::uint8_t>(colour >> 24));
    return picture;
}

} // namespace

TEST(LargePictureFill, TranslucentColourIsLaidOverWhatIsThere) {
    LargePictureObject opaque(10, 10, ImageHelper::ImageFormatRGB);
    opaque.SetForeColor(0x80FF0000);
    opaque.FillRect(0, 0, 5, 5);
    EXPECT_EQ(At(opaque, 0, 0), 0xFF8080u); // red mixed in with weight 127
    EXPECT_EQ(At(opaque, 5, 5), kWhite);

    // With alpha: over transparent pixels the colour comes out as it is; over opaque blue it mixes
    // and stays opaque instead of replacing the blue with a half-transparent red.
    auto alpha = Filled(10, 10, kBlue, true);
    alpha->MBSPicture()->AlphaChannel()->FillRect(0, 0, 10, 5, 255);
    alpha->SetForeColor(0x80FF0000);
    alpha->FillRect(0, 0, 10, 10);
    EXPECT_EQ(At(*alpha, 0, 0), 0x80FF0000u);
    EXPECT_EQ(At(*alpha, 0, 9), 0x007F0080u);

    // A fully transparent colour changes nothing.
    alpha->SetForeColor(0xFF00FF00);
    alpha->FillRect(0, 0, 10, 10);
    EXPECT_EQ(At(*alpha, 0, 9), 0x007F0080u);
}

TEST(LargePictureLines, CoverTheirPixelsWithThePen) {
    struct Case {
        int x1, y1, x2, y2, pen;
        std::set<std::pair<int, int>> pixels;
    };
    const std::vector<Case> cases = {
        {10, 5, 10, 5, 3, RectPixels(9, 5, 3, 1)},
        {0, 5, 20, 5, 2, RectPixels(0, 4, 21, 2)},
        {20, 5, 0, 5, 1, RectPixels(0, 5, 21, 1)},
        {7, 9, 7, 2, 1, RectPixels(7, 2, 1, 8)},
        {0, 0, 4, 4, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {4, 0, 0, 2, 1, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 2}}},
        {3, 3, 20, 20, 0, {}},
    };
    for (const auto& c : cases) {
        LargePictureObject picture(30, 30, ImageHelper::ImageFormatRGB);
        picture.SetPenSize(c.pen);
        picture.DrawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Painted(picture), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(LargePictureLines, ThickTranslucentSlantedLineCoversEachPixelOnce) {
    LargePictureObject picture(40, 40, ImageHelper::ImageFormatRGB);
    picture.SetPenSize(4);
    picture.SetForeColor(0x80000000);
    picture.DrawLine(5, 5, 30, 20);
    std::set<platform::Colour> colours;
    for (const auto& [x, y] : Painted(picture))
        colours.insert(At(picture, x, y));
    EXPECT_EQ(colours, (std::set<platform::Colour>{0x808080}));
    EXPECT_NE(At(picture, 17, 12), kWhite); // on the line, halfway
}

TEST(LargePictureRects, OutlineLiesInsideAndPenZeroDrawsNothing) {
    LargePictureObject picture(20, 20, ImageHelper::ImageFormatRGB);
    picture.DrawRect(0, 0, 10, 6);
    EXPECT_TRUE(Painted(picture).empty());
    picture.SetPenSize(2);
    picture.DrawRect(0, 0, 10, 6);
    auto ring = RectPixels(0, 0, 10, 6);
    for (const auto& p : RectPixels(2, 2, 6, 2))
        ring.erase(p);
    EXPECT_EQ(Painted(picture), ring);
}

TEST(LargePictureTransparency, CannotBeSet) {
    LargePictureObject picture(5, 5, ImageHelper::ImageFormatRGB);
    EXPECT_EQ(picture.Transparency(), 0);
    try {
        picture.SetTransparency(0);
        ADD_FAILURE() << "transparency was accepted";
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), LargePictureObject::kNoTransparency);
    }
    // Nor through a whole state, which is then refused as a whole.
    picture.SetForeColor(kRed);
    GraphicsState translucent = picture.State();
    translucent.foreColor = kBlue;
    translucent.transparency = 0.5;
    EXPECT_THROW(picture.SetState(translucent), FException);
    EXPECT_EQ(picture.ForeColor(), kRed);
    EXPECT_EQ(picture.Transparency(), 0);
}

TEST(LargePictureDrawPicture, OverhangingSourceIsCutAtEveryEdge) {
    auto source = Filled(20, 10, kRed, false);
    source->SetForeColor(kBlue);
    source->FillRect(0, 0, 10, 10); // left half blue, right half red
    struct Case {
        int destX, destY, destW;
        std::set<std::pair<int, int>> painted;
        std::pair<int, int> probe;
        platform::Colour probeColour;
    };
    const std::vector<Case> cases = {
        // Off the left edge: the first 10 columns of the source are skipped.
        {-10, 0, -1, RectPixels(0, 0, 10, 10), {0, 0}, kRed},
        // Twice the size off the left edge: 10 destination columns take 5 source columns.
        {-10, 0, 40, RectPixels(0, 0, 30, 10), {4, 5}, kBlue},
        // Off the right and bottom edges: the part inside is drawn, nothing raises.
        {25, 25, -1, RectPixels(25, 25, 5, 5), {29, 29}, kBlue},
    };
    for (const auto& c : cases) {
        LargePictureObject page(30, 30, ImageHelper::ImageFormatRGB);
        page.DrawPicture(*source, c.destX, c.destY, c.destW, c.destW < 0 ? -1 : 10, 0, 0, -1, -1);
        EXPECT_EQ(Painted(page), c.painted) << c.destX << "," << c.destY;
        EXPECT_EQ(At(page, c.probe.first, c.probe.second), c.probeColour);
    }
    LargePictureObject page(30, 30, ImageHelper::ImageFormatRGB);
    page.DrawPicture(*source, 50, -40, -1, -1, 0, 0, -1, -1);
    EXPECT_TRUE(Painted(page).empty());
}

TEST(LargePictureDrawPicture, CompositesByTheTransparencyOfBoth) {
    // Opaque source into a picture with alpha: the rectangle becomes opaque.
    auto clear = ImageHelper::CreateLargePicture(10, 10, true);
    clear->DrawPicture(*Filled(4, 4, kRed, false), 2, 2, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(At(*clear, 2, 2), kRed);
    EXPECT_EQ(At(*clear, 6, 6), 0xFFFFFFFFu);

    // Half-transparent source onto an opaque picture mixes; onto a transparent one keeps its
    // transparency; onto opaque blue in a picture with alpha mixes and stays opaque.
    auto half = Filled(4, 4, 0x80FF0000, true);
    LargePictureObject opaque(10, 10, ImageHelper::ImageFormatRGB);
    opaque.DrawPicture(*half, 0, 0, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(At(opaque, 0, 0), 0xFF8080u);

    auto mixed = Filled(10, 10, kBlue, true);
    mixed->MBSPicture()->AlphaChannel()->FillRect(0, 0, 10, 2, 255);
    mixed->DrawPicture(*half, 0, 0, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(At(*mixed, 0, 0), 0x80FF0000u);
    EXPECT_EQ(At(*mixed, 0, 3), 0x007F0080u);

    // The source is never changed.
    EXPECT_EQ(At(*half, 0, 0), 0x80FF0000u);
}

TEST(LargePictureDrawPicture, ScaledDrawKeepsUniformColourWithEveryFilter) {
    for (const bool fast : {false, true}) {
        for (const bool full : {false, true}) {
            RenderSettings::SetUseFastScaling(fast);
            RenderSettings::SetUseFullResolutionImages(full);
            auto source = Filled(300, 200, 0x336699, false);
            LargePictureObject page(200, 200, ImageHelper::ImageFormatRGB);
            page.DrawPicture(*source, 10, 20, 97, 61, 0, 0, -1, -1);
            EXPECT_EQ(Painted(page), RectPixels(10, 20, 97, 61)) << fast << full;
            EXPECT_EQ(At(page, 10, 20), 0x336699u);
            EXPECT_EQ(At(page, 106, 80), 0x336699u);
        }
    }
    RenderSettings::SetUseFastScaling(false);
    RenderSettings::SetUseFullResolutionImages(false);
}

TEST(LargePictureDrawPicture, ScaledDrawStraightIntoAnOpaquePictureMatchesOneMadeAside) {
    // An opaque page receives the resample in place; a page with alpha gets it made aside and
    // copied. Both must show the same colours, and nothing beside the rectangle may change.
    auto source = Filled(301, 203, kWhite, false);
    for (int y = 0; y < 203; ++y)
        for (int x = 0; x < 301; ++x)
            source->MBSPicture()->SetPixel(
                x, y, static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | (x + y)) & 0xFFFFFF);
    for (const bool full : {false, true}) {
        RenderSettings::SetUseFullResolutionImages(full);
        LargePictureObject opaque(200, 120, ImageHelper::ImageFormatRGB);
        LargePictureObject withAlpha(200, 120, ImageHelper::ImageFormatRGBA);
        for (auto* page : {&opaque, &withAlpha})
            page->DrawPicture(*source, 13, 7, 101, 67, 0, 0, -1, -1);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(At(opaque, x, y), At(withAlpha, x, y) & 0xFFFFFF) << x << "," << y << " " << full;
        EXPECT_EQ(At(opaque, 12, 7), kWhite);
        EXPECT_EQ(At(opaque, 114, 40), kWhite);
        EXPECT_EQ(At(opaque, 50, 74), kWhite);
    }
    RenderSettings::SetUseFullResolutionImages(false);
}

TEST(LargePictureDrawPicture, FullResolutionRenderIgnoresQuickScaling) {
    // Stripes one pixel wide: the quick scaler picks pixels, the full-quality filter blends them.
    auto source = Filled(300, 200, kWhite, false);
    source->SetForeColor(0x000000);
    for (int x = 0; x < 300; x += 2)
        source->FillRect(x, 0, 1, 200);
    const auto scaled = [&](bool fast) {
        RenderSettings::SetUseFastScaling(fast);
        auto page = std::make_shared<LargePictureObject>(200, 200, ImageHelper::ImageFormatRGB);
        page->DrawPicture(*source, 0, 0, 97, 61, 0, 0, -1, -1);
        return page;
    };
    RenderSettings::SetUseFullResolutionImages(true);
    const auto full = scaled(false);
    const auto fastDuringExport = scaled(true);
    RenderSettings::SetUseFullResolutionImages(false);
    const auto fastOnScreen = scaled(true);
    RenderSettings::SetUseFastScaling(false);
    int differs = 0;
    int differsOnScreen = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x) {
            differs += At(*full, x, y) != At(*fastDuringExport, x, y);
            differsOnScreen += At(*full, x, y) != At(*fastOnScreen, x, y);
        }
    EXPECT_EQ(differs, 0);
    EXPECT_GT(differsOnScreen, 0);
}

TEST(LargePictureDrawPicture, GrayPictureTakesTheBlueChannel) {
    auto alpha = ImageHelper::CreateLargePicture(10, 10, true);
    LargePictureObject gray(alpha->MBSPicture()->AlphaChannel());
    gray.DrawPicture(*Filled(4, 4, 0x123456, false), 0, 0, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(platform::Transparency(At(*alpha, 0, 0)), 0x56);
    EXPECT_EQ(platform::Transparency(At(*alpha, 5, 5)), 255);
}

TEST(LargePictureDrawPicture, PlatformPictureWithMaskIsLaidOverThroughIt) {
    auto picture = platform::Picture::Create(4, 4, 32);
    picture->Graphics()->SetForeColor(kRed);
    picture->Graphics()->FillRect(0, 0, 4, 4);
    auto mask = platform::Picture::Create(4, 4, 32);
    mask->Graphics()->SetForeColor(0x000000);
    mask->Graphics()->FillRect(0, 0, 2, 4); // left half opaque, right half transparent
    picture->SetMask(mask);
    LargePictureObject page(10, 10, ImageHelper::ImageFormatRGB);
    page.DrawPicture(*picture, 1, 1, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(Painted(page), RectPixels(1, 1, 2, 4));
    EXPECT_EQ(At(page, 1, 1), kRed);
}

TEST(LargePictureDrawInto, DrawingAtAnotherSizeLeavesThePictureAlone) {
    RenderSettings::FullResolutionScope fullResolution;
    auto source = Filled(40, 20, kBlue, false);
    auto target = platform::Picture::Create(100, 100, 32);
    HostGraphicsContext g(target->Graphics());
    g.DrawPicture(*source, 10, 10, 20, 10, 0, 0, -1, -1);
    EXPECT_EQ(source->Width(), 40);
    EXPECT_EQ(source->Height(), 20);
    EXPECT_EQ(target->Pixel(10, 10), kBlue);
    EXPECT_EQ(target->Pixel(29, 19), kBlue);
    EXPECT_EQ(target->Pixel(30, 10), kWhite);
    EXPECT_EQ(target->Pixel(10, 20), kWhite);
}

TEST(LargePictureDrawInto, SpreadsLargerThanAChunkArriveWhole) {
    auto source = Filled(6100, 30, kRed, false);
    source->SetForeColor(kBlue);
    source->FillRect(6000, 0, 100, 30);
    auto target = platform::Picture::Create(6200, 40, 32);
    HostGraphicsContext g(target->Graphics());
    g.DrawPicture(*source, 5, 5, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(target->Pixel(5, 5), kRed);
    EXPECT_EQ(target->Pixel(6004, 34), kRed);
    EXPECT_EQ(target->Pixel(6005, 5), kBlue);
    EXPECT_EQ(target->Pixel(6104, 34), kBlue);
    EXPECT_EQ(target->Pixel(6105, 5), kWhite);
}

class LargePictureShapes : public testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }
};

TEST_F(LargePictureShapes, OvalsAreFilledInsideTheirBox) {
    LargePictureObject page(60, 60, ImageHelper::ImageFormatRGB);
    page.SetForeColor(kRed);
    page.FillOval(10, 10, 40, 20);
    EXPECT_EQ(At(page, 30, 20), kRed);
    EXPECT_EQ(At(page, 11, 11), kWhite); // the box's corner lies outside the ellipse
    for (const auto& [x, y] : Painted(page)) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 50);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 30);
    }
}

TEST_F(LargePictureShapes, TextSitsOnItsBaselineFromItsLeftEdge) {
    LargePictureObject page(400, 100, ImageHelper::ImageFormatRGB);
    page.SetTextFont(testsupport::TestFontFamily());
    page.SetTextSize(24);
    page.SetForeColor(0x000000);
    const int ascent = page.TextAscent();
    const int width = static_cast<int>(page.StringWidth("HHHH"));
    page.DrawString("HHHH", 50, 60, 0, false);
    const auto painted = Painted(page);
    ASSERT_FALSE(painted.empty());
    int left = 400, right = 0, top = 100, bottom = 0;
    for (const auto& [x, y] : painted) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_NEAR(left, 50, 3);
    EXPECT_NEAR(right, 50 + width, 4);
    EXPECT_EQ(bottom, 59); // capital letters stand on the baseline
    EXPECT_GE(top, 60 - ascent);
}

// A print shows the shapes and texts the screen's software context draws: the same pen, the same
// lines of a wrapped text.
TEST_F(LargePictureShapes, ShapesAndTextMatchTheSoftwareContext) {
    struct Case {
        const char* name;
        void (*draw)(IGraphicsContext& g);
    };
    const Case cases[] = {
        {"oval outline of pen 5", [](IGraphicsContext& g) { g.DrawOval(20, 20, 120, 70); }},
        {"round rectangle of pen 5", [](IGraphicsContext& g) { g.DrawRoundRect(20, 20, 160, 90, 30, 30); }},
        {"filled oval", [](IGraphicsContext& g) { g.FillOval(30, 10, 100, 60); }},
        {"text wrapped into lines",
         [](IGraphicsContext& g) {
             g.DrawString("Golden hour over the lake, the bride and groom by the old boat house", 10, 30,
                          150);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prepare = [](IGraphicsContext& g) {
            g.SetForeColor(0x204080);
            g.SetPenSize(5);
            g.SetTextFont(testsupport::TestFontFamily());
            g.SetTextSize(18);
        };
        LargePictureObject page(200, 200, ImageHelper::ImageFormatRGB);
        prepare(page);
        c.draw(page);
        auto screen = platform::Picture::Create(200, 200, 32);
        HostGraphicsContext software(screen->Graphics());
        prepare(software);
        c.draw(software);
        int painted = 0;
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto printed = At(page, x, y);
                const auto shown = screen->Pixel(x, y) & 0x00FFFFFF;
                painted += shown != kWhite;
                const auto apart = [&](int shift) {
                    return std::abs(static_cast<int>((printed >> shift) & 0xFF) -
                                    static_cast<int>((shown >> shift) & 0xFF));
                };
                differing += std::max({apart(16), apart(8), apart(0)}) > 48;
            }
        EXPECT_GT(painted, 300);
        EXPECT_LE(differing, painted / 50) << painted << " painted";
    }
}

TEST(LargePictureDrawPicture, FarOffOrHugeRectanglesDrawOnlyWhatIsInside) {
    auto source = Filled(10, 10, kRed, false);
    LargePictureObject page(20, 20, ImageHelper::ImageFormatRGB);
    page.DrawPicture(*source, -2000000000, -2000000000, 2100000000, 2100000000, 0, 0, -1, -1);
    EXPECT_EQ(Painted(page), RectPixels(0, 0, 20, 20));
    LargePictureObject other(20, 20, ImageHelper::ImageFormatRGB);
    other.DrawPicture(*source, 2000000000, 5, 2000000000, 5, 0, 0, -1, -1);
    EXPECT_TRUE(Painted(other).empty());
}

TEST(LargePictureDrawInto, ScaledRegionFillsExactlyTheDestination) {
    // Left half red, right half blue; the right half is drawn at twice its size.
    auto source = Filled(40, 20, kRed, false);
    source->SetForeColor(kBlue);
    source->FillRect(20, 0, 20, 20);
    for (const bool full : {false, true}) {
        RenderSettings::SetUseFullResolutionImages(full);
        auto target = platform::Picture::Create(60, 60, 32);
        HostGraphicsContext g(target->Graphics());
        g.DrawPicture(*source, 5, 5, 40, 40, 20, 0, 20, 20);
        EXPECT_EQ(target->Pixel(5, 5), kBlue) << full;
        EXPECT_EQ(target->Pixel(44, 44), kBlue) << full;
        EXPECT_EQ(target->Pixel(45, 44), kWhite) << full;
        EXPECT_EQ(target->Pixel(44, 45), kWhite) << full;
        EXPECT_EQ(target->Pixel(4, 5), kWhite) << full;
    }
    RenderSettings::SetUseFullResolutionImages(false);
}

namespace {

// The filters as their definitions give them: a tent of radius 1 or Catmull-Rom's cubic, widened
// by the reduction when shrinking, taps beyond an edge taken from the edge pixel.
double FilterAt(bool cubic, double x) {
    x = std::fabs(x);
    if (!cubic)
        return x < 1 ? 1 - x : 0;
    if (x < 1)
        return (1.5 * x - 2.5) * x * x + 1;
    return x < 2 ? ((-0.5 * x + 2.5) * x - 4) * x + 2 : 0;
}

std::vector<std::vector<std::pair<int, double>>> FilterTaps(int from, int to, bool cubic) {
    const double scale = static_cast<double>(from) / to;
    const double stretch = std::max(1.0, scale);
    const double radius = (cubic ? 2.0 : 1.0) * stretch;
    std::vector<std::vector<std::pair<int, double>>> all(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        double sum = 0;
        for (int j = static_cast<int>(std::floor(centre - radius)) + 1; j <= std::floor(centre + radius);
             ++j) {
            const double w = FilterAt(cubic, (j - centre) / stretch);
            all[static_cast<std::size_t>(i)].push_back({std::clamp(j, 0, from - 1), w});
            sum += w;
        }
        for (auto& tap : all[static_cast<std::size_t>(i)])
            tap.second /= sum;
    }
    return all;
}

} // namespace

TEST(LargePictureResampling, BoxShrinkAveragesEachBlockRoundingHalfUp) {
    using ImageHelper::PixelStore;
    for (const int format :
         {ImageHelper::ImageFormatGray, ImageHelper::ImageFormatRGB, ImageHelper::ImageFormatRGBA}) {
        // Odd sizes: the last column and row are left out of every block.
        auto source = PixelStore::Create(75, 47, format, false);
        const int channels = source->Channels();
        for (int y = 0; y < 47; ++y)
            for (int x = 0; x < 75 * channels; ++x)
                source->PixelRow(y)[x] = static_cast<std::uint8_t>((x * 37 + y * 101 + x * y) % 256);
        for (const int factor : {2, 3}) {
            auto shrunk = PixelStore::Create(75 / factor, 47 / factor, format, false);
            shrunk->BoxShrink(*source, factor);
            const int area = factor * factor;
            for (int y = 0; y < shrunk->Height(); ++y)
                for (int x = 0; x < shrunk->Width(); ++x)
                    for (int c = 0; c < channels; ++c) {
                        int sum = 0;
                        for (int dy = 0; dy < factor; ++dy)
                            for (int dx = 0; dx < factor; ++dx)
                                sum += source->ReadRow(y * factor + dy)[(x * factor + dx) * channels + c];
                        const int expected = (sum + area / 2) / area;
                        // A shrink by 2 is exact; others divide in fixed point.
                        ASSERT_LE(std::abs(shrunk->ReadRow(y)[x * channels + c] - expected),
                                  factor == 2 ? 0 : 1)
                            << format << " " << factor << " at " << x << "," << y << "," << c;
                    }
        }
    }
}

TEST(LargePictureResampling, FilteredScaleFollowsItsFilterInMemoryAndInAFile) {
    using ImageHelper::PixelStore;
    for (const int format : {ImageHelper::ImageFormatRGB, ImageHelper::ImageFormatRGBA}) {
        auto source = PixelStore::Create(301, 401, format, false);
        auto sourceInFile = PixelStore::Create(301, 401, format, true);
        for (int y = 0; y < 401; ++y)
            for (int x = 0; x < 301; ++x)
                source->SetPixel(x, y,
                                 static_cast<std::uint32_t>((x * y) % 97 << 24 | (x * 3 % 256) << 16 |
                                                            (y * 5 % 256) << 8 | ((x + y) * 7 % 256)));
        sourceInFile->CopyPixels(*source, 0, 0, 301, 401, 0, 0);
        const int channels = source->Channels();
        struct Size {
            int width, height;
            bool reference; // reductions of 2 or more average blocks first: no plain filter to compare
        };
        for (const Size size : {Size{190, 300, true}, Size{520, 610, true}, Size{100, 130, false}}) {
            for (const bool cubic : {false, true}) {
                const int filter = cubic ? ImageHelper::ScaleCubic : ImageHelper::ScaleTriangle;
                auto inMemory = PixelStore::Create(size.width, size.height, format, false);
                auto inFile = PixelStore::Create(size.width, size.height, format, true);
                inMemory->Scale(*source, filter);
                inFile->Scale(*sourceInFile, filter);
                const auto across = FilterTaps(301, size.width, cubic);
                const auto down = FilterTaps(401, size.height, cubic);
                int worst = 0;
                for (int y = 0; y < size.height; ++y) {
                    const std::uint8_t* row = inMemory->ReadRow(y);
                    ASSERT_EQ(
                        std::memcmp(row, inFile->ReadRow(y), static_cast<std::size_t>(size.width * channels)),
                        0)
                        << "row " << y << " of " << size.width << " x " << size.height;
                    if (!size.reference)
                        continue;
                    // Down the columns first, rounded to bytes as a picture holds them, then along.
                    std::vector<double> column(static_cast<std::size_t>(301 * channels));
                    for (std::size_t i = 0; i < column.size(); ++i) {
                        double value = 0;
                        for (const auto& [sy, wy] : down[static_cast<std::size_t>(y)])
                            value += wy * source->ReadRow(sy)[i];
                        column[i] = std::round(std::clamp(value, 0.0, 255.0));
                    }
                    for (int x = 0; x < size.width; ++x)
                        for (int c = 0; c < channels; ++c) {
                            double value = 0;
                            for (const auto& [sx, wx] : across[static_cast<std::size_t>(x)])
                                value += wx * column[static_cast<std::size_t>(sx * channels + c)];
                            const int expected = static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
                            worst = std::max(worst, std::abs(row[x * channels + c] - expected));
                        }
                }
                // Within the rounding of weights held in fixed point.
                EXPECT_LE(worst, 2) << size.width << " x " << size.height << " cubic " << cubic;
            }
        }
    }
}

namespace {

// A colour of its own for every pixel of a w x h picture.
platform::Colour Pattern(int x, int y) {
    return static_cast<platform::Colour>(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x + y) & 0xFF));
}

// Unfilled picture memory of that size let go with garbage in it, which the next unfilled
// picture of the size may be given again.
void LeaveGarbage(int w, int h) {
    auto garbage = platform::Picture::CreateUnfilled(w, h);
    for (int y = 0; y < h; ++y)
        std::fill_n(garbage->Row(y), w, 0xFFFF00FFu);
}

} // namespace

TEST(LargePictureDrawPicture, OpaquePictureAtItsSizeLandsPixelForPixelAndOpaque) {
    // Large enough that the platform picture lives in reused memory.
    constexpr int kW = 700, kH = 400;
    auto source = platform::Picture::Create(kW, kH, 32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            source->SetPixel(x, y, Pattern(x, y));
    for (const bool alpha : {false, true}) {
        // Overhanging the top left: the source's part from (30, 20) lands at the origin.
        auto page = Filled(kW, kH, alpha ? 0xFF000000u | kWhite : kWhite, alpha);
        page->DrawPicture(*source, -30, -20, -1, -1, 0, 0, -1, -1);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x < kW - 30 && y < kH - 20;
                const platform::Colour want =
                    inside ? Pattern(x + 30, y + 20) : (alpha ? 0xFF000000u | kWhite : kWhite);
                ASSERT_EQ(At(*page, x, y), want) << x << "," << y << (alpha ? " with alpha" : "");
            }
    }
}

TEST(LargePictureHostPicture, EveryPixelComesOverWhateverTheMemoryHeld) {
    // Large enough that the platform picture lives in reused memory, which held garbage.
    constexpr int kW = 700, kH = 400;
    using ImageHelper::ImageFormatGray, ImageHelper::ImageFormatRGB, ImageHelper::ImageFormatRGBA;
    for (const int format : {ImageFormatRGB, ImageFormatRGBA, ImageFormatGray}) {
        auto store = LargePictureObject::CreateMBSPicture(kW, kH, format);
        // With alpha: opaque, half transparent and all but invisible columns in turn.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                store->SetPixel(x, y,
                                (format == ImageFormatRGBA ? (x % 3) * 0x7F000000u : 0u) | Pattern(x, y));
        LeaveGarbage(kW, kH);
        const auto host = LargePictureObject(store).GetHostPicture();
        ASSERT_EQ(host->HasAlphaChannel(), format == ImageFormatRGBA);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const platform::Colour want = store->Pixel(x, y);
                const platform::Colour got = host->Pixel(x, y);
                const auto where =
                    std::to_string(format) + " at " + std::to_string(x) + "," + std::to_string(y);
                if ((want >> 24) == 0) {
                    ASSERT_EQ(got, want) << where;
                    continue;
                }
                // Premultiplied in the platform picture: the opacity within rounding, and the
                // colour too while enough of it is left.
                ASSERT_NEAR(static_cast<int>(got >> 24), static_cast<int>(want >> 24), 1) << where;
                if ((want >> 24) != 0x7F)
                    continue;
                for (const int shift : {0, 8, 16}) {
                    ASSERT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                                static_cast<int>((want >> shift) & 0xFF), 2)
                        << where;
                }
            }
    }
}

// A page rendered for an export into another profile maps the colours it is given: fills, lines,
// outlines and shapes, in the picture and in its clips; pictures drawn onto it stay as they are.
TEST(LargePictureColourMapping, MapsEveryColourDrawnButNotPictures) {
    platform::EnsureGuiApplication();
    LargePictureObject picture(40, 20, ImageHelper::ImageFormatRGB);
    picture.SetColourMapping(std::make_shared<testsupport::RedToBlueMapper>());
    picture.SetForeColor(kRed);
    picture.FillRect(0, 0, 4, 4);
    picture.SetPenSize(1);
    picture.DrawLine(6, 0, 6, 9);
    picture.FillOval(10, 0, 10, 10);
    const auto clip = picture.Clip(20, 10, 10, 10);
    clip->SetForeColor(kRed);
    clip->FillRect(0, 0, 2, 2);
    auto red = platform::Picture::Create(2, 2, 32);
    red->Graphics()->SetForeColor(kRed);
    red->Graphics()->FillRect(0, 0, 2, 2);
    picture.DrawPicture(*red, 36, 0, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(At(picture, 1, 1), kBlue);
    EXPECT_EQ(At(picture, 6, 5), kBlue);
    EXPECT_EQ(At(picture, 15, 5), kBlue);
    EXPECT_EQ(At(picture, 21, 11), kBlue);
    EXPECT_EQ(At(picture, 37, 1), kRed);
    EXPECT_EQ(picture.ForeColor(), kRed);

    LargePictureObject text(60, 40, ImageHelper::ImageFormatRGB);
    text.SetColourMapping(std::make_shared<testsupport::RedToBlueMapper>());
    text.SetTextFont(testsupport::TestFontFamily());
    text.SetTextSize(30);
    text.SetForeColor(kRed);
    text.DrawString("H", 5, 32);
    int inked = 0;
    int reddish = 0;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (const auto pixel = At(text, x, y); pixel != kWhite)
                ++(platform::Red(pixel) > platform::Blue(pixel) ? reddish : inked);
    EXPECT_GT(inked, 20);
    EXPECT_EQ(reddish, 0);
}

TEST(LargePictureDrawPicture, OpaquePictureScaledOntoAPageMatchesTheSameColoursDrawnFromAStore) {
    // A photograph resampled onto an export's page is read from its own rows; the page must get
    // the pixels a large picture of the photograph's colours gives, for every part of it drawn.
    auto photo = platform::Picture::CreateUnfilled(301, 203);
    for (int y = 0; y < photo->Height(); ++y)
        for (int x = 0; x < photo->Width(); ++x)
            photo->Row(y)[x] =
                0xFF000000u |
                (static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | (x + y)) & 0xFFFFFFu);
    const auto colours = ImageHelper::CreateLargePicture(*photo);
    struct Case {
        const char* what;
        int destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight;
        int format;
    };
    const Case cases[] = {
        {"enlarged", 3, 2, 190, 117, 0, 0, -1, -1, ImageHelper::ImageFormatRGB},
        {"a crop enlarged over the page's edge", -20, 10, 250, 140, 40, 30, 200, 150,
         ImageHelper::ImageFormatRGB},
        {"reduced to less than half", 5, 5, 170, 110, 0, 0, -1, -1, ImageHelper::ImageFormatRGB},
        {"reduced by more than half", 5, 5, 97, 61, 0, 0, -1, -1, ImageHelper::ImageFormatRGB},
        {"onto a page with alpha", 3, 2, 190, 117, 0, 0, -1, -1, ImageHelper::ImageFormatRGBA},
    };
    for (const bool full : {false, true}) {
        RenderSettings::SetUseFullResolutionImages(full);
        for (const auto& c : cases) {
            LargePictureObject fromPicture(200, 120, c.format);
            LargePictureObject fromStore(200, 120, c.format);
            fromPicture.DrawPicture(*photo, c.destX, c.destY, c.destWidth, c.destHeight, c.sourceX, c.sourceY,
                                    c.sourceWidth, c.sourceHeight);
            fromStore.DrawPicture(*colours, c.destX, c.destY, c.destWidth, c.destHeight, c.sourceX, c.sourceY,
                                  c.sourceWidth, c.sourceHeight);
            int differs = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x)
                    differs += At(fromPicture, x, y) != At(fromStore, x, y);
            EXPECT_EQ(differs, 0) << c.what << (full ? " at full resolution" : "");
            EXPECT_NE(At(fromPicture, 100, 60), kWhite) << c.what;
        }
    }
    RenderSettings::SetUseFullResolutionImages(false);
}

TEST(LargePictureFitter, AFittedPictureHoldsWhatTheDrawWouldPutInItsFrameAndWhiteWhereNothingLands) {
    // A photograph of 40 x 30 with a gradient, fitted to a frame of 25 x 20: from a crop inside it,
    // and from one reaching 10 columns past its right edge, which leaves the frame's last columns
    // without a source.
    auto photo = platform::Picture::Create(40, 30, 32);
    for (int y = 0; y < photo->Height(); ++y)
        for (int x = 0; x < photo->Width(); ++x)
            photo->Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 |
                               static_cast<std::uint32_t>(y * 8) << 8 | 0x40u;
    struct Case {
        platform::Rect source;
        int bare; // the frame's columns, from its right edge, that no source pixel reaches
    };
    for (const auto& c : {Case{{4, 2, 32, 26}, 0}, Case{{18, 0, 32, 30}, 5}}) {
        LargePictureObject frame(25, 20, ImageHelper::ImageFormatRGB);
        const auto fitted = frame.Fitter()(*photo, c.source, {25, 20}, {25, 20});
        ASSERT_NE(fitted, nullptr);
        frame.DrawPicture(*fitted, 0, 0, -1, -1, 0, 0, -1, -1);
        LargePictureObject drawn(25, 20, ImageHelper::ImageFormatRGB);
        drawn.DrawPicture(*photo, 0, 0, 25, 20, c.source.Left, c.source.Top, c.source.Width, c.source.Height);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 25; ++x) {
                ASSERT_EQ(At(frame, x, y), At(drawn, x, y)) << x << "," << y << " of " << c.source.Left;
                if (x >= 25 - c.bare)
                    ASSERT_EQ(At(frame, x, y), kWhite) << x << "," << y;
            }
    }
}
