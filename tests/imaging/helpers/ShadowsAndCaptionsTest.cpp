#include "imaging/helpers/ShadowsAndCaptions.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using testsupport::DrawCall;
using testsupport::RecordingGraphicsContext;

namespace {

// The recording context's text measures.
constexpr int kLine = 16;
constexpr int kAscentPx = 12;
constexpr int kAdvancePx = 10;

RecordingGraphicsContext Sized(int width, int height) {
    RecordingGraphicsContext g;
    g.width = width;
    g.height = height;
    return g;
}

DrawCall Fill(int x, int y, int w, int h, platform::Colour colour) {
    return {"FillRect", {x, y, w, h}, colour, {}};
}

} // namespace

TEST(DropShadow, FadesOutwardFromTheFirstPixelsOutsideTheBox) {
    RecordingGraphicsContext g;
    ImageHelper::DrawDropShadow(g, Math::AABB(100, 50, 20, 10));
    const std::vector<DrawCall> expected = {
        Fill(100, 60, 20, 1, 0xC8000000), Fill(99, 49, 22, 1, 0xD0000000),  Fill(99, 50, 1, 11, 0xD0000000),
        Fill(120, 50, 1, 11, 0xD0000000), Fill(99, 61, 22, 1, 0xD8000000),  Fill(98, 49, 1, 13, 0xF0000000),
        Fill(121, 49, 1, 13, 0xF0000000), Fill(99, 62, 22, 1, 0xF0000000),  Fill(98, 48, 24, 1, 0xF8000000),
        Fill(97, 49, 1, 13, 0xF8000000),  Fill(122, 49, 1, 13, 0xF8000000), Fill(98, 62, 1, 1, 0xF8000000),
        Fill(121, 62, 1, 1, 0xF8000000),  Fill(99, 63, 22, 1, 0xF8000000)};
    EXPECT_EQ(g.calls, expected);
    EXPECT_EQ(g.ForeColor(), 0xF8000000u);
}

TEST(DropShadow, TruncatesEachCoordinateOnceFromTheBoxRealNumbers) {
    RecordingGraphicsContext g;
    ImageHelper::DrawDropShadow(g, Math::AABB(1.5, 5, 20, 10));
    EXPECT_EQ(g.calls.front(), Fill(1, 15, 20, 1, 0xC8000000));
    // Left columns at truncate(1.5 - 3) = -1, truncate(1.5 - 2) = 0 and truncate(1.5 - 1) = 0, not
    // at 1 - 3, 1 - 2 and 1 - 1.
    EXPECT_EQ(g.calls[9], Fill(-1, 4, 1, 13, 0xF8000000));
    EXPECT_EQ(g.calls[5], Fill(0, 4, 1, 13, 0xF0000000));
    EXPECT_EQ(g.calls[2], Fill(0, 5, 1, 11, 0xD0000000));
    // The right side comes from Right = 21.5.
    EXPECT_EQ(g.calls[3], Fill(21, 5, 1, 11, 0xD0000000));
    EXPECT_EQ(g.calls[10], Fill(23, 4, 1, 13, 0xF8000000));
}

TEST(EdgeShadows, DrawTheirRowsAndColumnsInFadingColours) {
    RecordingGraphicsContext up, down, right;
    ImageHelper::DrawUpwardShadow(up, 5, 20, 100);
    ImageHelper::DrawDownwardShadow(down, 5, 20, 100);
    ImageHelper::DrawRightwardShadow(right, 40, 3, 50);
    EXPECT_EQ(up.calls,
              (std::vector<DrawCall>{Fill(5, 20, 100, 1, 0xF0000000), Fill(5, 19, 100, 1, 0xF8000000)}));
    EXPECT_EQ(down.calls,
              (std::vector<DrawCall>{Fill(5, 20, 100, 1, 0xD8000000), Fill(5, 21, 100, 1, 0xF0000000),
                                     Fill(5, 22, 100, 1, 0xF8000000)}));
    EXPECT_EQ(right.calls,
              (std::vector<DrawCall>{Fill(40, 3, 1, 50, 0xF0000000), Fill(41, 3, 1, 50, 0xF8000000)}));
}

TEST(Captions, BandAlongTheBottomWithTheTextAtItsRightEnd) {
    constexpr int kHeight = kLine;
    constexpr int kAscent = kAscentPx;
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{0, 0}, Case{300, 400}}) {
        RecordingGraphicsContext g;
        ImageHelper::OverlayCaption(g, "IMG_0001.jpg", c.x, c.y, 200, 100);
        const int textWidth = 12 * kAdvancePx;
        const int bandTop = c.y + 100 - 4 - kHeight;
        ASSERT_EQ(g.calls.size(), 2u);
        EXPECT_EQ(g.calls[0], Fill(c.x, bandTop, 200, kHeight + 4, 0x80000000));
        EXPECT_EQ(g.calls[1], (DrawCall{"DrawString",
                                        {c.x + 200 - textWidth - 2, bandTop + 2 + kAscent, 0, 0},
                                        0xFFFFFF,
                                        "IMG_0001.jpg"}));
        EXPECT_EQ(g.ForeColor(), 0xFFFFFFu);
    }
}

TEST(Captions, ZeroSizesMeanTheWholeContext) {
    auto g = Sized(300, 120);
    ImageHelper::OverlayCaption(g, "a", 0, 0, 0, 0);
    EXPECT_EQ(g.calls[0].args, (std::vector<int>{0, 120 - 4 - kLine, 300, kLine + 4}));

    auto centred = Sized(300, 120);
    ImageHelper::OverlayCenteredCaption(centred, "abcd", 10, 20, 0, 999);
    EXPECT_EQ(centred.calls[0], Fill(10, 20, 300, kLine + 4, 0x50000000));
    EXPECT_EQ(centred.calls[1].args[0], 10 + 150 - 20); // centred across the 300 pixels
    EXPECT_EQ(centred.calls[1].args[1], 20 + kLine - 1);
}

TEST(Border, LiesInsideTheRectangleAndCoversEachPixelOnce) {
    auto picture = platform::Picture::Create(20, 20, 32);
    auto g = picture->Graphics();
    g->SetForeColor(0x80000000); // half transparent: a pixel painted twice would come out darker
    g->SetPenWidth(1);
    ImageHelper::DrawBorder(*g, 10, 10, 5, 4);
    const platform::Colour once = picture->Pixel(10, 10);
    EXPECT_NE(once, platform::kWhite);
    for (int y = 9; y <= 14; ++y) {
        for (int x = 9; x <= 15; ++x) {
            const bool frame =
                (x >= 10 && x <= 14 && y >= 10 && y <= 13) && (x == 10 || x == 14 || y == 10 || y == 13);
            EXPECT_EQ(picture->Pixel(x, y), frame ? once : platform::kWhite) << x << "," << y;
        }
    }
}
