// What the wall view repaints when its canvases change, and what its painting changes: nothing.
// A drag step repaints the old and new rectangles of what it moved (a canvas, the rubber band and
// the canvases it catches), a paint of those areas draws only the canvases that meet them and
// there what a whole paint draws, and a drop makes one edit of the wall, one undo step, and
// repaints only what the edit changed.
#include "WallFixture.h"

#include "core/drawing/HostGraphicsContext.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallItemManager.h"
#include "gallery/wall/WallSelectTool.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/PlacedFrame.h"
#include "platform/Graphics.h"
#include "support/FakeSurfaceHost.h"
#include "support/PaintedAreas.h"
#include "support/RectText.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

namespace wall_repaint_test {

using namespace wallfixtures;
using testsupport::RectText;
using testsupport::Within;

class WallRepaintTest : public WallViewFixture {
protected:
    WallRepaintTest() {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1000, 600};
        host = fake.get();
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        root->AddChild(parent);
    }

    // The root prepares and paints everything, as the window does.
    void PaintWindow() { root->Event_Paint({}, 1); }
    void ForgetRepaints() {
        host->invalidated.clear();
        host->wholeInvalidations = 0;
    }
    // What a repaint of the canvas covers: its rectangle with room for its shadow and handles.
    platform::Rect RepaintOf(const Math::AABB& inches) const { return view->Items().RepaintAreaOf(inches); }
    // Every repaint asked for lies within one of the areas (an empty one repaints nothing).
    void ExpectRepaintsWithin(const std::vector<platform::Rect>& areas) const {
        EXPECT_EQ(host->wholeInvalidations, 0);
        for (const auto& repainted : host->invalidated)
            EXPECT_TRUE(repainted.Width <= 0 || repainted.Height <= 0 ||
                        std::any_of(areas.begin(), areas.end(),
                                    [&](const auto& area) { return Within(repainted, area); }))
                << RectText(repainted);
    }
    // The drag passing over (x, y) and dropped there, as the tree delivers it; the repaints of
    // the drop alone are kept.
    bool DragAndDrop(DragPayload& payload, int x, int y) {
        platform::DragItem item;
        view->DragOver({{x, y}, item, platform::DragAction::Copy, &payload});
        ForgetRepaints();
        item.SetDropPosition({view->AbsoluteLeft() + x, view->AbsoluteTop() + y});
        return view->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }

    testsupport::FakeSurfaceHost* host = nullptr;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
};

TEST_F(WallRepaintTest, DraggingACanvasRepaintsNoMoreThanTheRectanglesOfTheCanvasesItTouches) {
    const auto dragged = Canvas(20, 20, 10, 12); // (40, 48, 80, 80) pixels
    const auto under = Canvas(20, 20, 40, 10);   // (160, 40, 80, 80)
    const auto far = Canvas(20, 20, 150, 70);    // (600, 280, 80, 80), never touched
    PaintWindow();
    view->MouseDown(At(50, 60));
    view->MouseUp(At(50, 60));
    ASSERT_TRUE(view->PrimaryControl());
    PaintWindow();
    const auto before = RepaintOf(dragged->GetBounds());

    // A step of the drag of the selection's border: 100 pixels right, onto the other canvas and
    // near no edge to snap to.
    view->MouseDown(At(40, 80));
    ForgetRepaints();
    view->MouseDrag(At(140, 80));
    ASSERT_DOUBLE_EQ(dragged->Left(), 35);
    const auto after = RepaintOf(dragged->GetBounds());
    ASSERT_FALSE(host->invalidated.empty());
    ExpectRepaintsWithin({before, after});

    // The window's repaint of those areas draws only there, and only the canvases that meet them.
    const auto repaint = testsupport::RepaintWindow(*root, host->invalidated, 1000, 600);
    const auto& calls = repaint.calls;
    const auto& clips = repaint.clips;
    const auto drew = [&](const std::shared_ptr<FrameData>& frame) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const auto& call) { return call.source == frame->CacheTexture().get(); });
    };
    EXPECT_TRUE(drew(dragged));
    EXPECT_TRUE(drew(under)) << "the canvas under the moved one is drawn again where it was covered";
    EXPECT_FALSE(drew(far)) << "a canvas the drag never touched is left alone";
    // Past the clips of the window's top object, the view's parent and the view, every clip is a
    // repainted area.
    ASSERT_GE(clips.size(), 4u);
    for (std::size_t i = 3; i < clips.size(); ++i)
        EXPECT_TRUE(Within(clips[i], before) || Within(clips[i], after)) << RectText(clips[i]);
}

