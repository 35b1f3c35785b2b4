// The page planner: its grid, scrolling, selection with the modifier keys, reordering by drag,
// deletion, blank pages, hover menus, the frame of selected pages and the size warning.
#include "PlannerFixture.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/minimenu/MiniMenu.h"

#include <algorithm>

using namespace plannerfixtures;

namespace {

struct GridCase {
    const char* name;
    int maxColumns;
    int minWidth;
    int minHeight;
    int viewWidth;
    int columns;
    int pageSide;
};

class PlannerGridTest : public PlannerTest, public testing::WithParamInterface<GridCase> {};

TEST_P(PlannerGridTest, ColumnsComeFromMaxColumnsDownUntilThePagesReachTheirMinimumSize) {
    const auto& grid = GetParam();
    planner->SetMaxColumns(grid.maxColumns);
    planner->SetMinPageWidth(grid.minWidth);
    planner->SetMinPageHeight(grid.minHeight);
    planner->SetWidth(grid.viewWidth);
    AddPages(grid.columns + 1);
    for (int k = 0; k < grid.columns; ++k) {
        SCOPED_TRACE(k);
        const auto page = Page(static_cast<std::size_t>(k));
        EXPECT_EQ(page->Bounds(),
                  (platform::Rect{k * (grid.pageSide + 50) + 50, 50, grid.pageSide, grid.pageSide}));
    }
    // The next page opens the second row, one page and the 50-pixel gap further down.
    EXPECT_EQ(Page(static_cast<std::size_t>(grid.columns))->Left(), 50);
    EXPECT_EQ(Page(static_cast<std::size_t>(grid.columns))->Top(), grid.pageSide + 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlannerGridTest,
                         testing::Values(
                             // Four columns would be 275 wide, below 300: three of 383.
                             GridCase{"Defaults", 4, 300, 175, 1350, 3, 383},
                             // The brander's planner: 7 columns at most, 200 x 200 at least.
                             GridCase{"SevenAtMost", 7, 200, 200, 1350, 5, 210},
                             // Not even one column reaches 300: one column of what it gives.
                             GridCase{"NoCountFits", 4, 300, 175, 350, 1, 250}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlannerTest, TheScrollRangeCoversEveryRowAndTheBarShowsOnlyWhenThereIsMoreThanAPage) {
    planner->PositionPages();
    // An empty planner: one row of 433 against a page of 550.
    EXPECT_EQ(planner->Scrollbar()->Maximum(), 0);
    EXPECT_FALSE(planner->Scrollbar()->Visible());
    EXPECT_EQ(planner->Scrollbar()->PageSize(), 550);

    AddPages(7); // rows 0, 1 and 2 of three columns
    EXPECT_EQ(planner->Scrollbar()->Maximum(), 3 * 433 - 550);
    EXPECT_TRUE(planner->Scrollbar()->Visible());
    EXPECT_EQ(planner->Scrollbar()->Left(), 1350 - 10);
}

TEST_F(PlannerTest, AWheelNotchScrollsAboutARowWithinTheRangeAndLeavesTheTurnToOthers) {
    AddPages(7);
    // A notch of the desktop's usual three lines: rows are 433 apart.
    EXPECT_FALSE(planner->Event_MouseWheel({{10, 10}, 0, 1, 0, 3}));
    EXPECT_EQ(planner->Scrollbar()->Value(), 432);
    EXPECT_EQ(Page(0)->Top(), 50 - 432); // the bar's change lays the pages out again
    planner->Event_MouseWheel({{10, 10}, 0, 5, 0, 15});
    EXPECT_EQ(planner->Scrollbar()->Value(), 3 * 433 - 550);
    // A touchpad's stroke of a tenth of a line.
    planner->Event_MouseWheel({{10, 10}, 0, 0, 0, -0.1});
    EXPECT_EQ(planner->Scrollbar()->Value(), 3 * 433 - 550 - 14);
    planner->Event_MouseWheel({{10, 10}, 0, -10, 0, -30});
    EXPECT_EQ(planner->Scrollbar()->Value(), 0);
}

TEST_F(PlannerTest, WhileADraggedPageIsNearAnEdgeEveryTickScrollsByTwentyFive) {
    AddPages(7);
    planner->SetScrollingDown(true);
    planner->Tick(15);
    planner->Tick(15);
    EXPECT_EQ(planner->Scrollbar()->Value(), 50);
    EXPECT_EQ(Page(0)->Top(), 0);
    planner->SetScrollingDown(false);
    planner->SetScrollingUp(true);
    planner->Tick(15);
    EXPECT_EQ(planner->Scrollbar()->Value(), 25);
    EXPECT_TRUE(planner->WantsTicks());
    planner->SetScrollingUp(false);
    EXPECT_FALSE(planner->WantsTicks()) << "a planner at rest scrolls by itself no more";
}

// --- Selection ----------------------------------------------------------------------------------

TEST_F(PlannerTest, AClickSelectsOnlyThatPageAndAClickOnTheSelectedPageDeselectsIt) {
    AddPages(4);
    std::vector<int> raised;
    planner->PageSelectedHandlers().Add([&](GenericPlannerView&, int index) { raised.push_back(index); });
    Page(1)->SetSelected(true);
    Page(2)->CanvasClicked(*Page(2)->Canvas(), 5, 5);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(planner->SelectedPageIndex(), 2);
    EXPECT_EQ(planner->SelectedPage(), Page(2)->Content());

    // Deselecting the current page leaves no current page behind.
    Page(2)->CanvasClicked(*Page(2)->Canvas(), 5, 5);
    EXPECT_EQ(Marks(), (std::vector<bool>(4, false)));
    EXPECT_EQ(planner->SelectedPageIndex(), -1);
    EXPECT_EQ(planner->SelectedPage(), nullptr);
    EXPECT_EQ(raised, (std::vector<int>{2, 2}));
}

TEST_F(PlannerTest, TheLastPageCanBeMarkedSelected) {
    AddPages(3);
    Page(2)->CanvasClicked(*Page(2)->Canvas(), 5, 5);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    planner->SetSelectedPageIndex(0);
    planner->SetSelectedPageIndex(2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(planner->SelectedPageCount(), 1);
}

TEST_F(PlannerTest, WithMultiselectShiftSelectsTheRangeFromTheAnchorAndKeepsTheAnchor) {
    planner->SetMultiselect(true);
    AddPages(7);
    planner->SetSelectedPageIndex(2);
    Page(0)->SetSelected(true);
    Hold({.Shift = true});
    Page(5)->CanvasClicked(*Page(5)->Canvas(), 0, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, true, true, true, false}));
    EXPECT_EQ(planner->SelectedPageIndex(), 2);

    // Shift on the anchor itself toggles the anchor alone, which leaves no anchor.
    Page(2)->CanvasClicked(*Page(2)->Canvas(), 0, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true, true, true, false}));
    EXPECT_EQ(planner->SelectedPageIndex(), -1);
}

