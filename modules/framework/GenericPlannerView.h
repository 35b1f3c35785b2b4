#pragma once
// The page planner: a vertically scrolling grid of page thumbnails (GenericPlannerPage) of one
// sub-project. Pages stand in a grid with a fixed 50-pixel gap, in as many columns (from
// MaxColumns down) as keep them at least MinPageWidth x MinPageHeight. The planner scrolls by
// wheel, by its scroll bar and by itself while a page is dragged near its top or bottom edge;
// selects pages singly or, with Multiselect, several at once with the modifier keys; reorders
// them while a page is dragged by its handle over another; deletes them; and keeps an empty page
// after every page that receives content. The album, brander and gallery planners derive from
// it and add their pages, page ratio and synchronisation with the project; the host view listens
// to its events to open the chosen page.
//
// The scroll bar is made when the view opens: layout and wheel need it. Main thread only; the
// tick comes from the interface's timer. Made with std::make_shared.
#include "model/project/DecodedThumbnails.h"
#include "modules/framework/PlannerOfPages.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class FlatUIScrollbar;
class GenericPlannerPage;
class ProjectItem;

class GenericPlannerView : public FlatUIObject, public PlannerOfPages {
public:
    // "{0}": the address of the maker's support page, an installation setting.
    inline static constexpr const char* kSizeError =
        "Sorry! Something went wrong with the width or height of the canvas you're working on, and it "
        "can't be displayed properly.\n\nYour work has not been lost. If you're working on an album or "
        "other project with a preset size, try re-selecting the size. Make sure it doesn't have zero for "
        "height, width, or DPI. Otherwise try restarting the program. If this problem persists, please "
        "contact Orvix Support:\n\n{0}";
    inline static constexpr const char* kSupportSiteSetting = "support.site";
    // The gap around and between pages.
    inline static constexpr int kGap = 50;
    inline static constexpr int kScrollbarWidth = 10;
    // The scroll bar's step per tick while a dragged page is held near an edge. The wheel scrolls
    // by the desktop's lines, a line being a third of a row of pages: a notch scrolls about a row.
    inline static constexpr int kAutoScrollStep = 25;
    // The frame around selected pages.
    inline static constexpr int kSelectionPen = 4;
    // How long after a scroll's last step what no page drew since is let go of.
    inline static constexpr int kScrollRestMilliseconds = 1000;

    using PageList = std::vector<std::shared_ptr<GenericPlannerPage>>;

    // The sub-project shown; set and used by subclasses.
    const std::shared_ptr<ProjectItem>& CurrentSubProject() const override { return mCurrentSubProject; }
    void SetCurrentSubProject(std::shared_ptr<ProjectItem> item) { mCurrentSubProject = std::move(item); }
    // The page dragged by its handle; set and cleared by that page.
    const std::shared_ptr<GenericPlannerPage>& DraggedPage() const override { return mDraggedPage; }
    void SetDraggedPage(std::shared_ptr<GenericPlannerPage> page) override { mDraggedPage = std::move(page); }
    int MaxColumns() const { return mMaxColumns; }
    void SetMaxColumns(int columns) { mMaxColumns = columns; }
    int MinPageHeight() const { return mMinPageHeight; }
    void SetMinPageHeight(int height) { mMinPageHeight = height; }
    int MinPageWidth() const { return mMinPageWidth; }
    void SetMinPageWidth(int width) { mMinPageWidth = width; }
    bool Multiselect() const { return mMultiselect; }
    void SetMultiselect(bool multiselect) { mMultiselect = multiselect; }
    // In display order; each is also a child of the view.
    const PageList& Pages() const { return mPages; }
    PageList& Pages() { return mPages; }
    // Nothing before the view opens.
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const override { return mScrollbar; }
    // Set by the dragged page while its top edge is near the view's top or bottom edge; the view
    // wants ticks while either is set.
    bool ScrollingUp() const { return mScrollingUp; }
    void SetScrollingUp(bool scrolling) override;
    bool ScrollingDown() const { return mScrollingDown; }
    void SetScrollingDown(bool scrolling) override;
    // True once the size warning has been handled; never reset.
    bool ShowedSizeError() const { return mShowedSizeError; }

    // The anchor page of the selection, -1 for none. Setting it deselects every page (unless
    // Multiselect), then marks the page at that index, when there is one, and repaints.
    int SelectedPageIndex() const { return mSelectedPageIndex; }
    void SetSelectedPageIndex(int index) override;
    // The content of the page at SelectedPageIndex; nothing when there is none.
    std::shared_ptr<CanvasContent> SelectedPage() const;

    // Lays every page out in the grid (the dragged page stays where the pointer holds it), sizes
    // the scroll bar, and moves a dragged page that lies over another page with content to that
    // page's index (PageIndexChanged). Does not repaint.
    void PositionPages() override;
    // Shows every page.
    virtual void ResetView();
    // The number of pages marked selected.
    virtual int SelectedPageCount() const;
    // Subclasses rebuild their pages from the project; nothing here.
    virtual void SyncToProject() {}
    // Replaces the base's tick: scrolls and lays out while a dragged page is held near an edge.
    // The children get no tick.
    void Tick(double dt) override;

