// A planner's page: opening with and without content, its canvas and menu, the events it turns
// the canvas's and the menu's actions into, the empty-page placeholder, and dragging with
// automatic scrolling and undo.
#include "PlannerFixture.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/Texture.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/minimenu/MiniMenu.h"

using namespace plannerfixtures;

namespace {

// Counts of the page's events.
struct Heard {
    explicit Heard(GenericPlannerPage& page) {
        page.SelectedHandlers().Add([this](GenericPlannerPage&) { ++selected; });
        page.ZoomToPageHandlers().Add([this](GenericPlannerPage&) { ++zoom; });
        page.DeselectedHandlers().Add([this](GenericPlannerPage&) { ++deselected; });
        page.DeletePageHandlers().Add([this](GenericPlannerPage&) { ++deletes; });
        page.SelectLayoutHandlers().Add([this](GenericPlannerPage&) { ++layouts; });
        page.OpenHandlers().Add([this](GenericPlannerPage&) { ++opened; });
    }
    int selected = 0, zoom = 0, deselected = 0, deletes = 0, layouts = 0, opened = 0;
};

// A page kind that hears the canvas's presses itself.
class PressCountingPage : public GenericPlannerPage {
public:
    using GenericPlannerPage::GenericPlannerPage;
    void CanvasClicked(OrvixCanvas& canvas, int x, int y) override {
        ++presses;
        GenericPlannerPage::CanvasClicked(canvas, x, y);
    }
    int presses = 0;
};

using PlannerPageTest = PlannerTest;

TEST_F(PlannerPageTest, AnEmptyPageOpensAtOneHundredSquareWithoutCanvasOrMenuAndDrawsThePlaceholder) {
    const auto page = std::make_shared<GenericPlannerPage>();
    Heard heard(*page);
    parent->AddChild(page);
    EXPECT_EQ(heard.opened, 1);
    EXPECT_EQ(page->Bounds(), (platform::Rect{0, 0, 100, 100}));
    EXPECT_TRUE(page->IsEmpty());
    EXPECT_EQ(page->Canvas(), nullptr);
    EXPECT_EQ(page->Menu(), nullptr);

    testsupport::RecordingGraphicsContext g;
    page->DrawEmptyPage(g);
    const auto washes = g.CallsNamed("FillRect");
    ASSERT_EQ(washes.size(), 1u);
    EXPECT_EQ(washes[0].args, (std::vector<int>{0, 0, 100, 100}));
    EXPECT_EQ(washes[0].colour, 0xF0000000u);
    ASSERT_EQ(g.draws.size(), 1u);
    EXPECT_TRUE(g.draws[0].texture);
    EXPECT_EQ(g.draws[0].destX, 18);
    EXPECT_EQ(g.draws[0].destY, 18);
    EXPECT_EQ(GenericPlannerPage::AddPictureIconTex()->Width(), 64);
    EXPECT_EQ(GenericPlannerPage::AddPictureIconTex()->Height(), 64);
}

TEST_F(PlannerPageTest, EveryPageSharesOneIconTexture) {
    const auto first = GenericPlannerPage::AddPictureIconTex();
    const auto page = std::make_shared<GenericPlannerPage>();
    testsupport::RecordingGraphicsContext g;
    page->DrawEmptyPage(g);
    EXPECT_EQ(g.calls.back().source, first.get());
    EXPECT_EQ(GenericPlannerPage::AddPictureIconTex(), first);
}

TEST_F(PlannerPageTest, APageWithContentShowsItOnAnInertCanvasWithAHiddenColumnMenuBesideIt) {
    const auto content = MakeContent(3000, 2000);
    const auto page = std::make_shared<GenericPlannerPage>(content);
    parent->AddChild(page);
    const auto& canvas = page->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(page->Children().front(), canvas);
    EXPECT_EQ(canvas->Page(), content);
    EXPECT_FALSE(canvas->AllowUI());
    EXPECT_TRUE(canvas->IgnorePaint());
    EXPECT_EQ(canvas->Bounds(), (platform::Rect{0, 0, 100, 67}));

    const auto& menu = page->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(page->Children().back(), menu);
    EXPECT_FALSE(menu->Visible());
    EXPECT_FALSE(menu->Horizontal());
    EXPECT_EQ(menu->Left(), 103);
    EXPECT_EQ(menu->Top(), 0);

    // A box of other proportions: the canvas fits inside it, and the menu keeps its distance.
    page->SetWidth(200);
    page->SetHeight(50);
    EXPECT_EQ(canvas->Width(), 75);
    EXPECT_EQ(canvas->Height(), 50);
    EXPECT_EQ(menu->Left(), 203);
}

TEST_F(PlannerPageTest, TheCanvasAndMenuActionsBecomeThePagesEvents) {
    const auto page = std::make_shared<GenericPlannerPage>(MakeContent());
    parent->AddChild(page);
    Heard heard(*page);
    page->Canvas()->CanvasClicked().Raise(4, 4);
    page->Canvas()->ItemDropped().Raise();
    EXPECT_EQ(heard.selected, 2);
    page->Canvas()->DoubleClicked().Raise(4, 4);
    EXPECT_EQ(heard.zoom, 1);
    EXPECT_EQ(heard.selected, 2);
    page->LayoutsButtonPressed(*button);
    EXPECT_EQ(heard.layouts, 1);

    page->SetSelected(false);
    page->SetSelected(true);
    page->SetSelected(false);
    EXPECT_EQ(heard.deselected, 2);

    // A page kind's override receives the canvas's events.
    const auto kind = std::make_shared<PressCountingPage>(MakeContent());
    parent->AddChild(kind);
    kind->Canvas()->CanvasClicked().Raise(1, 1);
    EXPECT_EQ(kind->presses, 1);
}

// The page takes no undo step of its own: the module's planner takes the page off its sub-project
// as one edit.
TEST_F(PlannerPageTest, TheDeleteButtonAsksThePlannerAndThePageStays) {
    WatchUndo();
    const auto page = std::make_shared<GenericPlannerPage>(MakeContent());
    parent->AddChild(page);
    Heard heard(*page);
    std::size_t snapshotsWhenAsked = 0;
    page->DeletePageHandlers().Add(
        [&](GenericPlannerPage&) { snapshotsWhenAsked = History::SnapshotCount(); });
    page->DeletePage(*button);
    EXPECT_EQ(heard.deletes, 1);
    EXPECT_EQ(snapshotsWhenAsked, 0u);
    EXPECT_EQ(page->Parent(), parent);
}

TEST_F(PlannerPageTest, ADragStepMovesThePageInFrontAndClearsThePlannersSelection) {
    AddPages(3);
    planner->SetSelectedPageIndex(0);
    const auto page = Page(0);
    page->HandleDragged(*handle, 7, 9);
    EXPECT_EQ(page->Left(), 57);
    EXPECT_EQ(page->Top(), 59);
    EXPECT_EQ(planner->Children().back(), page);
    EXPECT_EQ(planner->SelectedPageIndex(), -1);
    EXPECT_EQ(planner->SelectedPageCount(), 0);
    EXPECT_EQ(planner->DraggedPage(), page);
    page->HandleDragged(*handle, -7, -9); // steps add up
    EXPECT_EQ(page->Left(), 50);
    EXPECT_EQ(page->Top(), 50);
}

struct BandCase {
    const char* name;
    int top; // the page's top edge, in the planner (whose top is at 0, 600 high)
    bool up;
    bool down;
    int scrolled;
};

class PlannerPageBandTest : public PlannerTest, public testing::WithParamInterface<BandCase> {};

TEST_P(PlannerPageBandTest, ADraggedPageWhoseTopLiesInAFortyPixelBandScrollsThePlanner) {
    const auto& band = GetParam();
    AddPages(7);
    planner->Scrollbar()->SetValue(100);
    const auto page = Page(3);
    page->HandleDragged(*handle, 0, band.top - page->Top());
    EXPECT_EQ(page->Top(), band.top);
    EXPECT_EQ(planner->ScrollingUp(), band.up);
    EXPECT_EQ(planner->ScrollingDown(), band.down);
    EXPECT_EQ(planner->Scrollbar()->Value(), 100 + band.scrolled);

    page->HandleReleased(*handle);
    EXPECT_FALSE(planner->ScrollingUp() || planner->ScrollingDown());
    EXPECT_EQ(planner->DraggedPage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlannerPageBandTest,
                         testing::Values(BandCase{"Top39", 39, true, false, -25},
                                         BandCase{"Top40", 40, false, false, 0},
                                         BandCase{"Top560", 560, false, false, 0},
                                         BandCase{"Top561", 561, false, true, 25}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlannerPageTest, NearTheTopWithNothingAboveTheValueStaysAtZeroWhileScrollingGoesOn) {
    AddPages(7);
    const auto page = Page(0);
    page->HandleDragged(*handle, 0, -20);
    EXPECT_EQ(planner->Scrollbar()->Value(), 0);
    EXPECT_TRUE(planner->ScrollingUp());
    page->HandleReleased(*handle);
    EXPECT_EQ(page->Bounds(), (platform::Rect{50, 50, 383, 383}));
}

TEST_F(PlannerPageTest, EachDragOfTheSamePageRecordsItsOwnUndoStep) {
    WatchUndo();
    AddPages(3);
    const auto page = Page(1);
    for (int step = 0; step < 3; ++step) {
        page->HandleDragged(*handle, 2, 0);
        clock->AdvanceMilliseconds(200);
    }
    page->HandleReleased(*handle);
    EXPECT_EQ(History::SnapshotCount(), 1u); // one step for the whole drag
    clock->AdvanceMilliseconds(200);

    page->HandleDragged(*handle, 2, 0);
    clock->AdvanceMilliseconds(200);
    page->HandleDragged(*handle, 2, 0);
    page->HandleReleased(*handle);
    EXPECT_EQ(History::SnapshotCount(), 2u);
}

} // namespace
