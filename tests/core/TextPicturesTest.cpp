#include "core/extensions/TextPictures.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/log/AppLog.h"
#include "platform/Graphics.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempHome.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

using platform::Picture;
using platform::RGB;
using Lines = std::vector<std::string>;

namespace {

class TextPicturesTest : public testing::Test {
protected:
    void SetUp() override { font = testsupport::TestFontFamily(); }

    std::shared_ptr<platform::Graphics> FontGraphics(double size, platform::Colour colour = 0) {
        auto graphics = Picture::Create(1, 1)->Graphics();
        graphics->SetTextFont(font);
        graphics->SetTextSize(size);
        graphics->SetForeColor(colour);
        return graphics;
    }

    // First and last column with ink in a row; -1, -1 when none.
    static std::pair<int, int> InkSpan(const Picture& picture, int y) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.Width(); ++x)
            if (platform::Transparency(picture.Pixel(x, y)) < 255) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }

    int LogLinesContaining(const std::string& text) const {
        int count = 0;
        for (const auto& line : AppLog::Lines())
            count += line.find(text) != std::string::npos;
        return count;
    }

    testsupport::TempHome home;
    std::string font;
};

} // namespace

// Every character 10 pixels wide; a line may be up to width + 1 wide.
TEST_F(TextPicturesTest, WrapTextBreaksAtSpacesThenBetweenCharacters) {
    testsupport::RecordingGraphicsContext context;
    struct Case {
        const char* name;
        std::string text;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        {"breaks at the space", "aaa bbb", 31, {"aaa", "bbb"}},
        {"fits on one line", "aaa bbb", 71, {"aaa bbb"}},
        {"word without space", "abcdef", 31, {"abc", "def"}},
        {"character wider than the line", "ab", 5, {"a", "b"}},
        {"empty line between line feeds", "a\n\nb", 100, {"a", "", "b"}},
        {"final line feed adds nothing", "a\n", 100, {"a"}},
        {"carriage return and line feed", "a\r\nb", 100, {"a", "b"}},
        {"lone carriage return", "a\rb", 100, {"a", "b"}},
        {"spaces run into the break", "aaa   bbb", 31, {"aaa", "bbb"}},
        {"tabs are no break points", "aa\tbb", 31, {"aa\t", "bb"}},
        {"several words", "one two three four", 81, {"one two", "three", "four"}},
        {"characters, not bytes",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         21,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"only spaces", "   ", 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extensions::WrapText(context, c.text, c.width), c.lines);
    }
}

TEST_F(TextPicturesTest, WrapTextWithoutWidthUsesTheContextsWidth) {
    testsupport::RecordingGraphicsContext context;
    context.width = 41;
    EXPECT_EQ(Extensions::WrapText(context, "aaaa bbbb", 0), (Lines{"aaaa", "bbbb"}));
    EXPECT_EQ(Extensions::WrapText(context, "aaaa bbbb", -3), (Lines{"aaaa", "bbbb"}));
}

