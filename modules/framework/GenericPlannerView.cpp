#include "modules/framework/GenericPlannerView.h"

#include "core/config/InstallationSettings.h"
#include "core/events/EventId.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "model/page/CanvasContent.h"
#include "model/project/Image.h"
#include "modules/framework/GenericPlannerPage.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Memory.h"
#include "platform/Numbers.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <chrono>

std::shared_ptr<GenericPlannerView> GenericPlannerView::Self() {
    return std::static_pointer_cast<GenericPlannerView>(shared_from_this());
}

int GenericPlannerView::IndexOf(const GenericPlannerPage& page) const {
    const auto found = std::find_if(mPages.begin(), mPages.end(),
                                    [&page](const auto& candidate) { return candidate.get() == &page; });
    return found == mPages.end() ? -1 : static_cast<int>(found - mPages.begin());
}

// --- Opening, pages and their handlers --------------------------------------------------------

void GenericPlannerView::Event_Open() {
    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->SetWidth(kScrollbarWidth);
    mScrollbar->SetHeight(Height());
    mScrollbar->SetLocks(Anchors::Right | Anchors::Bottom | Anchors::Top);
    mScrollbar->SetLeft(Width() - kScrollbarWidth);
    mScrollbar->SetTop(0);
    mScrollbar->SetVisible(false);
    std::weak_ptr<GenericPlannerView> weak = Self();
    mScrollbar->ValueChanged().Add([weak](FlatUIScrollbar& bar, int value) {
        if (const auto view = weak.lock()) {
            view->ScrollbarValueChanged(bar, value);
            view->NoteScrollStep();
        }
    });
    AddChild(mScrollbar);
    SetConstrainChildren(true);
    mOpen.Raise(*this);
}

std::shared_ptr<GenericPlannerPage> GenericPlannerView::ConstructPage() {
    return std::make_shared<GenericPlannerPage>();
}

std::shared_ptr<GenericPlannerPage> GenericPlannerView::MakeBlankPage() {
    auto page = ConstructPage();
    AddHandlersToPage(page);
    AddChild(page);
    return page;
}

void GenericPlannerView::AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page) {
    // The pages are the view's children: their handlers hold the view weakly.
    std::weak_ptr<GenericPlannerView> weak = Self();
    page->DeletePageHandlers().Add([weak](GenericPlannerPage& sender) {
        if (const auto view = weak.lock())
            view->DeletePage(sender);
    });
    page->ZoomToPageHandlers().Add([weak](GenericPlannerPage& sender) {
        if (const auto view = weak.lock())
            view->PageDoubleClicked(sender);
    });
    page->SelectedHandlers().Add([weak](GenericPlannerPage& sender) {
        if (const auto view = weak.lock())
            view->PageSelected(sender);
    });
    // Removed by PageCreated the first time it runs: a page gets one blank page after it.
    auto id = std::make_shared<int>(0);
    *id = page->PageCreatedHandlers().Add(
        [weak, id](GenericPlannerPage& sender, const std::shared_ptr<CanvasContent>& content) {
            sender.PageCreatedHandlers().Remove(*id);
            if (const auto view = weak.lock())
                view->PageCreated(sender, content);
        });
}

bool GenericPlannerView::CanSwapPages(const GenericPlannerPage& a, const GenericPlannerPage& b) const {
    return !a.IsEmpty() && !b.IsEmpty();
}

void GenericPlannerView::RemovePage(const std::shared_ptr<GenericPlannerPage>& page, bool skipReposition) {
    const int index = page ? IndexOf(*page) : -1;
    if (index < 0)
        throw FException("GenericPlannerView::RemovePage: the page is not one of the planner's pages");
    mPages.erase(mPages.begin() + index);
    RemoveChild(page);
    if (!skipReposition)
        PositionPages();
}

void GenericPlannerView::DeletePage(GenericPlannerPage& page) {
    RemovePage(std::static_pointer_cast<GenericPlannerPage>(page.shared_from_this()), false);
    SetSelectedPageIndex(-1);
    FireSimpleEvent(EventIds::kImageRefsChanged);
}