TEST_F(WallRepaintTest, ARubberBandStepRepaintsTheBandAndTheCanvasesItCatches) {
    const auto caught = Canvas(20, 20, 10, 10); // (40, 40, 80, 80) pixels
    Canvas(20, 20, 150, 70);                    // (600, 280, 80, 80), never touched
    PaintWindow();
    view->MouseDown(At(300, 200));
    view->MouseDrag(At(200, 150));
    ForgetRepaints();
    // The assistant's timer: the band grows from (300, 200) to (200, 150), then to (100, 100),
    // where it catches the canvas.
    view->Selecting().DragUpdate(200, 150);
    view->Selecting().DragUpdate(100, 100);
    ASSERT_EQ(view->SelectedFrames(), FrameList({caught}));
    ASSERT_FALSE(host->invalidated.empty());
    ExpectRepaintsWithin({{99, 99, 203, 103}, RepaintOf(caught->GetBounds())});
}

TEST_F(WallRepaintTest, ARepaintOfSomeAreasDrawsThereWhatAWholePaintDraws) {
    // A room photograph of coloured bands, so that a misplaced part of it shows.
    const auto room = Room(200, 100);
    const auto bands = room->BackgroundImage()->Graphics();
    for (int x = 0; x < 2000; x += 50) {
        bands->SetForeColor(static_cast<platform::Colour>((x * 7) % 255 << 16 | (x * 3) % 255 << 8 | 90));
        bands->FillRect(x, 0, 50, 1000);
    }
    wall->SetWallTemplate(room);
    view->DropBackgroundCache();
    Canvas(20, 20, 10, 10);
    Canvas(30, 20, 50, 40);
    const auto whole = platform::Picture::Create(800, 400, 32);
    const auto repainted = platform::Picture::Create(800, 400, 32);
    HostGraphicsContext wholly(whole->Graphics());
    view->Draw(wholly, false);
    HostGraphicsContext partly(repainted->Graphics());
    view->Draw(partly, false);
    // Two areas, one across a canvas's edge, smeared and repainted.
    const std::vector<Math::AABB> areas{Math::AABB(30, 30, 137, 91), Math::AABB(190, 150, 200, 100)};
    partly.SetForeColor(0xFF00FF);
    for (const auto& area : areas)
        partly.FillRect(static_cast<int>(area.X), static_cast<int>(area.Y), static_cast<int>(area.Width),
                        static_cast<int>(area.Height));
    view->Paint({partly, areas, 0, {}, {}});
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            differing += whole->Pixel(x, y) != repainted->Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(WallRepaintTest, PaintingChangesNothingOfTheWallItsCanvasesOrTheSelection) {
    const auto first = Canvas(20, 20, 10, 10);
    const auto second = Canvas(40, 20, 50, 10);
    PaintWindow(); // the preparation renders the canvases' pages for the view's scale
    view->SetSelectedFrames({first});
    view->SetPrimaryControl(std::make_shared<GD::UI::FrameControl>(second));
    const auto picture = view->Items().GetIFrameAt(240, 80, false);
    ASSERT_TRUE(picture);
    // The picture as the wall placed it.
    const auto placed = [&] {
        const auto shown = view->Items().PlacementOf(*second)->Kept(*picture);
        return platform::Rect{static_cast<int>(shown->Left()), static_cast<int>(shown->Top()),
                              static_cast<int>(shown->Width()), static_cast<int>(shown->Height())};
    };
    const auto pictureRect = placed();
    const auto children = wall->Children();
    const auto rendering = second->Cache();
    // A canvas hung and a rendering dropped since the preparation are the next preparation's.
    const auto hung = Hang(wall, Size(10, 10), 120, 60);
    hung->SetWall(nullptr);
    first->SetCache(nullptr);
    const auto control = view->PrimaryControl();
    const auto snapshots = History::SnapshotCount();
    ForgetRepaints();

    testsupport::RecordingGraphicsContext g;
    g.width = 1000;
    g.height = 600;
    const Math::AABB part(0, 0, 400, 200);
    for (int paint = 0; paint < 2; ++paint) {
        view->Paint({g, {}, 0, {}, {}});
        view->Paint({g, std::span<const Math::AABB>(&part, 1), 0, {}, {}});
    }
    EXPECT_EQ(wall->Children().size(), children.size() + 1);
    EXPECT_FALSE(hung->Wall()) << "painting gives no canvas its wall";
    EXPECT_FALSE(first->Cache()) << "painting renders no page";
    EXPECT_EQ(second->Cache(), rendering);
    EXPECT_EQ(placed(), pictureRect);
    EXPECT_EQ(view->SelectedFrames(), FrameList({first}));
    EXPECT_EQ(view->PrimaryControl(), control);
    EXPECT_EQ(History::SnapshotCount(), snapshots);
    EXPECT_TRUE(host->invalidated.empty());
    EXPECT_EQ(host->wholeInvalidations, 0);

    // The preparation before the window's next paint makes what the paint needs.
    PaintWindow();
    EXPECT_EQ(hung->Wall(), wall);
    EXPECT_TRUE(first->Cache());
}

TEST_F(WallRepaintTest, ADropMakesOneEditOfTheWallWithOneUndoStepAndRepaintsOnlyWhatItChanged) {
    const auto standing = Canvas(20, 20, 10, 10); // (40, 40, 80, 80) pixels
    PaintWindow();
    struct Case {
        const char* what;
        int x, y;
        std::size_t canvases;
    };
    for (const auto& c : {Case{"onto the picture, which shows it", 80, 80, 1},
                          Case{"onto the bare wall, as a new canvas", 600, 300, 2}}) {
        SCOPED_TRACE(c.what);
        History::SetTarget(wall, false); // the case's own undo history, merging with nothing before
        const auto steps = History::SnapshotCount();
        DragPayload payload(DragPayload::Kind::Images,
                            std::vector<std::shared_ptr<Image>>{Photo(3000, 2000)});
        EXPECT_TRUE(DragAndDrop(payload, c.x, c.y));
        ASSERT_EQ(wall->Children().size(), c.canvases);
        EXPECT_EQ(History::SnapshotCount(), steps + 1);
        std::vector<platform::Rect> changed;
        for (const auto& frame : wall->Children())
            changed.push_back(RepaintOf(frame->GetBounds()));
        ASSERT_FALSE(host->invalidated.empty());
        ExpectRepaintsWithin(changed);
        PaintWindow();
    }
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 1u);
    (void)standing;
}

} // namespace wall_repaint_test

