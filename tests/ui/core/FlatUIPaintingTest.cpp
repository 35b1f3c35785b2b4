// Painting down the tree (which areas each object gets, clipping, backgrounds, scrolling),
// invalidation up the tree, ticks, the bevel box and the grid layouts.
#include "support/FlatUIFixture.h"

#include "core/log/AppLog.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::Rect;
using testsupport::RecordingFlatObject;
using testsupport::RecordingGraphicsContext;

namespace {

class FlatUIPainting : public FlatUIFixture {
protected:
    std::shared_ptr<RecordingFlatObject> top = MakeTop();
    RecordingGraphicsContext g;

    std::shared_ptr<RecordingFlatObject> MakeTop() {
        auto object = std::make_shared<RecordingFlatObject>("top", log);
        object->Reposition({0, 0, 200, 200});
        return object;
    }
    void Paint(const std::vector<Math::AABB>& areas) { top->Paint({g, areas, 0, {}, {}}); }
};

void ExpectBoxes(const std::vector<Math::AABB>& actual, const std::vector<Rect>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].X, expected[i].Left);
        EXPECT_EQ(actual[i].Y, expected[i].Top);
        EXPECT_EQ(actual[i].Width, expected[i].Width);
        EXPECT_EQ(actual[i].Height, expected[i].Height);
    }
}

TEST_F(FlatUIPainting, AnObjectGetsTheInvalidAreasThatMeetItInItsOwnCoordinates) {
    auto panel = RecordingFlatObject::AddTo(top, "panel", {20, 5, 100, 100}, log);
    auto object = RecordingFlatObject::AddTo(panel, "object", {30, 20, 40, 40}, log); // at root (50, 25)
    Paint({Math::AABB(10, 10, 100, 20), Math::AABB(0, 150, 10, 10)});
    ASSERT_EQ(object->paintedAreas.size(), 1u);
    ExpectBoxes(object->paintedAreas[0], {{0, 0, 40, 5}});
    ASSERT_EQ(g.clips.size(), 3u); // top, panel, object: each clipped to itself in the root's context
    EXPECT_EQ(g.clips[2]->width, 40);
    EXPECT_EQ(g.clips[2]->height, 40);
}

TEST_F(FlatUIPainting, NoAreasMeanEverything) {
    auto object = RecordingFlatObject::AddTo(top, "object", {10, 10, 30, 20}, log);
    Paint({});
    ASSERT_EQ(object->paintedAreas.size(), 1u);
    ExpectBoxes(object->paintedAreas[0], {{0, 0, 30, 20}});
}

TEST_F(FlatUIPainting, HiddenOrUnpaintedObjectsSkipTheirSubtreeButAreNoLongerInvalid) {
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "no paint");
        auto parent = RecordingFlatObject::AddTo(top, "parent", {0, 0, 50, 50}, log);
        auto child = RecordingFlatObject::AddTo(parent, "child", {0, 0, 10, 10}, log);
        parent->Invalidate();
        if (hide)
            parent->SetVisible(false);
        else
            parent->SetNoPaint(true);
        Paint({});
        EXPECT_EQ(parent->Count("Paint"), 0);
        EXPECT_EQ(child->Count("Paint"), 0);
        EXPECT_FALSE(parent->AlreadyInvalid());
        parent->Close();
    }
}

TEST_F(FlatUIPainting, AnObjectWithoutAreaPaintsItsChildrenOnlyWhenNotConstraining) {
    for (const bool constrain : {false, true}) {
        SCOPED_TRACE(constrain ? "constrained" : "free");
        auto parent = RecordingFlatObject::AddTo(top, "parent", {10, 10, 0, 30}, log);
        parent->SetConstrainChildren(constrain);
        auto child = RecordingFlatObject::AddTo(parent, "child", {0, 0, 10, 10}, log);
        Paint({});
        EXPECT_EQ(parent->Count("Paint"), 0);
        EXPECT_EQ(child->Count("Paint"), constrain ? 0 : 1);
        parent->Close();
        log->clear();
    }
}