void GenericPlannerView::PageCreated(GenericPlannerPage& page, const std::shared_ptr<CanvasContent>&) {
    const int index = IndexOf(page);
    if (index < 0)
        return;
    auto blank = MakeBlankPage();
    mPages.insert(mPages.begin() + index + 1, std::move(blank));
    PositionPages();
}

void GenericPlannerView::PageDoubleClicked(GenericPlannerPage& page) {
    for (const auto& each : mPages)
        if (const auto& menu = each->Menu())
            menu->SetVisible(false);
    mPageDoubleClicked.Raise(*this, IndexOf(page));
}

void GenericPlannerView::HidePages() {
    for (const auto& page : mPages)
        page->SetVisible(false);
}

void GenericPlannerView::ShowPages() {
    for (const auto& page : mPages)
        page->SetVisible(true);
}

void GenericPlannerView::ResetView() {
    ShowPages();
}

// --- Selection --------------------------------------------------------------------------------

std::shared_ptr<CanvasContent> GenericPlannerView::SelectedPage() const {
    if (mSelectedPageIndex < 0 || mSelectedPageIndex >= static_cast<int>(mPages.size()))
        return nullptr;
    return mPages[static_cast<std::size_t>(mSelectedPageIndex)]->Content();
}

void GenericPlannerView::SetSelectedPageIndex(int index) {
    mSelectedPageIndex = index;
    if (!mMultiselect)
        for (const auto& page : mPages)
            page->SetSelected(false);
    // Every page can be marked, the last one included.
    if (index >= 0 && index < static_cast<int>(mPages.size()))
        mPages[static_cast<std::size_t>(index)]->SetSelected(true);
    Invalidate();
}

int GenericPlannerView::SelectedPageCount() const {
    return static_cast<int>(
        std::count_if(mPages.begin(), mPages.end(), [](const auto& page) { return page->Selected(); }));
}

void GenericPlannerView::PageSelected(GenericPlannerPage& page) {
    const auto held = platform::HeldModifierKeys();
    const bool hasAnchor = mSelectedPageIndex >= 0 && mSelectedPageIndex < static_cast<int>(mPages.size());
    // A range needs an anchor to start from; Shift without one is a plain click.
    const bool shiftWithoutAnchor = mMultiselect && held.Shift && !hasAnchor;
    const bool range = mMultiselect && held.Shift && hasAnchor && page.Content() != SelectedPage();
    const bool adding = mMultiselect && (held.Control || held.Shift || held.Command) && !shiftWithoutAnchor;
    const int clicked = IndexOf(page);

    if (!range && !adding)
        for (const auto& each : mPages)
            if (each.get() != &page)
                each->SetSelected(false);

    if (range) {
        bool inside = false;
        for (std::size_t i = 0; i < mPages.size(); ++i) {
            const auto& each = mPages[i];
            if (static_cast<int>(i) == mSelectedPageIndex || each.get() == &page) {
                each->SetSelected(true);
                inside = !inside;
            } else {
                each->SetSelected(inside);
            }
        }
    } else {
        page.SetSelected(!page.Selected());
        if (page.Selected())
            SetSelectedPageIndex(clicked);
        else if (clicked == mSelectedPageIndex)
            // The anchor was deselected: nothing is the current page any more.
            SetSelectedPageIndex(-1);
    }
    mPageSelected.Raise(*this, clicked);
    Invalidate();
}

// --- Layout and scrolling ---------------------------------------------------------------------

