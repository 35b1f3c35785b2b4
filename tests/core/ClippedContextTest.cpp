// A context clipped to an area of another draws there in the other's coordinates.
#include "core/drawing/ClippedContext.h"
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
