// The editing canvas keeps a placement of its own of the page's items, as a showing canvas does:
// its drops, keys, tools and paints reach the page's items in fractions only (the page's items
// hold no pixels: tests/model/page/PageItemsHoldNoPixelsTest.cpp), and two editing canvases of one
// page at different sizes each keep their own placement while either edits.
#include "PointerFixture.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pointerfixtures;
using testsupport::Placed;

namespace {

class EditingPlacementTest : public PointerTest {
protected:
    void Paint() {
        canvas->Items().Update(CanvasItemManager::Areas::Repainted);
        testsupport::RecordingGraphicsContext g;
        canvas->Draw(g, nullptr);
    }
    std::shared_ptr<DropZone> ZoneAt(std::size_t index) const {
        return std::dynamic_pointer_cast<DropZone>(page->Children().at(index));
    }
    // The canvas placed each of the page's zones on its view.
    void ExpectPlacedHere() const {
        for (const auto& item : page->Children()) {
            const auto own = std::dynamic_pointer_cast<DropZone>(item);
            ASSERT_TRUE(own);
            EXPECT_EQ(Placed(canvas, own)->Placement().value_or(ZonePlacement{}).View(), canvas->View());
        }
    }
};

// Photographs dropped on the free area and into a zone, the zone nudged by the keys, dragged and
// aligned by the tools and the page painted between: the canvas shows the zones where the edits put
// them on the page.
TEST_F(EditingPlacementTest, APageEditedOnTheDesignerShowsWhereItsFractionsPutIt) {
    ASSERT_TRUE(DropImages({MakeImage(), MakeImage(200, 300)}, 300, 200));
    ASSERT_EQ(page->Children().size(), 1u);
    const auto zone = ZoneAt(0);
    const std::vector<std::pair<std::string, std::function<void()>>> edits{
        {"painted", [&] { Paint(); }},
        {"a photograph dropped into the zone",
         [&] {
             const auto at = Placed(canvas, zone)->GetPosition();
             ASSERT_TRUE(DropImages({MakeImage()}, at.X + 5, at.Y + 5));
         }},
        {"nudged by the keys", [&] { FrameKeyCommands::NudgeItem(*canvas, *zone, true, 7); }},
        {"dragged by the tool", [&] { canvas->Aligning().DragChildTo(zone, 40, 30, 300, 200); }},
        {"aligned by the tool", [&] { canvas->Aligning().AlignChild(zone, "Top"); }},
        {"painted again", [&] { Paint(); }}};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        ExpectPlacedHere();
    }
    // The canvas shows the zone where the keys and tools left it on the page.
    const auto shown = Placed(canvas, zone);
    const auto view = canvas->View();
    EXPECT_EQ(shown->Left(), view.ToCanvasX(zone->LeftPercent()));
    EXPECT_EQ(shown->Top(), view.ToCanvasY(zone->TopPercent()));
    EXPECT_EQ(shown->ImageFrames().size(), 3u);

    History::Undo();
    Paint();
    ExpectPlacedHere();
}

// Two editing canvases of one page at different sizes: each places the zone on its own view, and
// a key or a tool on either moves the page's zone in that canvas's pixels, which the other then
// shows at its own size.
TEST_F(EditingPlacementTest, TwoEditingCanvasesOfAPageEachKeepTheirOwnPlacement) {
    page->SetWidth(1200);
    page->SetHeight(800);
    const auto large = std::make_shared<OrvixCanvas>();
    large->SetPage(page);
    large->ScaleToExact(600, 400);
    const auto small = std::make_shared<OrvixCanvas>();
    small->SetPage(page);
    small->ScaleToExact(300, 200);
    const auto zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.5, 0.5, page->Id());
    page->AddChild(zone, {});
    const auto at = [&](const std::shared_ptr<OrvixCanvas>& shown) {
        const auto placed = Placed(shown, zone);
        return std::vector{placed->Left(), placed->Top(), placed->Width()};
    };
    EXPECT_EQ(at(large), (std::vector<double>{60, 40, 300}));
    EXPECT_EQ(at(small), (std::vector<double>{30, 20, 150}));
    EXPECT_NE(Placed(large, zone), Placed(small, zone));

    FrameKeyCommands::NudgeItem(*large, *zone, true, 20);
    EXPECT_NEAR(zone->LeftPercent(), 80.0 / 600, 1e-9);
    EXPECT_EQ(at(large), (std::vector<double>{80, 40, 300}));
    EXPECT_EQ(at(small), (std::vector<double>{40, 20, 150}));

    small->Aligning().DragChildTo(zone, 90, 50, 150, 100);
    EXPECT_NEAR(zone->LeftPercent(), 90.0 / 300, 1e-9);
    EXPECT_EQ(at(small), (std::vector<double>{90, 50, 150}));
    EXPECT_EQ(at(large), (std::vector<double>{180, 100, 300}));
    EXPECT_EQ(Placed(large, zone)->Placement().value_or(ZonePlacement{}).View(), large->View());
    EXPECT_EQ(Placed(small, zone)->Placement().value_or(ZonePlacement{}).View(), small->View());
}

// A pan in a frame on the designer shows on the designer's placement at its next paint without the
// zone being laid out again: the other frames keep their places and pictures, the panned one shows
// its pending pan.
TEST_F(EditingPlacementTest, APanShowsOnTheDesignersPlacementWithoutALayout) {
    ASSERT_TRUE(DropImages({MakeImage(), MakeImage()}, 300, 200));
    const auto zone = ZoneAt(0);
    Paint();
    const auto before = Placed(canvas, zone);
    ASSERT_FALSE(before->LayoutInvalid());
    const auto picture = platform::Picture::Create(8, 8, 32);
    before->ImageFrames()[1]->SetImageCache(picture);
    const auto box = [](const PlacedFrame& frame) {
        return std::vector{frame.Left(), frame.Top(), frame.Width(), frame.Height()};
    };
    const auto placedBefore = box(*before->ImageFrames()[1]);

    canvas->Items().Pan(zone->ImageFrames()[0], 5, 0);
    const auto after = Placed(canvas, zone);
    EXPECT_FALSE(after->LayoutInvalid());
    EXPECT_EQ(after->ImageFrames()[0]->ShiftCenterX(), 5);
    EXPECT_EQ(after->ImageFrames()[0]->ImageCache(), nullptr);
    EXPECT_EQ(after->ImageFrames()[1]->ImageCache(), picture);
    EXPECT_EQ(box(*after->ImageFrames()[1]), placedBefore);
}

} // namespace