TEST_F(TextPicturesTest, TextPictureIsCroppedToTheInk) {
    auto graphics = FontGraphics(30);
    auto picture = Extensions::TextToPicture(graphics, "H", 200, 0, 0);
    // A capital H at 30: as high as the font's capitals, with ink in both corners.
    EXPECT_NEAR(picture->Height(), 30 * 0.729, 1.5);
    EXPECT_LT(picture->Width(), graphics->StringWidth("H"));
    // Ink touches all four sides; between the stems of the H nothing is drawn.
    const auto top = InkSpan(*picture, 0);
    const auto bottom = InkSpan(*picture, picture->Height() - 1);
    EXPECT_EQ(top.first, 0);
    EXPECT_EQ(top.second, picture->Width() - 1);
    EXPECT_EQ(bottom.first, 0);
    EXPECT_EQ(bottom.second, picture->Width() - 1);
    EXPECT_EQ(picture->Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(platform::Transparency(picture->Pixel(picture->Width() / 2, 2)), 255);
}

TEST_F(TextPicturesTest, WhiteTextIsCroppedAsTightlyAsBlack) {
    auto black = Extensions::TextToPicture(FontGraphics(24, RGB(0, 0, 0)), "Tight", 300, 0, 0);
    auto white = Extensions::TextToPicture(FontGraphics(24, RGB(255, 255, 255)), "Tight", 300, 0, 0);
    auto nearWhite = Extensions::TextToPicture(FontGraphics(24, RGB(254, 254, 254)), "Tight", 300, 0, 0);
    EXPECT_EQ(white->Width(), black->Width());
    EXPECT_EQ(white->Height(), black->Height());
    EXPECT_EQ(nearWhite->Width(), black->Width());
    EXPECT_EQ(white->Pixel(1, 1), RGB(255, 255, 255));
}

TEST_F(TextPicturesTest, MaxHeightDropsLinesWhoseBaselineFallsBelowIt) {
    // Line height 16, ascent 12: baselines at 12, 28, 44.
    testsupport::RecordingGraphicsContext context;
    context.SetTextFont(font);
    context.SetTextSize(12);
    context.lineHeight = 16;
    context.ascent = 12;
    const auto twoLines = Extensions::TextToPicture(context, "H\nH", 200, 0, 0);
    const auto threeLines = Extensions::TextToPicture(context, "H\nH\nH", 200, 0, 0);
    const auto limited = Extensions::TextToPicture(context, "H\nH\nH", 200, 30, 0);
    EXPECT_EQ(threeLines->Height(), twoLines->Height() + 16);
    EXPECT_EQ(limited->Height(), twoLines->Height());
    // The first line stays whatever the limit.
    EXPECT_EQ(Extensions::TextToPicture(context, "H\nH", 200, 1, 0)->Height(),
              Extensions::TextToPicture(context, "H", 200, 0, 0)->Height());
}

TEST_F(TextPicturesTest, AlignmentPlacesShortLinesUnderLongOnes) {
    auto graphics = FontGraphics(20);
    const int wide = static_cast<int>(graphics->StringWidth("HHHHHH"));
    auto left = Extensions::TextToPicture(graphics, "HHHHHH\nH", wide, 0, 0);
    auto right = Extensions::TextToPicture(graphics, "HHHHHH\nH", wide, 0, 2);
    auto centred = Extensions::TextToPicture(graphics, "HHHHHH\nH", wide, 0, 1);
    // The bottom row holds only the short line's ink.
    const int bottom = left->Height() - 1;
    const auto leftInk = InkSpan(*left, bottom);
    const auto rightInk = InkSpan(*right, bottom);
    const auto centredInk = InkSpan(*centred, bottom);
    const int shortWidth = leftInk.second - leftInk.first;
    EXPECT_LE(leftInk.first, 1);
    EXPECT_GE(rightInk.second, right->Width() - 2);
    EXPECT_EQ(rightInk.second - rightInk.first, shortWidth);
    EXPECT_NEAR(centredInk.first, (centred->Width() - shortWidth) / 2, 2);
}

TEST_F(TextPicturesTest, TextWithoutInkGivesOnePixelAndLogsOnlyWhenItTriedToCrop) {
    auto graphics = FontGraphics(20);
    auto empty = Extensions::TextToPicture(graphics, "", 100, 0, 0);
    EXPECT_EQ(empty->Width(), 1);
    EXPECT_EQ(empty->Height(), 1);
    EXPECT_EQ(LogLinesContaining(Extensions::kUnableToTrimText), 0);

    for (const char* text : {"   ", "\n\n"}) {
        auto blank = Extensions::TextToPicture(graphics, text, 100, 0, 0);
        EXPECT_EQ(blank->Width(), 1);
        EXPECT_EQ(blank->Height(), 1);
        EXPECT_EQ(platform::Transparency(blank->Pixel(0, 0)), 255);
    }
    EXPECT_EQ(LogLinesContaining("ERROR: HostGraphicsContext | Unable to compute trim for text"), 2);
}

TEST_F(TextPicturesTest, FittedSizesStayUnderTheLimitAndAreTheLargestFound) {
    for (int height : {12, 40, 100, 333}) {
        SCOPED_TRACE(height);
        auto graphics = FontGraphics(12);
        Extensions::SetTextSizeForHeight(*graphics, height);
        EXPECT_LT(graphics->TextHeight(), height - 0.3);
        const double size = graphics->TextSize();
        graphics->SetTextSize(size + 0.5);
        EXPECT_GE(graphics->TextHeight(), height - 0.3);
    }
    for (int width : {60, 200, 600}) {
        SCOPED_TRACE(width);
        auto graphics = FontGraphics(12);
        Extensions::SetTextSizeForWidth(*graphics, width, "Fit me");
        EXPECT_LT(static_cast<int>(graphics->StringWidth("Fit me")), width - 5);
        const double size = graphics->TextSize();
        graphics->SetTextSize(size + 2);
        EXPECT_GE(static_cast<int>(graphics->StringWidth("Fit me")), width - 5);
    }
}

TEST_F(TextPicturesTest, FittedSizesHaveTheirFloorAndCeiling) {
    auto graphics = FontGraphics(12);
    Extensions::SetTextSizeForHeight(*graphics, 0);
    EXPECT_EQ(graphics->TextSize(), 1);
    Extensions::SetTextSizeForWidth(*graphics, 500, "");
    EXPECT_EQ(graphics->TextSize(), 1);
    Extensions::SetTextSizeForWidth(*graphics, 100000, "W");
    EXPECT_EQ(graphics->TextSize(), 272);
    Extensions::SetTextSizeForHeight(*graphics, 100000);
    EXPECT_EQ(graphics->TextSize(), 2064);
}

TEST_F(TextPicturesTest, StringWidthFallsBackToTheDefaultFontWhenNotInstalled) {
    const std::string text = "Measured text";
    EXPECT_EQ(Extensions::StringWidth(text, "No Such Font Family 42", 12, false, false),
              Extensions::StringWidth(text, 12));
    EXPECT_EQ(Extensions::StringWidth(text), Extensions::StringWidth(text, 12));
    EXPECT_NEAR(Extensions::StringWidth(text, 24), 2 * Extensions::StringWidth(text, 12), 1.0);
    EXPECT_DOUBLE_EQ(Extensions::StringWidth(text, font, 20, false, false),
                     FontGraphics(20)->StringWidth(text));
    EXPECT_GT(Extensions::StringWidth(text, font, 20, true, false),
              Extensions::StringWidth(text, font, 20, false, false));
}

TEST_F(TextPicturesTest, GraphicsContextForwardsToItsGraphics) {
    auto graphics = FontGraphics(18, RGB(10, 20, 30));
    graphics->SetBold(true);
    auto context = Extensions::ToGraphicsContext(graphics);
    EXPECT_NE(context, Extensions::ToGraphicsContext(graphics));
    EXPECT_EQ(context->TextFont(), font);
    EXPECT_EQ(context->TextSize(), 18);
    EXPECT_TRUE(context->Bold());
    EXPECT_EQ(context->ForeColor(), RGB(10, 20, 30));
    EXPECT_EQ(context->TextHeight(), graphics->TextHeight());
    EXPECT_EQ(context->Width(), 1);
}
