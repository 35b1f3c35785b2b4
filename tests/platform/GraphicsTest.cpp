#include "platform/Graphics.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "support/TestFont.h"

#include "support/RectText.h"

#include <gtest/gtest.h>

using platform::Colour;
using platform::Picture;
using platform::RGB;
using testsupport::RectText;

namespace {

class GraphicsTest : public testing::Test {
protected:
    void SetUp() override { font = testsupport::TestFontFamily(); }

    std::shared_ptr<platform::Graphics> TextGraphics(double size) {
        auto graphics = Picture::Create(1, 1)->Graphics();
        graphics->SetTextFont(font);
        graphics->SetTextSize(size);
        return graphics;
    }

    std::string font;
};

bool Opaque(const Picture& picture, int x, int y) {
    return platform::Transparency(picture.Pixel(x, y)) == 0;
}
bool Clear(const Picture& picture, int x, int y) {
    return platform::Transparency(picture.Pixel(x, y)) == 255;
}

// Bounds of the pixels with any opacity; none drawn gives a width of 0.
platform::Rect Ink(const Picture& picture) {
    int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (!Clear(picture, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? platform::Rect{} : platform::Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

TEST_F(GraphicsTest, DrawsShapesAndTextIntoAPicture) {
    auto picture = Picture::Create(100, 60);
    auto g = picture->Graphics();
    g->SetForeColor(RGB(255, 0, 0));
    g->FillRect(10, 10, 5, 4);
    g->SetForeColor(RGB(0, 0, 255));
    g->SetPenWidth(2);
    g->DrawRect(30, 10, 10, 10);
    g->SetPenWidth(1);
    g->DrawLine(0, 50, 99, 50);
    g->SetForeColor(RGB(0, 128, 0));
    g->FillOval(60, 0, 20, 20);

    // Filled rectangle: exactly its pixels.
    EXPECT_EQ(picture->Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(14, 13), RGB(255, 0, 0));
    EXPECT_TRUE(Clear(*picture, 15, 13));
    EXPECT_TRUE(Clear(*picture, 14, 14));
    // Outline of pen width 2 inside the rectangle, hollow in the middle.
    EXPECT_EQ(picture->Pixel(30, 10), RGB(0, 0, 255));
    EXPECT_EQ(picture->Pixel(31, 11), RGB(0, 0, 255));
    EXPECT_EQ(picture->Pixel(39, 19), RGB(0, 0, 255));
    EXPECT_TRUE(Clear(*picture, 35, 15));
    EXPECT_TRUE(Clear(*picture, 40, 15));
    // Line along row 50.
    EXPECT_EQ(picture->Pixel(0, 50), RGB(0, 0, 255));
    EXPECT_EQ(picture->Pixel(99, 50), RGB(0, 0, 255));
    EXPECT_TRUE(Clear(*picture, 50, 49));
    // Oval: the centre is filled, the bounding box's corners are not.
    EXPECT_EQ(picture->Pixel(70, 10), RGB(0, 128, 0));
    EXPECT_TRUE(Clear(*picture, 60, 0));
    EXPECT_TRUE(Clear(*picture, 79, 19));

    // Text stands on its baseline: ink above y, none far below it.
    auto text = Picture::Create(200, 60);
    auto tg = text->Graphics();
    tg->SetTextFont(font);
    tg->SetTextSize(20);
    tg->SetForeColor(RGB(0, 0, 0));
    tg->DrawString("HH", 10, 40);
    const auto ink = Ink(*text);
    ASSERT_GT(ink.Width, 0);
    EXPECT_EQ(ink.Top + ink.Height, 40); // a capital H ends on the baseline
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left + ink.Width, 10 + static_cast<int>(tg->StringWidth("HH")) + 1);
    EXPECT_NEAR(ink.Height, 20 * 0.729, 2); // cap height of the test font
}

TEST_F(GraphicsTest, WrappedStringsBreakIntoLinesOneLineHeightApart) {
    auto picture = Picture::Create(200, 120);
    auto g = picture->Graphics();
    g->SetTextFont(font);
    g->SetTextSize(16);
    const int wrap = static_cast<int>(g->StringWidth("HHH")) + 2;
    g->DrawString("HHH HHH HHH", 0, 20, wrap);
    const auto ink = Ink(*picture);
    EXPECT_LE(ink.Width, wrap);
    EXPECT_EQ(ink.Top + ink.Height, 20 + 2 * g->TextHeight());

    auto condensed = Picture::Create(200, 120);
    auto c = condensed->Graphics();
    c->SetTextFont(font);
    c->SetTextSize(16);
    c->DrawString("HHH HHH HHH", 0, 20, wrap, true);
    EXPECT_EQ(Ink(*condensed).Top + Ink(*condensed).Height, 20); // one line only
}

TEST_F(GraphicsTest, TransparencyAndColourTransparencyBothLightenTheDraw) {
    auto picture = Picture::Create(2, 1);
    auto g = picture->Graphics();
    g->SetForeColor(RGB(0, 0, 0));
    g->SetTransparency(50);
    g->FillRect(0, 0, 1, 1);
    g->SetTransparency(0);
    g->SetForeColor(RGB(0, 0, 0, 0xC0));
    g->FillRect(1, 0, 1, 1);
    EXPECT_NEAR(platform::Alpha(picture->Pixel(0, 0)), 128, 1);
    EXPECT_NEAR(platform::Alpha(picture->Pixel(1, 0)), 0x3F, 1);
}

TEST_F(GraphicsTest, ClipHasItsOwnOriginAndDrawsOnlyInside) {
    auto picture = Picture::Create(20, 20);
    auto clip = picture->Graphics()->Clip(5, 5, 4, 4);
    EXPECT_EQ(clip->Width(), 4);
    EXPECT_EQ(clip->Height(), 4);
    clip->SetForeColor(RGB(255, 0, 0));
    clip->FillRect(-10, -10, 100, 100);
    EXPECT_EQ(RectText(Ink(*picture)), "5,5 4x4");
    // A clip of a clip counts from its parent's origin and stays inside its parent.
    auto inner = clip->Clip(2, 2, 10, 10);
    inner->SetForeColor(RGB(0, 0, 255));
    inner->FillRect(0, 0, 100, 100);
    EXPECT_EQ(picture->Pixel(7, 7), RGB(0, 0, 255));
    EXPECT_EQ(picture->Pixel(6, 6), RGB(255, 0, 0));
    EXPECT_TRUE(Clear(*picture, 9, 9));
}

TEST_F(GraphicsTest, DrawsPicturesScaledAndFromASourceRectangle) {
    auto source = Picture::Create(4, 4);
    source->SetPixel(0, 0, RGB(255, 0, 0));
    source->SetPixel(3, 3, RGB(0, 0, 255));
    auto target = Picture::Create(8, 8);
    auto g = target->Graphics();
    g->DrawPicture(*source, 0, 0, 8, 8, 0, 0, 4, 4);
    EXPECT_TRUE(Opaque(*target, 0, 0));
    EXPECT_TRUE(Opaque(*target, 7, 7));
    EXPECT_TRUE(Clear(*target, 4, 4));

    auto piece = Picture::Create(3, 3);
    piece->Graphics()->DrawPicture(*source, 1, 1, 1, 1, 3, 3, 1, 1);
    EXPECT_EQ(piece->Pixel(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(RectText(Ink(*piece)), "1,1 1x1");
    piece->Graphics()->DrawPicture(*source, 0, 0, 0, 3, 0, 0, 4, 4); // no area: nothing
    EXPECT_EQ(RectText(Ink(*piece)), "1,1 1x1");
}

// Small drawings of many rows are drawn in bands: every row is drawn once, from its own source
// row, with no seam where one band meets the next.
TEST_F(GraphicsTest, TallSmallDrawingsCoverEachRowOnceFromItsOwnSourceRow) {
    auto target = Picture::Create(40, 400);
    auto g = target->Graphics();
    g->SetForeColor(RGB(255, 255, 255));
    g->FillRect(0, 0, 40, 400);
    g->SetForeColor(RGB(0, 0, 0, 0x80));
    g->FillRect(5, 3, 2, 390);
    const Colour once = target->Pixel(5, 3);
    EXPECT_NE(once, RGB(255, 255, 255));
    for (int y = 3; y < 393; ++y)
        ASSERT_EQ(target->Pixel(6, y), once) << "row " << y;
    EXPECT_EQ(target->Pixel(5, 2), RGB(255, 255, 255));
    EXPECT_EQ(target->Pixel(5, 393), RGB(255, 255, 255));

    auto source = Picture::Create(3, 300, 32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 3; ++x)
            source->SetPixel(x, y, RGB(y % 256, y / 256 * 100, 10 * x));
    g->DrawPicture(*source, 10, 20, 3, 290, 0, 5, 3, 290);
    for (int y = 0; y < 290; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(target->Pixel(10 + x, 20 + y), source->Pixel(x, 5 + y)) << x << "," << y;
    EXPECT_EQ(target->Pixel(10, 310), RGB(255, 255, 255));
}

// What lies wholly outside the clip draws nothing; what reaches into it draws its part.
TEST_F(GraphicsTest, DrawingsBesideTheClipLeaveItAndThoseReachingInDrawTheirPart) {
    auto source = Picture::Create(5, 5, 32);
    source->Graphics()->SetForeColor(RGB(0, 0, 255));
    source->Graphics()->FillRect(0, 0, 5, 5);
    auto picture = Picture::Create(20, 20);
    auto clip = picture->Graphics()->Clip(5, 5, 4, 4);
    clip->SetForeColor(RGB(255, 0, 0));
    clip->FillRect(4, 0, 5, 5);
    clip->FillRect(-5, 0, 5, 4);
    clip->DrawPicture(*source, 0, 4, 5, 5, 0, 0, 5, 5);
    EXPECT_EQ(RectText(Ink(*picture)), "0,0 0x0");
    clip->FillRect(3, -2, 5, 3);
    clip->DrawPicture(*source, -4, 3, 5, 5, 0, 0, 5, 5);
    EXPECT_EQ(picture->Pixel(8, 5), RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(5, 8), RGB(0, 0, 255));
    EXPECT_EQ(RectText(Ink(*picture)), "5,5 4x4");
    EXPECT_TRUE(Clear(*picture, 6, 6));
}

TEST_F(GraphicsTest, TextMeasuresGrowWithSizeAndStyle) {
    auto small = TextGraphics(10);
    auto large = TextGraphics(20);
    EXPECT_NEAR(large->StringWidth("Measure"), 2 * small->StringWidth("Measure"), 1.0);
    EXPECT_GT(large->TextHeight(), small->TextHeight());
    EXPECT_GT(large->TextAscent(), small->TextAscent());
    EXPECT_LT(large->TextAscent(), large->TextHeight());
    // A size is a height in pixels: the test font's line is about 1.16 of it.
    EXPECT_NEAR(large->TextHeight(), 23, 1);
    EXPECT_EQ(small->StringWidth(""), 0);

    auto bold = TextGraphics(20);
    bold->SetBold(true);
    EXPECT_GT(bold->StringWidth("Measure"), large->StringWidth("Measure"));
}

TEST_F(GraphicsTest, SystemAndEmptyAndMissingFontsMeanTheInterfaceFont) {
    auto measure = [](const std::string& name) {
        auto graphics = Picture::Create(1, 1)->Graphics();
        graphics->SetTextFont(name);
        graphics->SetTextSize(14);
        return graphics->StringWidth("Interface font");
    };
    const double system = measure("System");
    EXPECT_EQ(measure(""), system);
    EXPECT_EQ(measure("system"), system);
    EXPECT_EQ(measure(platform::InterfaceFontFamily()), system);
    EXPECT_EQ(measure("No Such Font Family 42"), system);
}

TEST_F(GraphicsTest, FontListAnswersIgnoringCase) {
    EXPECT_TRUE(platform::FontInstalled(font));
    std::string upper = font;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(platform::FontInstalled(upper));
    EXPECT_TRUE(platform::FontInstalled("System"));
    EXPECT_FALSE(platform::FontInstalled("No Such Font Family 42"));
    const auto fonts = platform::InstalledFonts();
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end());
    EXPECT_FALSE(platform::AddFontFile(std::string(ORVIX_TEST_DATA_DIR) + "/DejaVuSans-LICENSE.txt"));
}

// What a line can ink holds every pixel drawing it inks, overhangs, slants and underline included,
// and little more across (a repaint beside the line draws no text on the strength of it).
TEST_F(GraphicsTest, ALinesInkHoldsEveryPixelItsDrawingInks) {
    struct Case {
        const char* text;
        bool interfaceFont;
        double size;
        bool bold, italic, underline;
    };
    const Case cases[] = {
        {"Wedding", false, 20, false, false, false},  {"Smith Wedding a", true, 13, false, false, false},
        {"fly jump", false, 24, false, true, false},  {"Wall f", true, 16, true, true, false},
        {"AVAW Ty.", false, 30, true, false, false},  {"under ", false, 18, false, false, true},
        {"Ünïcödé ß", true, 15, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto picture = Picture::Create(400, 120);
        auto& g = *picture->Graphics();
        g.SetTextFont(c.interfaceFont ? "System" : font);
        g.SetTextSize(c.size);
        g.SetBold(c.bold);
        g.SetItalic(c.italic);
        g.SetUnderline(c.underline);
        g.DrawString(c.text, 40, 60);
        const auto inked = Ink(*picture);
        auto ink = g.LineInk(c.text);
        ink.Left += 40;
        ink.Top += 60;
        ASSERT_GT(inked.Width, 0);
        EXPECT_EQ(inked.Intersected(ink), inked)
            << RectText(inked) << " inked, " << RectText(ink) << " measured";
        EXPECT_LE(ink.Width, inked.Width + 6)
            << RectText(inked) << " inked, " << RectText(ink) << " measured";
    }
}
