// The pointer on a wall view, through the flat interface's dispatch: a click selects a canvas
// alone, a rubber band selects the canvases it overlaps, a border drag of the selection moves its
// canvases with snapping to their neighbours and keeps them on the wall, Backspace deletes a
// band's selection with one undo step, and a double click asks to edit a single canvas.
#include "WallFixture.h"

#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallSelectTool.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeClock.h"
#include "support/FakeRoot.h"
#include "ui/core/DragPayload.h"

namespace wall_mouse_test {

using namespace wallfixtures;
using GD::UI::FrameControl;

class WallMouseTest : public WallViewFixture {
protected:
    std::shared_ptr<FrameControl> Control() const {
        return std::dynamic_pointer_cast<FrameControl>(view->PrimaryControl());
    }
    // A press, drag steps and a release in view pixels, as the tree delivers them.
    void Gesture(const std::vector<platform::Point>& points) {
        view->MouseDown(At(points.front().X, points.front().Y));
        for (std::size_t i = 1; i < points.size(); ++i)
            view->MouseDrag(At(points[i].X, points[i].Y));
        view->MouseUp(At(points.back().X, points.back().Y));
    }
};

TEST_F(WallMouseTest, AClickSelectsTheCanvasAloneAndAClickOnTheWallClearsIt) {
    Canvas(20, 20, 10, 10);
    const auto second = Canvas(20, 20, 50, 10);
    int clicks = 0;
    view->Clicked().Add([&](WallView&) { ++clicks; });
    Painted();

    Gesture({{250, 80}});
    ASSERT_TRUE(Control());
    EXPECT_EQ(Control()->GetFrames(), FrameList({second}));
    EXPECT_TRUE(view->SelectedFrames().empty());
    EXPECT_EQ(Control()->Bounds(), (platform::Rect{196, 36, 88, 88})) << "4 pixels round the canvas";

    Gesture({{600, 300}, {601, 301}});
    EXPECT_FALSE(view->PrimaryControl());
    EXPECT_TRUE(view->SelectedFrames().empty());
    EXPECT_EQ(clicks, 2);
}

TEST_F(WallMouseTest, ARubberBandSelectsTheCanvasesItOverlapsNotThoseItOnlyTouches) {
    const auto first = Canvas(20, 20, 10, 10);  // 40 to 120 pixels
    const auto second = Canvas(20, 20, 50, 10); // 200 to 280
    Canvas(20, 20, 100, 10);                    // 400 to 480
    view->MouseDown(At(300, 200));
    view->MouseDrag(At(100, 100));
    view->Selecting().DragUpdate(100, 100); // the assistant's timer
    EXPECT_EQ(view->SelectedFrames(), FrameList({first, second})) << "in wall order";
    view->Selecting().DragUpdate(400, 100);
    ASSERT_EQ(view->SelectedFrames().size(), 0u) << "touching the third canvas's left edge only";
    view->Selecting().DragUpdate(100, 100);

    // The band is drawn between the two points, clamped to the view.
    const auto g = Painted();
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().args, std::vector<int>({100, 100, 200, 100}));
    EXPECT_EQ(fills.back().colour, GD::UI::WallSelectTool::kBandFill);

    view->MouseUp(At(100, 100));
    ASSERT_TRUE(Control());
    EXPECT_EQ(Control()->GetFrames(), FrameList({first, second}));

    // Backspace deletes them with one undo step.
    EXPECT_TRUE(view->KeyDown(KeyEvent{"\b", {}}));
    EXPECT_EQ(wall->Children().size(), 1u);
    EXPECT_FALSE(view->PrimaryControl());
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 3u);
}

TEST_F(WallMouseTest, DraggingTheSelectionsBorderMovesTheCanvasAndSnapsItToItsNeighbour) {
    const auto standing = Canvas(20, 20, 10, 10); // left-edge targets 10 and 32
    const auto moved = Canvas(20, 20, 60, 50);    // 240 to 320 by 200 to 280 pixels
    Painted();
    Gesture({{250, 240}}); // select it
    ASSERT_TRUE(Control());

    // Grab the border's left line at its middle and drag 110 pixels left: 27.5 inches, which
    // would put the left edge at 32.5; it snaps to 32.
    view->MouseDown(At(240, 240));
    view->MouseDrag(At(130, 240));
    EXPECT_DOUBLE_EQ(moved->Left(), 32);
    EXPECT_DOUBLE_EQ(moved->Top(), 50);
    EXPECT_EQ(view->Selecting().Guides().Left, 32);
    EXPECT_EQ(Control()->Left(), 32 * 4 - 4) << "the box follows the canvas";

    // The guide is drawn as a vertical line one pixel left of it.
    const auto g = Painted();
    const auto lines = g.CallsNamed("DrawLine");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().args, std::vector<int>({127, 0, 127, 400}));

    view->MouseUp(At(130, 240));
    EXPECT_EQ(view->Selecting().Guides().Left, -1);
    EXPECT_TRUE(Painted().CallsNamed("DrawLine").empty());

    // Far past the wall's edge it stops at the edge.
    view->MouseDown(At(128, 240));
    view->MouseDrag(At(-500, 240));
    view->MouseUp(At(-500, 240));
    EXPECT_DOUBLE_EQ(moved->Left(), 0);
    EXPECT_DOUBLE_EQ(standing->Left(), 10);
}

