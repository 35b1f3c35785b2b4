// The designer's canvas and a canvas that only shows the same page at another size, as the
// preview panel makes its own: each keeps a placement of its own of the page's items, and neither
// moves, lays out or recomposes what the other placed.
#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "model/page/DropEdits.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"

#include <functional>
#include <string>
#include <tuple>

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

class ShowingCanvasTest : public CanvasTest {
protected:
    ShowingCanvasTest() {
        designer->SetRole(OrvixCanvas::PageRole::Edits);
        designer->SetPage(page);
        designer->ScaleToExact(600, 400);
        zone = AddZone(designer, 0.1, 0.1, 0.5, 0.5);
        frames = {AddFrame(designer, zone, {10, 10, 100, 80}), AddFrame(designer, zone, {130, 10, 100, 80})};
        // The designer's placement stands laid out and composed.
        const auto designed = Placed(designer, zone);
        designed->SetLayoutInvalid(false);
        designed->SetImagesCache(platform::Picture::Create(300, 200, 32));
        for (const auto& frame : designed->ImageFrames())
            frame->SetImageCache(platform::Picture::Create(100, 80, 32));
        designer->Items().Update(CanvasItemManager::Areas::Repainted);

        shower->SetRole(OrvixCanvas::PageRole::ShowsOnly);
        shower->SetExportMode(true);
        shower->SetAllInputSuppressed(true);
        shower->SetPage(page);
        shower->ScaleToExact(300, 200);
    }

    // What a placement of the zone and its frames keeps for the canvas that placed them.
    static auto Standing(const PlacedZone& shown) {
        std::vector<std::tuple<double, double, double, double, const platform::Picture*>> kept;
        for (const auto& frame : shown.ImageFrames())
            kept.emplace_back(frame->Left(), frame->Top(), frame->Width(), frame->Height(),
                              frame->ImageCache().get());
        return std::tuple(shown.Left(), shown.Top(), shown.Width(), shown.Height(), shown.LayoutInvalid(),
                          shown.ImagesCache().get(),
                          shown.Placement() ? std::optional(shown.Placement()->View()) : std::nullopt, kept);
    }

    static void Paint(OrvixCanvas& canvas) {
        canvas.Items().Update(CanvasItemManager::Areas::Repainted);
        testsupport::RecordingGraphicsContext g;
        canvas.Draw(g, nullptr);
    }

    std::shared_ptr<CanvasContent> page = MakePage(1200, 800);
    std::shared_ptr<TestCanvas> designer = std::make_shared<TestCanvas>();
    std::shared_ptr<OrvixCanvas> shower = std::make_shared<OrvixCanvas>();
    std::shared_ptr<DropZone> zone;
    std::vector<std::shared_ptr<ImageFrame>> frames;
};

// Whatever the showing canvas does with the page, the designer's placement of the zone stays as the
// designer laid it out, and the right arrow there moves it one of the designer's pixels.
TEST_F(ShowingCanvasTest, TheShowingCanvasLeavesTheDesignersZoneAndFramesAsTheyStood) {
    const auto before = Standing(*Placed(designer, zone));
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"paint", [&] { Paint(*shower); }},
        {"hit test",
         [&] {
             shower->Items().Update(CanvasItemManager::Areas::Kept);
             // The zone lies at (30, 20, 150, 100) on the showing canvas, at (60, 40, 300, 200) on
             // the designer's.
             EXPECT_EQ(shower->ZoneAt({35, 25}, false), zone);
             EXPECT_EQ(shower->ZoneAt({200, 150}, false), nullptr);
             EXPECT_EQ(shower->Items().ItemAt({35, 25}), zone);
         }},
        {"its page's zones change", [&] {
             page->AddChild(DropZone::Create(page->Engine(), 0.7, 0.7, 0.2, 0.2, page->Id()), {});
             Paint(*shower);
         }}};
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        act();
        EXPECT_EQ(Standing(*Placed(designer, zone)), before);
        EXPECT_EQ(designer->ZoneAt({200, 150}, false), zone);
        EXPECT_EQ(designer->ZoneAt({35, 25}, false), nullptr);
    }

    FrameKeyCommands::NudgeItem(*designer, *zone, true, 1);
    EXPECT_EQ(Placed(designer, zone)->Left(), 61);
    EXPECT_NEAR(zone->LeftPercent(), 61.0 / 600, 1e-9);
}