namespace wall_repaint_test {

// A press and a release repaint what they change, never the whole view: letting go of a rubber
// band repaints the band; a press on a canvas repaints the canvases whose veil goes (the controls
// repaint themselves as they come and go); the end of a canvas's move repaints where it lands.
TEST_F(WallRepaintTest, APressAndAReleaseRepaintWhatTheyChangeAndNotTheWholeView) {
    const auto first = Canvas(20, 20, 10, 12);  // (40, 48, 80, 80) pixels
    const auto second = Canvas(20, 20, 40, 10); // (160, 40, 80, 80)
    Canvas(20, 20, 150, 70);                    // (600, 280, 80, 80), never touched
    PaintWindow();
    // No repaint of the whole view, and each of `needed` inside one that was asked for.
    const auto expectRepaints = [&](const std::vector<platform::Rect>& needed, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(host->wholeInvalidations, 0);
        for (const auto& repainted : host->invalidated)
            EXPECT_FALSE(repainted.Width >= view->Width() && repainted.Height >= view->Height())
                << "the whole view repaints: " << RectText(repainted);
        for (const auto& area : needed)
            EXPECT_TRUE(std::any_of(host->invalidated.begin(), host->invalidated.end(),
                                    [&](const auto& repainted) { return Within(area, repainted); }))
                << RectText(area) << " is not repainted";
    };

    view->MouseDown(At(300, 200));
    view->MouseDrag(At(20, 20));
    view->Selecting().DragUpdate(20, 20);
    ASSERT_EQ(view->SelectedFrames().size(), 2u);
    PaintWindow();
    ForgetRepaints();
    view->MouseUp(At(20, 20));
    expectRepaints({{20, 20, 280, 180}}, "a rubber band let go");
    PaintWindow();

    ForgetRepaints();
    view->MouseDown(At(50, 60));
    ASSERT_TRUE(view->PrimaryControl());
    expectRepaints({{40, 48, 80, 80}, {160, 40, 80, 80}}, "a press on a canvas of the selection");
    ForgetRepaints();
    view->MouseUp(At(50, 60));
    expectRepaints({}, "its release");
    PaintWindow();

    view->MouseDown(At(40, 80));
    view->MouseDrag(At(40, 200));
    const auto control = std::dynamic_pointer_cast<GD::UI::FrameControl>(view->PrimaryControl());
    ASSERT_TRUE(control);
    ForgetRepaints();
    view->Selecting().DragCanvasesComplete(*control);
    expectRepaints({RepaintOf(first->GetBounds())}, "the end of a canvas's move");
}

} // namespace wall_repaint_test