TEST_F(WallMouseTest, ADoubleClickEditsASingleCanvasUnlessTheOwnerTakesIt) {
    const auto frame = Canvas(20, 20, 10, 10);
    std::vector<std::shared_ptr<GD::Data::CanvasData>> edited;
    view->EditCanvas().Add(
        [&](WallView&, const std::shared_ptr<GD::Data::CanvasData>& page) { edited.push_back(page); });
    Painted();
    Gesture({{80, 80}});
    view->DoubleClick(At(80, 80));
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], frame->Content());

    view->DoubleClicked().Add([](WallView&) { return true; });
    view->DoubleClick(At(80, 80));
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(WallMouseTest, APictureDraggedInsideItsCanvasIsPannedAndKeptAtTheRelease) {
    const auto canvas = Canvas(40, 20, 10, 10); // a 3:2 picture in a 2:1 canvas: room to pan up and down
    Painted();
    const auto picture = view->Items().GetIFrameAt(120, 80, false);
    ASSERT_TRUE(picture);
    // The picture as the wall placed it.
    const auto shown = [&] { return view->Items().PlacementOf(*canvas)->Kept(*picture); };
    const double before = picture->CenterY();
    view->MouseDown(At(120, 80));
    view->MouseDrag(At(120, 70));
    view->Selecting().DragUpdate(120, 70);
    EXPECT_EQ(shown()->ShiftCenterY(), 10) << "pending while the button is held";
    view->MouseUp(At(120, 70));
    EXPECT_EQ(shown()->ShiftCenterY(), 0);
    EXPECT_NE(picture->CenterY(), before);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    History::Undo();
    const auto zone =
        std::dynamic_pointer_cast<DropZone>(wall->Children().front()->HeldContent()->Children().front());
    EXPECT_EQ(zone->ImageFrames().front()->CenterY(), before);
}

TEST_F(WallMouseTest, APictureAsTheFileLoadsItNamingNoZoneIsPannedAsAnyOther) {
    const auto made = Canvas(40, 20, 10, 10);   // 40 to 200 by 40 to 120 pixels
    const auto loaded = Canvas(40, 20, 10, 40); // 40 to 200 by 160 to 240 pixels
    // The picture as a load leaves it: a frame naming no zone, given to its zone as the file's rows
    // are (the zone's stored child list).
    const auto zone = std::dynamic_pointer_cast<DropZone>(loaded->Content()->Children().front());
    const auto picture = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    picture->SetImage(zone->ImageFrames().front()->GetImage(), {});
    DropZone::ClassInfo()
        .FindProperty("ImageFrames")
        ->SetValue(*zone, Variant(Variant::Array{Variant(picture)}));
    std::vector<double> centres;
    for (const int y : {80, 200}) {
        Painted();
        const auto panned = view->Items().GetIFrameAt(120, y, false);
        ASSERT_TRUE(panned);
        const double before = panned->CenterY();
        view->MouseDown(At(120, y));
        view->MouseDrag(At(120, y - 10));
        view->Selecting().DragUpdate(120, y - 10);
        EXPECT_EQ((y == 80 ? made : loaded)->Cache(), nullptr) << "the canvas shows the pan as it goes";
        view->MouseUp(At(120, y - 10));
        EXPECT_NE(panned->CenterY(), before);
        centres.push_back(panned->CenterY());
    }
    EXPECT_EQ(view->Items().GetIFrameAt(120, 200, false), picture);
    EXPECT_EQ(centres[1], centres[0]);
}

TEST_F(WallMouseTest, APressBeforeTheViewEverPaintedTakesThePictureUnderIt) {
    const auto right = CanvasOfAnEmptyAndAFullZone();
    ASSERT_EQ(right->ImageFrames().size(), 1u);
    view->MouseDown(At(50, 60));
    EXPECT_EQ(view->Selecting().DraggedIFrame(), nullptr) << "on the empty zone";
    view->MouseUp(At(50, 60));
    view->MouseDown(At(100, 60));
    EXPECT_EQ(view->Selecting().DraggedIFrame(), right->ImageFrames().front());
}

TEST_F(WallMouseTest, APictureCarriedOutAsAMoveTakesItsCanvasOffTheWallAndOtherwiseStays) {
    const auto kept = Canvas(20, 20, 10, 10);
    const auto carried = Canvas(20, 20, 50, 10);
    Painted();
    const auto picture = view->Items().GetIFrameAt(240, 80, false);
    ASSERT_TRUE(picture);
    // Panned before it left its canvas, pending where the wall placed it.
    const auto shown = view->Items().PlacementOf(*carried)->Kept(*picture);
    ASSERT_TRUE(shown);
    shown->SetShiftCenterX(7);

    view->Selecting().CarriedOut(picture, DragPayload::Result::Copied);
    EXPECT_EQ(wall->Children().size(), 2u) << "a swap or no drop leaves it where it was";
    EXPECT_EQ(shown->ShiftCenterX(), 0);

    view->Selecting().CarriedOut(picture, DragPayload::Result::Moved);
    EXPECT_EQ(wall->Children(), FrameList({kept}));
}