TEST_F(FlatUIPainting, AFreeChildOutsideItsParentIsPaintedWhereItIsInvalid) {
    auto parent = RecordingFlatObject::AddTo(top, "parent", {0, 0, 20, 20}, log);
    auto outside = RecordingFlatObject::AddTo(parent, "outside", {100, 100, 10, 10}, log);
    Paint({Math::AABB(100, 100, 5, 5)});
    EXPECT_EQ(parent->Count("Paint"), 0);
    ASSERT_EQ(outside->paintedAreas.size(), 1u);
    ExpectBoxes(outside->paintedAreas[0], {{0, 0, 5, 5}});
}

TEST_F(FlatUIPainting, AConstrainingParentSkipsChildrenBeyondItsRightEdgeButNotThoseTouchingItsLeft) {
    auto parent = RecordingFlatObject::AddTo(top, "parent", {50, 50, 40, 40}, log);
    parent->SetConstrainChildren(true);
    auto touchingLeft = RecordingFlatObject::AddTo(parent, "touchingLeft", {-10, 0, 10, 10}, log);
    auto beyondRight = RecordingFlatObject::AddTo(parent, "beyondRight", {40, 0, 10, 10}, log);
    auto inside = RecordingFlatObject::AddTo(parent, "inside", {35, 35, 10, 10}, log);
    Paint({});
    EXPECT_EQ(touchingLeft->Count("Paint"), 0); // asked, but none of its own area is invalid inside
    EXPECT_EQ(beyondRight->Count("Paint"), 0);
    ASSERT_EQ(inside->paintedAreas.size(), 1u);
    ExpectBoxes(inside->paintedAreas[0], {{0, 0, 5, 5}}); // cut to the parent
}

TEST_F(FlatUIPainting, OnlyABackColourNotFullyClearIsFilled) {
    for (const platform::Colour colour : {0xFE000000u, 0xFF000000u, 0x00123456u}) {
        SCOPED_TRACE(colour);
        auto object = RecordingFlatObject::AddTo(top, "object", {10, 10, 30, 20}, log);
        object->SetBackColor(colour);
        g.clips.clear();
        Paint({});
        const auto fills = g.clips.back()->CallsNamed("FillRect");
        if (colour == 0xFF000000u) {
            EXPECT_TRUE(fills.empty());
        } else {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].colour, colour);
            EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 30, 20}));
        }
        object->Close();
    }
}

TEST_F(FlatUIPainting, TheOuterShadowLiesAroundTheObjectOnTheParentsContext) {
    auto object = RecordingFlatObject::AddTo(top, "object", {10, 10, 30, 20}, log);
    object->SetOuterShadow(true);
    Paint({});
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    for (const auto& fill : fills) {
        const Rect strip{fill.args[0], fill.args[1], fill.args[2], fill.args[3]};
        const bool inside =
            strip.Left >= 10 && strip.Right() <= 40 && strip.Top >= 10 && strip.Bottom() <= 30;
        EXPECT_FALSE(inside);
    }
}

TEST_F(FlatUIPainting, ContentIsShiftedByTheScrollWhileItPaintsOnly) {
    auto object = RecordingFlatObject::AddTo(top, "object", {10, 10, 30, 20}, log);
    object->Scroll(5, 7);
    Paint({});
    EXPECT_EQ(object->positionWhilePainting, (platform::Point{5, 3}));
    EXPECT_EQ(object->Left(), 10);
    EXPECT_EQ(object->Top(), 10);
}

TEST_F(FlatUIPainting, APaintThatRaisesLeavesTheGeometryAndNoPaintingMark) {
    AppLog::ResetForTesting();
    auto object = RecordingFlatObject::AddTo(top, "object", {10, 10, 30, 20}, log);
    object->Scroll(5, 7);
    object->onPaint = [](IGraphicsContext&) { throw std::runtime_error("paint failed"); };
    EXPECT_THROW(Paint({}), std::runtime_error);
    EXPECT_EQ(object->Bounds(), (Rect{10, 10, 30, 20}));
    object->AddChild(std::make_shared<FlatUIObject>());
    top->AddChild(std::make_shared<FlatUIObject>());
    EXPECT_TRUE(AppLog::Lines().empty()); // no "AddChild called during Paint event"
}