// The showing canvas keeps its own placement through the designer's paints and changes of the
// designer's own placement until the page changes; then it shows the edit at its own size.
TEST_F(ShowingCanvasTest, TheShowingCanvasKeepsItsPlacementUntilThePageTellsItOfAnEdit) {
    Paint(*shower);
    const auto placement = shower->Items().Placing(zone);
    const auto shown = Standing(*placement);
    EXPECT_EQ(std::get<0>(shown), 30);
    EXPECT_EQ(std::get<2>(shown), 150);
    // The page's frame answers each canvas's placement of it there.
    EXPECT_EQ(shower->Items().Placing(frames[1]), placement->ImageFrames()[1]);
    EXPECT_EQ(designer->Items().Placing(frames[1]), Placed(designer, zone)->ImageFrames()[1]);
    EXPECT_NE(designer->Items().Placing(frames[1]), placement->ImageFrames()[1]);

    designer->ScaleToExact(900, 600);
    Paint(*designer);
    EXPECT_EQ(Standing(*shower->Items().Placing(zone)), shown);

    // The right arrow in the designer: the page's zone takes the move, 90 of the designer's pixels
    // (from 90 to 180 of its 900, a fifth of the page), and the showing canvas places its zone
    // where the designer put it.
    ASSERT_EQ(Placed(designer, zone)->Left(), 90);
    FrameKeyCommands::NudgeItem(*designer, *zone, true, 90);
    Paint(*shower);
    EXPECT_NEAR(zone->LeftPercent(), 0.2, 1e-9);
    const auto moved = shower->Items().Placing(zone);
    EXPECT_EQ(moved->Left(), 60);
    EXPECT_EQ(moved->Top(), 20);
    EXPECT_EQ(moved->Width(), 150);
    EXPECT_EQ(Placed(designer, zone)->Left(), 180);
    EXPECT_EQ(shower->ZoneAt({65, 25}, false), zone);
    EXPECT_EQ(shower->ZoneAt({35, 25}, false), nullptr);
}

// An edited image reloads every canvas showing the page, each in its own placement: the designer's
// is laid out again on the designer's view, whatever a planner's tile (whose drops edit the page but
// which paints nothing) or a canvas that shows only do.
TEST_F(ShowingCanvasTest, AnEditedImageLeavesTheDesignersZoneOnTheDesignersView) {
    EventManager bus;
    const auto window = std::make_shared<FlatUIObject>();
    window->AddChild(designer);
    const auto tile = std::make_shared<OrvixCanvas>();
    tile->SetRole(OrvixCanvas::PageRole::Edits);
    tile->SetIgnorePaint(true);
    tile->SetPage(page);
    tile->ScaleToWidth(120, true);
    window->AddChild(tile);
    window->AddChild(shower);

    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageEditedComplete));
    const auto designed = Placed(designer, zone);
    EXPECT_EQ(designed->Left(), 60);
    EXPECT_EQ(designed->Width(), 300);
    EXPECT_EQ(designed->Placement().value_or(ZonePlacement{}).View(), designer->View());
    EXPECT_TRUE(designed->LayoutInvalid());
    EXPECT_EQ(designed->ImageFrames()[0]->ImageCache(), nullptr);
}

