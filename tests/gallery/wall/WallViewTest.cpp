// The off-screen wall view paints the room photograph over its whole size with the frames at
// their places, a wall without a room in plain light grey, and nothing while it has no size.
#include "../GalleryFixture.h"

#include "gallery/wall/WallView.h"
#include "support/RecordingGraphicsContext.h"

namespace {

using namespace galleryfixtures;

class WallViewTest : public GalleryTest {
protected:
    std::shared_ptr<GD::UI::WallView> shown = std::make_shared<GD::UI::WallView>();
    GD::UI::WallView& view = *shown;
};

TEST_F(WallViewTest, AWallWithoutRoomIsPlainLightGreyAtTheViewsSize) {
    view.SetWall(std::make_shared<WallData>());
    testsupport::RecordingGraphicsContext unsized;
    view.Draw(unsized, false);
    EXPECT_TRUE(unsized.calls.empty());

    view.SetWidth(600);
    view.SetHeight(300);
    testsupport::RecordingGraphicsContext g;
    view.Draw(g, false);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].name, "FillRect");
    EXPECT_EQ(g.calls[0].args, (std::vector<int>{0, 0, 600, 300}));
    EXPECT_EQ(g.calls[0].colour, GD::UI::WallView::kNoRoomColor);
}

TEST_F(WallViewTest, TheRoomFillsTheViewAndTheFramesHangAtItsScale) {
    const auto wall = WallIn(Room(120, 80));
    Hang(wall, Size(20, 16), 30, 12);
    view.SetWall(wall);
    view.SetWidth(600); // 5 pixels to the inch
    view.SetHeight(400);
    testsupport::RecordingGraphicsContext g;
    view.Draw(g, false);
    const auto visible = g.draws;
    ASSERT_EQ(visible.size(), 3u); // the room, the shadow, the frame
    EXPECT_EQ(std::vector({visible[0].destX, visible[0].destY, visible[0].destWidth, visible[0].destHeight}),
              std::vector({0, 0, 600, 400}));
    EXPECT_EQ(std::vector({visible[2].destX, visible[2].destY, visible[2].destWidth, visible[2].destHeight}),
              std::vector({150, 60, 100, 80}));

    testsupport::RecordingGraphicsContext plain;
    view.Draw(plain, true);
    EXPECT_EQ(plain.draws.size(), 2u);
}

} // namespace