TEST_F(FlatUIPainting, ScrollingMovesTheChildrenAndBack) {
    auto child = RecordingFlatObject::AddTo(top, "child", {10, 20, 5, 5}, log);
    log->clear();
    top->Scroll(5, 7);
    EXPECT_EQ(child->Bounds(), (Rect{5, 13, 5, 5}));
    EXPECT_EQ(child->Count("Moved"), 2);
    top->ScrollTo(0, 0);
    EXPECT_EQ(child->Bounds(), (Rect{10, 20, 5, 5}));
    EXPECT_EQ(top->ScrollX(), 0);
    EXPECT_EQ(top->ScrollY(), 0);
}

// A scroll repaints the scrolled object with what it holds, before and after the move, not the old
// and new place of every child: a grid of ten thousand cells asks for two repaints, not twenty
// thousand. Children reaching outside an object that does not clip them are repainted too.
TEST_F(FlatUIPainting, AScrollAsksOnceForTheObjectBeforeAndAfterNotForEachChild) {
    auto root = MakeRoot();
    for (const bool clips : {true, false}) {
        SCOPED_TRACE(clips);
        auto panel = RecordingFlatObject::AddTo(root->FlatUI(), "panel", {100, 50, 200, 100}, log);
        panel->SetConstrainChildren(clips);
        for (int row = 0; row < 500; ++row)
            RecordingFlatObject::AddTo(panel, "cell", {10, 20 * row, 50, 18}, log);
        host->invalidated.clear();
        panel->Scroll(0, 300);
        // Unclipped, the cells reach from 0 to 9998 below the panel's top, then from -300.
        const auto expected = clips ? std::vector<Rect>{{100, 50, 200, 100}, {100, 50, 200, 100}}
                                    : std::vector<Rect>{{100, 50, 200, 9998}, {100, -250, 200, 9998}};
        EXPECT_EQ(host->invalidated, expected);
        EXPECT_EQ(panel->Children()[3]->Top(), 60 - 300);
        root->FlatUI()->RemoveChild(panel);
    }
}

TEST_F(FlatUIPainting, InvalidatingAllCoversChildrenOutsideTheObject) {
    auto root = MakeRoot();
    auto object = RecordingFlatObject::AddTo(root->FlatUI(), "object", {100, 100, 50, 40}, log);
    RecordingFlatObject::AddTo(object, "hanging", {-20, 10, 30, 10}, log);
    host->invalidated.clear();
    object->InvalidateAll();
    EXPECT_EQ(host->invalidated, (std::vector<Rect>{{80, 100, 70, 40}})); // from x = -20 in the object
    EXPECT_TRUE(object->AlreadyInvalid());
}

TEST_F(FlatUIPainting, TheDebugOverlayShowsOnce) {
    auto object = RecordingFlatObject::AddTo(top, "object", {0, 0, 30, 20}, log);
    object->DebugDraw()->FillRect(0, 0, 5, 5);
    Paint({});
    EXPECT_EQ(g.clips.back()->CallsNamed("DrawPicture").size(), 1u);
    g.clips.clear();
    Paint({});
    EXPECT_TRUE(g.clips.back()->CallsNamed("DrawPicture").empty());
}

TEST_F(FlatUIPainting, ChildrenTickBeforeTheirParentAndNoLongerAreInvalid) {
    auto child = RecordingFlatObject::AddTo(top, "child", {0, 0, 5, 5}, log);
    child->Invalidate();
    log->clear();
    top->Tick(15);
    EXPECT_EQ(*log, (testsupport::EventLog{"child Tick", "top Tick"}));
    EXPECT_EQ(child->ticks, std::vector<double>{15});
    EXPECT_FALSE(child->AlreadyInvalid());
}

