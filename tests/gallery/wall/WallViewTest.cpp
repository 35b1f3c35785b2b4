// The off-screen wall view paints a wall without a room picture in plain light grey, at its own
// size, and nothing while it has no size.
#include "gallery/wall/WallView.h"
#include "model/project/GalleryWalls.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

namespace {

TEST(WallViewTest, AWallWithoutRoomIsPlainLightGreyAtTheViewsSize) {
    GD::UI::WallView view;
    view.SetWall(std::make_shared<GD::Data::WallData>());
    testsupport::RecordingGraphicsContext unsized;
    view.Draw(unsized, false);
    EXPECT_TRUE(unsized.CallsNamed("FillRect").empty());

    view.SetWidth(600);
    view.SetHeight(300);
    testsupport::RecordingGraphicsContext g;
    view.Draw(g, false);
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 600, 300}));
    EXPECT_EQ(fills[0].colour, GD::UI::WallView::kNoRoomColor);
}

} // namespace
