// The canvas under a pixel is the topmost one (right and bottom edges outside), and inside it the
// picture under the pixel, or with firstIfNone the canvas's first picture, as the view's canvases
// were last prepared.
#include "WallFixture.h"

#include "gallery/wall/WallItemManager.h"
#include "model/dropzones/DropZone.h"

namespace wall_hit_test {

using namespace wallfixtures;

class WallHitTest : public WallViewFixture {};

TEST_F(WallHitTest, TheLaterOfOverlappingCanvasesIsHitAndEdgesAreHalfOpen) {
    const auto below = Canvas(20, 20, 10, 10); // 40 to 120 pixels
    const auto above = Canvas(20, 20, 20, 20); // 80 to 160 pixels
    const auto& items = view->Items();
    struct Case {
        int x, y;
        std::shared_ptr<FrameData> hit;
    };
    for (const auto& c :
         {Case{90, 90, above}, Case{50, 50, below}, Case{40, 40, below}, Case{159, 159, above},
          Case{160, 100, nullptr}, Case{100, 160, nullptr}, Case{39, 50, nullptr}})
        EXPECT_EQ(items.GetChildAt(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(WallHitTest, APictureIsFoundInsideItsCanvasOrTheFirstOneWhenAskedFor) {
    const auto right = CanvasOfAnEmptyAndAFullZone();
    ASSERT_EQ(right->ImageFrames().size(), 1u);
    const auto picture = right->ImageFrames().front();
    auto& items = view->Items();
    items.Update(GD::UI::WallItemManager::Areas::Kept);

    EXPECT_EQ(items.GetIFrameAt(100, 60, false), picture);
    EXPECT_EQ(items.GetIFrameAt(50, 60, false), nullptr) << "on the empty zone";
    EXPECT_EQ(items.GetIFrameAt(50, 60, true), picture) << "the first zone that has a picture";
    EXPECT_EQ(items.GetIFrameAt(200, 200, true), nullptr) << "on no canvas";
}

} // namespace wall_hit_test