// A page edit that leaves the zone's layout and its size on the showing canvas as they were (a nudge
// or a pan in the designer) leaves the showing canvas's placement with what it laid out there, and
// the pictures it composed that the edit left; a change of the zone's layout, or of its size there,
// lays it out anew.
TEST_F(ShowingCanvasTest, TheShowingCanvasKeepsItsLayoutAndPicturesThroughAMoveOrAPan) {
    // Photographs wider than their frames, which a pan moves across.
    for (const auto& frame : frames) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(3000, 1000);
        image->SetProxyPicture(platform::Picture::Create(300, 100, 32));
        frame->SetImage(image, {});
    }
    const auto composed = platform::Picture::Create(150, 100, 32);
    const auto framePicture = platform::Picture::Create(50, 40, 32);
    const auto standAsComposed = [&] {
        Paint(*shower);
        const auto copy = shower->Items().Placing(zone);
        copy->SetLayoutInvalid(false);
        copy->SetImagesCache(composed);
        for (const auto& frame : copy->ImageFrames())
            frame->SetImageCache(framePicture);
        return copy;
    };
    // Whether the placement kept the layout, the zone's picture and each frame's, once it follows
    // the page (before it is made ready to draw).
    using Kept = std::tuple<bool, bool, bool, bool>;
    const auto kept = [&](const std::shared_ptr<PlacedZone>& former) {
        const auto left = former->ImageFrames()[1]->Left();
        const auto copy = shower->Items().Placing(zone);
        EXPECT_EQ(copy, former) << "the showing canvas keeps its placement";
        return Kept{!copy->LayoutInvalid() && copy->ImageFrames()[1]->Left() == left,
                    copy->ImagesCache() == composed, copy->ImageFrames()[0]->ImageCache() == framePicture,
                    copy->ImageFrames()[1]->ImageCache() == framePicture};
    };

    const struct {
        std::string name;
        std::function<void()> edit;
        Kept kept;
    } cases[]{{"nudged",
               [&] { FrameKeyCommands::NudgeItem(*designer, *zone, true, 30); },
               {true, true, true, true}},
              {"the first frame panned in the designer",
               [&] {
                   designer->Items().Pan(frames[0], 12, 0);
                   const auto designed = Placed(designer, zone);
                   designer->Items().ItemEdited(
                       *zone, PageEdits::CommitCrop(*page, *designed, *designed->ImageFrames()[0]).Areas);
               },
               {true, true, false, true}},
              {"the zone invalidated", [&] { zone->Invalidate(); }, {false, false, false, false}},
              {"resized",
               [&] {
                   Placed(designer, zone)->SetSize(designer->View(), 400, 200, {});
                   designer->Items().ItemEdited(*zone, {});
               },
               {false, false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto former = standAsComposed();
        c.edit();
        EXPECT_EQ(kept(former), c.kept);
    }
}

// A pixel edit made on a canvas runs on its placement, in its own pixels, and the page's zone takes
// the fractions and snaps it left, which the other canvas then shows at its own size.
TEST_F(ShowingCanvasTest, APixelEditOnACanvasReachesThePageInFractions) {
    const struct {
        std::string name;
        std::function<void()> edit;
        double left;
        double width;
    } cases[]{{"nudged", [&] { FrameKeyCommands::NudgeItem(*shower, *zone, true, 15); }, 45, 150},
              {"dragged", [&] { shower->Aligning().DragChildTo(zone, 60, 20, 90, 100); }, 60, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zone->Resize(0.1, 0.1, 0.5, 0.5, {});
        Paint(*designer);
        Paint(*shower);

        c.edit();
        EXPECT_NEAR(zone->LeftPercent(), c.left / 300, 1e-9);
        EXPECT_NEAR(zone->WidthPercent(), c.width / 300, 1e-9);
        EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);

        Paint(*shower);
        EXPECT_EQ(shower->Items().Placing(zone)->Left(), c.left);
        Paint(*designer);
        EXPECT_EQ(Placed(designer, zone)->Left(), 2 * c.left);
    }
}

} // namespace