    // Last step of opening, after the scroll bar exists.
    Delegates<GenericPlannerView&>& OpenHandlers() { return mOpen; }
    // A page asked to be zoomed to (double click), with its index.
    Delegates<GenericPlannerView&, int>& PageDoubleClickedHandlers() { return mPageDoubleClicked; }
    // A dragged page moved to another index of Pages; the subclass reorders its model.
    Delegates<GenericPlannerView&, GenericPlannerPage&, int>& PageIndexChangedHandlers() {
        return mPageIndexChanged;
    }
    // After every click on a page, with its index.
    Delegates<GenericPlannerView&, int>& PageSelectedHandlers() { return mPageSelected; }
    // The first time the pages cannot be given a size; a handler answering true has handled it
    // and no message shows.
    DelegateList<bool, GenericPlannerView&>& SizeErrorHandlers() { return mSizeError; }

protected:
    // The scroll bar along the right edge (hidden), then Open.
    void Event_Open() override;
    // Out of sight (its module or its mode left), every page lets go of its rendered thumbnail;
    // the pages in view render theirs again when the planner is shown again.
    void Event_Hidden() override;
    // The frame around every selected page.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The menu of every page with content shows while the pointer is over the page or its menu.
    void Event_MouseMove(const MouseEvent& e) override;
    // Scrolls by the vertical turn; never takes the wheel.
    bool Event_MouseWheel(const WheelEvent& e) override;

    // Connects the page's DeletePage, ZoomToPage, Selected and PageCreated to the view.
    virtual void AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page);
    // True when neither page is empty.
    virtual bool CanSwapPages(const GenericPlannerPage& a, const GenericPlannerPage& b) const;
    // A plain page; subclasses return their own page class.
    virtual std::shared_ptr<GenericPlannerPage> ConstructPage();
    // A page's delete request: removes it, clears the selection and tells the program that the
    // images the pages refer to have changed.
    virtual void DeletePage(GenericPlannerPage& page);
    virtual void HidePages();
    virtual void ShowPages();
    // A page made, wired and added as a child; the caller puts it into Pages.
    virtual std::shared_ptr<GenericPlannerPage> MakeBlankPage();
    // An empty page received content: a new empty page right after it, once.
    virtual void PageCreated(GenericPlannerPage& page, const std::shared_ptr<CanvasContent>& content);
    // Hides every page's menu, then raises PageDoubleClicked.
    virtual void PageDoubleClicked(GenericPlannerPage& page);
    // A click on a page: selects by the modifier keys held now, then raises PageSelected.
    virtual void PageSelected(GenericPlannerPage& page);
    // Width divided by height of a page.
    virtual double PageWHRatio() const { return 1.0; }
    // Takes the page out of Pages and the children; lays out again unless skipReposition.
    virtual void RemovePage(const std::shared_ptr<GenericPlannerPage>& page, bool skipReposition);
    virtual void ScrollbarValueChanged(FlatUIScrollbar& scrollbar, int value);

private:
    // Each step of a scroll lets go of what the step before left behind (LetGoOfTheScrolledPast,
    // from the step before's mark), and a scroll that has come to rest of what its last step left,
    // giving it back to the system: a planner scrolled through hundreds of pages would otherwise
    // hold a rendering of each and a decoded picture of its photographs, for the whole pass.
    void NoteScrollStep();
    void ScrollRested();
    // Lets go of the rendered thumbnails of the pages more than a screenful away from the view,
    // and of the decoded thumbnails (and the thumbnail textures) of the pages' photographs that
    // nothing drew since the mark (since `seconds`, as ThumbTextureLastUsed counts).
    void LetGoOfTheScrolledPast(DecodedThumbnails::Mark mark, double seconds);
    // The pages `which` picks let go of their rendered thumbnails (CanvasContent::Thumbnail).
    void LetGoOfWhatPagesDrew(const std::function<bool(const GenericPlannerPage&)>& which);

    // The index of the page in Pages; -1 when it is not there.
    int IndexOf(const GenericPlannerPage& page) const;
    // The pages cannot be given a size: SizeError, else the message, once in the view's life.
    void SizeError();
    // The scroll bar reaches the last of `rows` rows of tiles `tileHeight` high.
    void SetScrollRange(int rows, int tileHeight);
    // Moves the page to `index` of the pages, telling PageIndexChanged.
    void MovePage(const std::shared_ptr<GenericPlannerPage>& page, int index);
    std::shared_ptr<GenericPlannerView> Self();

    std::shared_ptr<ProjectItem> mCurrentSubProject;
    std::shared_ptr<GenericPlannerPage> mDraggedPage;
    int mMaxColumns = 4;
    int mMinPageHeight = 175;
    int mMinPageWidth = 300;
    bool mMultiselect = false;
    PageList mPages;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    bool mScrollingUp = false;
    bool mScrollingDown = false;
    bool mShowedSizeError = false;
    int mSelectedPageIndex = -1;
    // Armed by each step of a scroll; fires once it has rested for kScrollRestMilliseconds.
    std::unique_ptr<platform::Timer> mScrollRested;
    DecodedThumbnails::Mark mLastScrollStep = 0;
    double mLastScrollStepSeconds = 0;

    Delegates<GenericPlannerView&> mOpen;
    Delegates<GenericPlannerView&, int> mPageDoubleClicked;
    Delegates<GenericPlannerView&, GenericPlannerPage&, int> mPageIndexChanged;
    Delegates<GenericPlannerView&, int> mPageSelected;
    DelegateList<bool, GenericPlannerView&> mSizeError;
};