TEST_F(FlatUIPainting, TheBevelBoxTakesItsColoursFromTheState) {
    struct Case {
        const char* name;
        bool enabled;
        BevelState state;
        std::vector<platform::Colour> colours; // fill, border, top line, inner lines
    };
    const std::vector<Case> cases = {
        {"normal", true, BevelState::Normal, {0xF0F0F0, 0x60000000, 0xFFFFFF, 0xD0D0D0}},
        {"hovered", true, BevelState::Hovered, {0xE0F0FF, 0x60000000, 0xFFFFFF, 0xC0D0E0}},
        {"pressed", true, BevelState::Pressed, {0xC0C0C0, 0x60000000, 0x606060, 0xC0C0C0}},
        {"disabled though pressed", false, BevelState::Pressed, {0xE0E0E0, 0xC0C0C0, 0xE0E0E0, 0xE0E0E0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGraphicsContext box;
        auto object = RecordingFlatObject::AddTo(top, "object", {0, 0, 40, 20}, log);
        top->SetEnabled(c.enabled);
        object->DrawBevelBox(box, c.state);
        ASSERT_EQ(box.calls.size(), 6u);
        EXPECT_EQ(box.calls[0].name, "FillRect");
        EXPECT_EQ(box.calls[0].args, (std::vector<int>{0, 0, 40, 20}));
        EXPECT_EQ(box.calls[1].name, "DrawRect");
        EXPECT_EQ(box.calls[2].args, (std::vector<int>{1, 1, 38, 1}));
        EXPECT_EQ(box.calls[3].args, (std::vector<int>{1, 2, 1, 18}));
        EXPECT_EQ(box.calls[4].args, (std::vector<int>{38, 2, 38, 18}));
        EXPECT_EQ(box.calls[5].args, (std::vector<int>{1, 18, 38, 18}));
        const std::vector<platform::Colour> colours{box.calls[0].colour, box.calls[1].colour,
                                                    box.calls[2].colour, box.calls[5].colour};
        EXPECT_EQ(colours, c.colours);
        top->SetEnabled(true);
        object->Close();
    }
}

TEST_F(FlatUIPainting, TheFittingGridTakesAsManyColumnsAsFitAndStopsAtOneForCellsWithoutWidth) {
    struct Case {
        const char* name;
        int cellWidth;
        int availableWidth;
        int minimumSpacing;
        GridEdges edges;
        std::vector<Rect> placed; // of the first three children
    };
    const std::vector<Case> cases = {
        // 3 x 30 + 20 = 110 does not fit: two columns, spread over the spare 40.
        {"flush", 30, 100, 10, GridEdges::Flush, {{0, 0, 30, 20}, {70, 0, 30, 20}, {0, 60, 30, 20}}},
        // 3 x 30 + 40 = 130 does not fit: (100 - 60) / 3 = 13 between and around.
        {"spaced", 30, 100, 10, GridEdges::Spaced, {{13, 13, 30, 20}, {56, 13, 30, 20}, {13, 46, 30, 20}}},
        {"one fits", 30, 50, 10, GridEdges::Flush, {{0, 0, 30, 20}, {0, 30, 30, 20}, {0, 60, 30, 20}}},
        {"none fits", 30, 20, 10, GridEdges::Flush, {{0, 0, 30, 20}, {0, 30, 30, 20}, {0, 60, 30, 20}}},
        {"no width", 0, 100, 0, GridEdges::Flush, {{0, 0, 0, 20}, {0, 20, 0, 20}, {0, 40, 0, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = std::make_shared<FlatUIObject>();
        for (int i = 0; i < 3; ++i)
            RecordingFlatObject::AddTo(grid, "cell", {0, 0, c.cellWidth, 20}, log);
        grid->GridLayout(grid->Children(), {0, 0}, c.availableWidth, c.minimumSpacing, c.edges);
        for (std::size_t i = 0; i < c.placed.size(); ++i)
            EXPECT_EQ(grid->Children()[i]->Bounds(), c.placed[i]) << "child " << i;
    }
}

TEST_F(FlatUIPainting, ThePlacingGridCentresEachChildInItsCellAndZeroColumnsMakeOneRow) {
    auto grid = std::make_shared<FlatUIObject>();
    RecordingFlatObject::AddTo(grid, "small", {0, 0, 10, 10}, log);
    RecordingFlatObject::AddTo(grid, "large", {0, 0, 30, 20}, log);
    grid->GridLayout(grid->Children(), {5, 6}, 1, {30, 20}, 4, 2);
    EXPECT_EQ(grid->Children()[0]->Bounds(), (Rect{17, 13, 10, 10}));
    EXPECT_EQ(grid->Children()[1]->Bounds(), (Rect{7, 32, 30, 20}));
    grid->GridLayout(grid->Children(), {0, 0}, 0, {30, 20}, 4, 0);
    EXPECT_EQ(grid->Children()[0]->Top(), 5);
    EXPECT_EQ(grid->Children()[1]->Left(), 34);
    EXPECT_EQ(grid->Children()[1]->Top(), 0);
}

} // namespace