namespace {

// The pages' tiles: the most columns, up to the planner's, that keep a tile of the pages' ratio
// at its least width and height, with the gaps beside them. `LastColumn` is the index of a row's
// last tile.
struct Tiling {
    int Width = 0;
    int Height = 0;
    int LastColumn = 0;
};

Tiling TilesFitting(int width, int maxColumns, platform::Size least, double ratio) {
    Tiling tiles;
    int columns = maxColumns;
    while ((tiles.Width < least.Width || tiles.Height < least.Height) && columns > 0) {
        tiles.Width = platform::TruncateToInt32(
            static_cast<double>(width - GenericPlannerView::kGap) / columns - GenericPlannerView::kGap);
        tiles.Height = ratio > 0 ? platform::TruncateToInt32(tiles.Width / ratio) : 0;
        --columns;
    }
    // The last count tried, less one: the index of a row's last tile.
    tiles.LastColumn = columns;
    return tiles;
}

} // namespace

void GenericPlannerView::PositionPages() {
    if (!mScrollbar)
        throw FException("GenericPlannerView::PositionPages: the planner has not opened (no scroll bar)");
    const int scroll = mScrollbar->Value();
    const auto tiles = TilesFitting(Width(), mMaxColumns, {mMinPageWidth, mMinPageHeight}, PageWHRatio());
    const int w = tiles.Width;
    const int h = tiles.Height;
    if (w < 1 || h < 1)
        SizeError();

    const auto dragged = mDraggedPage;
    const int dl = dragged ? dragged->Left() : 0;
    const int dt = dragged ? dragged->Top() : 0;
    const platform::Point draggedCentre{platform::TruncateToInt32(dl + w / 2.0),
                                        platform::TruncateToInt32(dt + h / 2.0)};

    int target = -1;
    int k = 0;
    int r = 0;
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        const auto& page = mPages[i];
        if (k > tiles.LastColumn) {
            k = 0;
            ++r;
        }
        page->SetWidth(w);
        page->SetHeight(h);
        page->SetLeft(k * (w + kGap) + kGap);
        page->SetTop(r * (h + kGap) + kGap - scroll);
        // A page out of the planner's view is neither prepared nor painted: its canvas composes
        // nothing and reads none of its photographs' thumbnails until it is scrolled into view.
        page->SetNoPaint(page->Bottom() <= 0 || page->Top() >= Height());
        if (dragged && dragged != page && page->Contains(draggedCentre) && CanSwapPages(*dragged, *page))
            target = static_cast<int>(i);
        ++k;
    }
    if (dragged) {
        dragged->SetLeft(dl);
        dragged->SetTop(dt);
    }
    SetScrollRange(r + 1, h);
    if (target >= 0 && dragged)
        MovePage(dragged, target);
}

void GenericPlannerView::SetScrollRange(int rows, int tileHeight) {
    mScrollbar->SetPageSize(Height() - kGap);
    mScrollbar->SetMaximum(rows * (tileHeight + kGap) - mScrollbar->PageSize());
    mScrollbar->SetLineStep((tileHeight + kGap) / 3);
    mScrollbar->SetVisible(mScrollbar->Maximum() > 5);
}

void GenericPlannerView::MovePage(const std::shared_ptr<GenericPlannerPage>& page, int index) {
    const int from = IndexOf(*page);
    if (from < 0)
        return;
    mPages.erase(mPages.begin() + from);
    mPages.insert(mPages.begin() + index, page);
    mPageIndexChanged.Raise(*this, *page, index);
}

void GenericPlannerView::ScrollbarValueChanged(FlatUIScrollbar&, int) {
    PositionPages();
    Invalidate();
}

void GenericPlannerView::NoteScrollStep() {
    // A long scroll holds no more than a rest does: what the step before left unused goes now, so
    // that a pass through hundreds of pages never holds a picture of each until it rests.
    if (mLastScrollStep != 0)
        LetGoOfTheScrolledPast(mLastScrollStep, mLastScrollStepSeconds);
    mLastScrollStep = DecodedThumbnails::Shared().MarkNow();
    mLastScrollStepSeconds =
        std::chrono::duration<double>(platform::Clock().Now().time_since_epoch()).count();
    if (!mScrollRested) {
        mScrollRested = std::make_unique<platform::Timer>();
        mScrollRested->SetPeriod(kScrollRestMilliseconds);
        mScrollRested->SetAction([this] { ScrollRested(); });
    }
    mScrollRested->SetMode(platform::Timer::Mode::Single);
}