TEST_F(PlannerTest, WithMultiselectShiftWithoutAnAnchorIsAPlainClick) {
    planner->SetMultiselect(true);
    AddPages(6);
    Page(0)->SetSelected(true);
    Page(1)->SetSelected(true);
    Hold({.Shift = true});
    Page(3)->CanvasClicked(*Page(3)->Canvas(), 0, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(planner->SelectedPageIndex(), 3);
}

TEST_F(PlannerTest, WithMultiselectControlOrCommandTogglesOnlyTheClickedPage) {
    planner->SetMultiselect(true);
    AddPages(4);
    for (const platform::ModifierKeys keys : {platform::ModifierKeys{.Control = true}, {.Command = true}}) {
        planner->SetSelectedPageIndex(0);
        Page(2)->SetSelected(false);
        Hold(keys);
        Page(2)->CanvasClicked(*Page(2)->Canvas(), 0, 0);
        EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(planner->SelectedPageIndex(), 2); // the newly selected page is the anchor
        Page(0)->CanvasClicked(*Page(0)->Canvas(), 0, 0);
        EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false}));
        EXPECT_EQ(planner->SelectedPageIndex(), 2); // deselecting another page keeps the anchor
    }
}

TEST_F(PlannerTest, SelectedPagesAreFramedInTheHighlightColour) {
    AddPages(3);
    planner->SetSelectedPageIndex(1);
    testsupport::RecordingGraphicsContext g;
    planner->Event_Paint(g, {Math::AABB(0, 0, 1350, 600)});
    const auto frames = g.CallsNamed("DrawRect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{483 - 4, 50 - 4, 383 + 8, 383 + 8}));
    EXPECT_EQ(frames[0].colour, 0xFFE100u);
    EXPECT_EQ(frames[0].pen, 4);
}

// --- Reordering, deleting, blank pages -----------------------------------------------------------

TEST_F(PlannerTest, APageDraggedOverAnotherPageWithContentTakesItsIndex) {
    AddPages(7);
    const auto dragged = Page(1);
    const auto over = Page(4);
    std::vector<std::pair<GenericPlannerPage*, int>> moves;
    planner->PageIndexChangedHandlers().Add(
        [&](GenericPlannerView&, GenericPlannerPage& page, int index) { moves.emplace_back(&page, index); });

    dragged->HandleDragged(*handle, 0, 433); // its centre now lies over page 4's cell
    EXPECT_EQ(Page(4), dragged);
    EXPECT_EQ(Page(3), over); // the pages between moved up by one
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(dragged.get(), 4));
    EXPECT_EQ(dragged->Bounds(), (platform::Rect{483, 483, 383, 383})); // still under the pointer

    dragged->HandleReleased(*handle);
    EXPECT_EQ(planner->DraggedPage(), nullptr);
    EXPECT_EQ(dragged->Bounds(), (platform::Rect{483, 483, 383, 383})); // the cell of index 4
    EXPECT_EQ(over->Bounds(), (platform::Rect{50, 483, 383, 383}));
}