// A picture dragged past its canvas's edge and dropped on the wall is one gesture: the new canvas
// it lands on and its canvas's leaving are one undo step, which one Ctrl+Z takes back whole (no
// second canvas of the photograph is left) and one Ctrl+Y brings back.
TEST_F(WallMouseTest, APictureCarriedOutOfItsCanvasOntoTheWallIsOneUndoStep) {
    const auto root = testsupport::RootOverFakeHost(1000, 600);
    auto& host = static_cast<testsupport::FakeSurfaceHost&>(root->Host());
    host.Open();
    root->AddChild(view);
    const auto kept = Canvas(20, 20, 10, 10);
    const auto carried = Canvas(20, 20, 50, 10);
    Painted();
    const auto photograph = carried->Content()->Children().empty()
                                ? nullptr
                                : std::dynamic_pointer_cast<DropZone>(carried->Content()->Children().front())
                                      ->ImageFrames()
                                      .front()
                                      ->GetImage();
    ASSERT_TRUE(photograph);
    const auto standing = FrameList({kept, carried});
    // The drop takes its time: its end comes well past the history's merge window.
    const auto clock = std::make_shared<testsupport::FakeClock>();
    platform::SetClock(clock);
    host.onDrag = [&](const platform::DragItem& item) {
        host.mouse = {600, 300};
        root->Event_DragOver({600, 300}, item, platform::DragAction::Move);
        root->Event_DropObject(item, platform::DragAction::Move);
        clock->AdvanceMilliseconds(500);
        return platform::DragAction::Move;
    };

    view->MouseDown(At(240, 80));
    ASSERT_TRUE(view->Selecting().DraggedIFrame());
    view->Selecting().DragStart(320, 80);
    view->MouseUp(At(320, 80));

    ASSERT_EQ(wall->Children().size(), 2u);
    EXPECT_EQ(wall->Children().front(), kept);
    const auto landed = wall->Children().back();
    EXPECT_NE(landed, carried) << "the picture landed on a canvas of its own";
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 2u) << "one undo left the new canvas beside the old";
    std::size_t showing = 0;
    for (const auto& frame : wall->Children())
        for (const auto& item : frame->Content()->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
                for (const auto& picture : zone->ImageFrames())
                    showing += picture->GetImage() == photograph;
    EXPECT_EQ(showing, 1u) << "the photograph hangs twice";
    History::Redo();
    EXPECT_EQ(wall->Children().size(), 2u);
    EXPECT_EQ(wall->Children().front()->Id(), kept->Id());
    platform::SetClock(nullptr);
}

TEST_F(WallMouseTest, APictureCarriedOutOfACanvasOfSeveralLeavesItsPageAndTheCanvasStays) {
    const auto frame = Hang(wall, Size(40, 20), 10, 10);
    const auto zone = Show(*frame->Content(), {Photo(3000, 2000), Photo(2000, 3000)});
    Painted();
    const auto picture = zone->ImageFrames().back();

    view->Selecting().CarriedOut(picture, DragPayload::Result::Moved);
    EXPECT_EQ(wall->Children(), FrameList({frame}));
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_NE(zone->ImageFrames().front(), picture);
}

TEST_F(WallMouseTest, TheOversizeWarningShowsAsATipOverItsBadgeExcludingItsLeftAndTopEdges) {
    const auto frame = Canvas(20, 20, 10, 10); // a small proxy blown up: the picture warns
    Painted();
    const auto picture = view->Items().GetIFrameAt(80, 80, false);
    ASSERT_TRUE(picture);
    // The badge and the picture's corner as the wall drew and placed the page it shows.
    const auto hit = view->Items().PictureAt(80, 80);
    ASSERT_TRUE(hit && hit->OversizeWarningRect) << "the photograph is too small for the print";
    const auto r = *hit->OversizeWarningRect;
    const auto placement = view->Items().PlacementOf(*frame);
    const auto zone = placement ? placement->KeptZoneOf(*picture) : nullptr;
    ASSERT_TRUE(zone);
    const auto& shown = *zone->ImageFrames().front();
    const int x0 = static_cast<int>(zone->Left() + shown.Left()) + view->InchToPixel(frame->Left());
    const int y0 = static_cast<int>(zone->Top() + shown.Top()) + view->InchToPixel(frame->Top());
    view->MouseMove(At(x0, y0)); // the pointer enters the view
    struct Case {
        int dx, dy;
        bool tip;
    };
    for (const auto c : {Case{r.Left + 1, r.Top + 1, true}, Case{r.Left + r.Width, r.Top + r.Height, true},
                         Case{r.Left, r.Top + 1, false}, Case{r.Left + 1, r.Top, false}}) {
        view->MouseMove(At(x0 + c.dx, y0 + c.dy));
        EXPECT_EQ(view->ToolTip().empty(), !c.tip) << c.dx << ", " << c.dy;
    }
}

} // namespace wall_mouse_test