void GenericPlannerView::Event_Hidden() {
    LetGoOfWhatPagesDrew([](const GenericPlannerPage&) { return true; });
}

void GenericPlannerView::LetGoOfWhatPagesDrew(const std::function<bool(const GenericPlannerPage&)>& which) {
    for (const auto& page : mPages)
        if (page && page->Content() && which(*page))
            page->Content()->SetThumbnail(nullptr);
}

void GenericPlannerView::LetGoOfTheScrolledPast(DecodedThumbnails::Mark mark, double seconds) {
    // Those of a screenful above and below the view stay, for a scroll back: three screenfuls.
    const int height = Height();
    LetGoOfWhatPagesDrew([height](const GenericPlannerPage& page) {
        return page.Bottom() <= -height || page.Top() >= 2 * height;
    });
    DecodedThumbnails::Shared().LetGoOfUnusedSince(mark);
    std::vector<std::shared_ptr<Image>> photographs;
    for (const auto& page : mPages)
        if (const auto content = page ? page->Content() : nullptr)
            content->MarshallImages(photographs);
    for (const auto& photograph : photographs)
        if (photograph)
            photograph->FlushThumbTexture(seconds);
}

void GenericPlannerView::ScrollRested() {
    LetGoOfTheScrolledPast(mLastScrollStep, mLastScrollStepSeconds);
    platform::ReturnFreedMemory();
}

bool GenericPlannerView::Event_MouseWheel(const WheelEvent& e) {
    if (mScrollbar)
        mScrollbar->ScrollByLines(e.LinesY);
    return false;
}

void GenericPlannerView::SetScrollingUp(bool scrolling) {
    mScrollingUp = scrolling;
    SetWantsTicks(mScrollingUp || mScrollingDown);
}

void GenericPlannerView::SetScrollingDown(bool scrolling) {
    mScrollingDown = scrolling;
    SetWantsTicks(mScrollingUp || mScrollingDown);
}

void GenericPlannerView::Tick(double) {
    if (!mScrollbar)
        return;
    if (mScrollingUp) {
        mScrollbar->SetValue(mScrollbar->Value() - kAutoScrollStep);
        PositionPages();
    }
    if (mScrollingDown) {
        mScrollbar->SetValue(mScrollbar->Value() + kAutoScrollStep);
        PositionPages();
    }
}

void GenericPlannerView::SizeError() {
    if (mShowedSizeError)
        return;
    if (!mSizeError.Raise(*this))
        platform::Dialogs().ShowMessage(
            Extensions::ReplaceAll(kSizeError, "{0}", InstallationSettings::Value(kSupportSiteSetting)));
    mShowedSizeError = true;
}

// --- Pointer and painting ---------------------------------------------------------------------

void GenericPlannerView::Event_MouseMove(const MouseEvent& e) {
    for (const auto& page : mPages) {
        const auto& menu = page->Menu();
        if (!menu)
            continue;
        const bool over = !page->IsEmpty() && e.X() >= page->Left() &&
                          e.X() < page->Left() + page->Width() + menu->Width() && e.Y() >= page->Top() &&
                          e.Y() < std::max(page->Top() + page->Height(), page->Top() + menu->Height());
        if (over)
            menu->SetVisible(true);
        else if (menu->Visible())
            menu->SetVisible(false);
    }
}

void GenericPlannerView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    for (const auto& page : mPages) {
        if (!page->Selected())
            continue;
        g.SetForeColor(GlobalDefs::HighlightColor().value);
        g.SetPenSize(kSelectionPen);
        g.DrawRect(page->Left() - kSelectionPen, page->Top() - kSelectionPen,
                   page->Width() + 2 * kSelectionPen, page->Height() + 2 * kSelectionPen);
    }
}
