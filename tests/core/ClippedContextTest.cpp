// A context clipped to an area of another draws there in the other's coordinates.
#include "core/drawing/ClippedContext.h"
#include "core/drawing/HostGraphicsContext.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using testsupport::RecordingGraphicsContext;

TEST(ClippedContextTest, DrawingLandsInTheAreaInTheSurfacesOwnCoordinates) {
    RecordingGraphicsContext surface;
    surface.width = 300;
    surface.height = 200;
    ClippedContext part(surface, 50, 60, 30, 40);
    EXPECT_EQ(part.Width(), 300) << "code keeping to the surface keeps working";
    EXPECT_EQ(part.Height(), 200);

    part.SetForeColor(0x00123456);
    part.FillRect(55, 65, 10, 10);
    part.DrawLine(50, 60, 79, 99);
    part.DrawRect(40, 50, 100, 100); // through its bars, which FillRect draws
    part.DrawString("caption", 60, 80);
    const auto inner = part.Clip(60, 70, 5, 5);

    ASSERT_EQ(surface.clips.size(), 1u);
    EXPECT_EQ(surface.CallsNamed("Clip")[0].args, (std::vector<int>{50, 60, 30, 40}));
    const auto& area = *surface.clips[0];
    const auto fills = area.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{5, 5, 10, 10}));
    EXPECT_EQ(fills[0].colour, 0x00123456u) << "the state reaches the area";
    EXPECT_EQ(fills[1].args, (std::vector<int>{-10, -10, 100, 1}));
    EXPECT_EQ(area.CallsNamed("DrawLine")[0].args, (std::vector<int>{0, 0, 29, 39}));
    EXPECT_EQ(area.CallsNamed("DrawString")[0].args, (std::vector<int>{10, 20, 0, 0}));
    EXPECT_EQ(area.CallsNamed("Clip")[0].args, (std::vector<int>{10, 10, 5, 5}));
    EXPECT_EQ(inner->Width(), 5);
}

// Rectangles filled together cover every pixel as the same rectangles filled one by one, through
// a clipped area of a picture's context, translucent, empty, inverted and reaching past the area's
// edges included.
TEST(ClippedContextTest, RectanglesFilledTogetherPaintWhatEachFilledAloneWould) {
    const std::vector<platform::Rect> rects{{12, 14, 30, 1},  {11, 13, 1, 20}, {8, 8, 60, 60},
                                            {20, 20, 0, 5},   {25, 25, -3, 4}, {-5, 30, 100, 2},
                                            {15, 40, 10, 10}, {16, 41, 8, 8}};
    const auto paint = [&](bool together) {
        auto picture = platform::Picture::Create(80, 60);
        HostGraphicsContext surface(picture->Graphics());
        ClippedContext part(surface, 10, 12, 40, 35);
        part.SetForeColor(0xC0204080); // translucent: overlaps darken twice
        if (together)
            part.FillRects(rects);
        else
            for (const auto& rect : rects)
                part.FillRect(rect.Left, rect.Top, rect.Width, rect.Height);
        return picture;
    };
    const auto alone = paint(false);
    const auto together = paint(true);
    int differing = 0;
    for (int y = 0; y < alone->Height(); ++y)
        for (int x = 0; x < alone->Width(); ++x)
            differing += alone->Pixel(x, y) != together->Pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(alone->Pixel(20, 20), 0xFFFFFFu) << "nothing was drawn";
    EXPECT_EQ(alone->Pixel(5, 5), together->Pixel(5, 5));
}