TEST_F(PlannerTest, APageDraggedOverAnEmptyPageKeepsItsIndex) {
    AddPages(4);
    AddPage(true); // index 4
    const auto dragged = Page(1);
    dragged->HandleDragged(*handle, 0, 433);
    EXPECT_EQ(Page(1), dragged);
    dragged->HandleReleased(*handle);
    EXPECT_EQ(dragged->Bounds(), (platform::Rect{483, 50, 383, 383}));
}

TEST_F(PlannerTest, DeletingAPageRemovesItClosesTheGridClearsTheSelectionAndFiresTwelveOnce) {
    WatchUndo();
    AddPages(4);
    int fired = 0;
    const auto listening = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged,
                             [&fired](const std::shared_ptr<EventObject>&) { ++fired; }, listening),
                         false);
    planner->SetSelectedPageIndex(2);
    const auto deleted = Page(1);
    const auto next = Page(2);

    deleted->DeletePage(*button);
    EXPECT_EQ(planner->Pages().size(), 3u);
    EXPECT_EQ(std::count(planner->Children().begin(), planner->Children().end(), deleted), 0);
    EXPECT_EQ(next->Left(), 483); // moved into the deleted page's cell
    EXPECT_EQ(planner->SelectedPageIndex(), -1);
    EXPECT_EQ(fired, 1);
    // A planner of no module holds no sub-project: nothing of the model changed, no undo step.
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(PlannerTest, APageThatReceivesContentIsFollowedByOneNewEmptyPage) {
    AddPage();
    const auto last = AddPage(true);
    last->SetContent(MakeContent());
    last->PageCreated();
    ASSERT_EQ(planner->Pages().size(), 3u);
    EXPECT_TRUE(Page(2)->IsEmpty());
    // Only the first filling of a page adds one.
    last->PageCreated();
    EXPECT_EQ(planner->Pages().size(), 3u);

    Page(0)->PageCreated();
    ASSERT_EQ(planner->Pages().size(), 4u);
    EXPECT_TRUE(Page(1)->IsEmpty());
    EXPECT_EQ(Page(2), last);
}

// --- Hover menus, zoom, size warning -------------------------------------------------------------

TEST_F(PlannerTest, APagesMenuShowsWhileThePointerIsOverThePageAndADoubleClickHidesEveryMenu) {
    AddPages(2);
    const auto empty = AddPage(true);
    EXPECT_EQ(empty->Menu(), nullptr);
    const auto& menu = Page(0)->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Visible());
    planner->Event_MouseMove({{60, 60}});
    EXPECT_TRUE(menu->Visible());
    EXPECT_FALSE(Page(1)->Menu()->Visible());
    planner->Event_MouseMove({{49, 60}});
    EXPECT_FALSE(menu->Visible());

    planner->Event_MouseMove({{60, 60}});
    std::vector<int> zoomed;
    planner->PageDoubleClickedHandlers().Add(
        [&](GenericPlannerView&, int index) { zoomed.push_back(index); });
    Page(1)->Canvas()->DoubleClicked().Raise(3, 3);
    EXPECT_FALSE(menu->Visible());
    EXPECT_EQ(zoomed, std::vector<int>{1});
}

TEST_F(PlannerTest, PagesThatCannotBeSizedWarnOnceInTheViewsLife) {
    planner->SetWidth(60);
    planner->PositionPages();
    planner->PositionPages();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_NE(dialogs->ShownDialogs()[0].message.find("Make sure it doesn't have zero"), std::string::npos);
    EXPECT_TRUE(planner->ShowedSizeError());

    auto handled = std::make_shared<TestPlanner>();
    int asked = 0;
    handled->SizeErrorHandlers().Add([&asked](GenericPlannerView&) { return ++asked > 0; });
    handled->SetWidth(60);
    parent->AddChild(handled);
    handled->PositionPages();
    handled->PositionPages();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
}

} // namespace
