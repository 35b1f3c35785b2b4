#pragma once
// The scrolling grid of thumbnail cells that the image wells and the asset wells are made of: one
// cell per image record, placed by the grid's layout on a scroll panel under a scroll bar. The
// grid owns what every well does alike: the cells (one per image object until the next
// SetImages), the selection under the four selection modes, the current item and the keys that
// move it, scrolling a cell into view, and starting a drag of the selected images.
//
// What a well shows and how is its configuration: ImageGridControl (image thumbnails, filtered,
// sorted and grouped, a drag of images) and AssetGridControl (patterns or rooms as given, a drag
// of images or of a room template) give the cells, the images shown and their layout through the
// protected hooks below.
//
// Made with a configuration's Create (the grid hands itself to its cells). Main thread only; the
// grid's events call their handlers synchronously, each with the grid first.
#include "images/grid/GridCell.h"
#include "images/grid/GridDrag.h"
#include "images/grid/GridRows.h"
#include "images/grid/HeldThumbs.h"
#include "model/catalogue/ImageMetaController.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class FlatUIScrollbar;
class Image;

class ThumbnailGridControl : public FlatUIObject {
public:
    using Cell = GridCell;
    using CellRef = std::shared_ptr<Cell>;
    using CellList = std::vector<CellRef>;
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // Pixels the mouse must move from the press, on either axis, before a cell is dragged.
    static constexpr int kDragThreshold = 4;

    ~ThumbnailGridControl() override;

    // --- Settings ------------------------------------------------------------------------------

    // 0: wrapping rows under a vertical bar; any other value: one row under a horizontal bar.
    std::int32_t LayoutMode = 0;
    double MinThumbnailSize = 120.0;
    double MaxThumbnailSize = 600.0;
    // Copied into every cell.
    bool ShowCurrentItemOutline = true;
    bool ClickDeselects = true;
    // The largest selection of the constrained mode; -1 leaves no room.
    std::int32_t MaxSelections = -1;
    // Arrow keys select the cell they move to instead of only moving the current item.
    bool SelectOnNavigation = false;
    bool RequireFocusForHotKeys = true;

    double ThumbnailSize() const { return mThumbnailSize; }
    // Limited to MinThumbnailSize..MaxThumbnailSize (the upper limit winning where they cross);
    // repaints. Cells take it at the next layout.
    void SetThumbnailSize(double size);
    bool AlwaysShowScrollBar() const;
    void SetAlwaysShowScrollBar(bool show);
    int Gutter() const { return mGutter; }
    int Margin() const { return mMargin; }

    // --- Images and cells ----------------------------------------------------------------------

    // A configuration may make the cells of a long list in two steps: a layout makes those from
    // the top to a page past the view, and the rest follow once the view has drawn, so a project of
    // thousands of photographs shows its first screenful without waiting for them. Whatever asks
    // for the cells, the panel, the row map or the containers, and every selection, key, scroll
    // and drag, first makes the rest: only the paint and ShownImages see the first step alone.

    // Keeps the caller's list (never reordered), makes every cell anew and shows them (UpdateUI).
    // The selection, anchor and current item pass to the new cells of the same images (as the
    // configuration tells them apart) that are shown, and are dropped otherwise; the owner hears
    // the new selection when there was one.
    virtual void SetImages(ImageList images);
    const ImageList& Images() const { return mImages; }
    // A grid of photographs is a stop of Tab's order whose arrows move through them; the cells'
    // own buttons are worked through it. An empty grid is none.
    KeyboardFocus FocusKind() const override {
        return mImages.empty() ? KeyboardFocus::None : KeyboardFocus::Choice;
    }
    // Works out what is shown again and lays it out with a new panel.
    virtual void UpdateUI() = 0;
    // A new list of every cell made, in no defined order.
    virtual CellList GetImageContainers() const;
    const std::unordered_map<const Image*, CellRef>& ImageContainers() const;
    // The cells made since SetImages, without making any.
    std::size_t CellsMade() const { return mImageContainers.size(); }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    // The plain object whose children are the cells shown, in layout order.
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const;
    // Row number to the cells of that row, left to right, as the latest layout placed them.
    const std::map<std::int32_t, CellList>& ItemPositionMap() const;
    // The cells that lie in the panel's view now, in layout order, and their images; neither
    // makes a cell.
    CellList ShownCells() const;
    ImageList ShownImages() const;

    // --- Painting ------------------------------------------------------------------------------

    // Then the cells in view were drawn: the cells keep the fitted thumbnails of a few screenfuls
    // (HeldThumbs), those drawn longest ago letting go of theirs.
    void Paint(const PaintEvent& e) override;
    // The cells holding a fitted thumbnail now.
    std::size_t ThumbsHeld() const;
    // How long after the last paint that let go of thumbnails the memory they held is given
    // back to the system.
    inline static constexpr int kScrollRestMilliseconds = 1000;

    // --- Scrolling -----------------------------------------------------------------------------

    // Scrolls the least that brings the cell's far edge, else its near edge, into the page.
    virtual void ScrollToItem(const CellRef& cell);
    virtual void ScrollToItem(const std::shared_ptr<Image>& image);
    virtual void ScrollToCurrentItem();
    virtual void HandleScrollValueChanged(FlatUIScrollbar& sender, int value);

    // --- Selection -----------------------------------------------------------------------------

    GlobalDefs::EnumListSelectionMode SelectionMode() const { return mSelectionMode; }
    // Only stores the mode: the present selection stays.
    void SetSelectionMode(GlobalDefs::EnumListSelectionMode mode) { mSelectionMode = mode; }
    // The selected cells in selection order.
    const CellList& SelectedItems() const { return mSelectedItems; }
    virtual CellList GetSelectedItems() const;
    const CellRef& CurrentItem() const { return mCurrentItem; }
    const CellRef& LastSelected() const { return mLastSelected; }

    // Empties the list and unmarks its cells and every shown cell; raises nothing.
    virtual void ClearSelections();
    // Unmarks and drops from the selection every cell that is not shown, and forgets an anchor
    // or current item that is not shown; the owner hears the selection when it changed.
    virtual void CleanupSelections();
    // Multiple mode only: every shown cell, in layout order; one SelectionsChanged.
    virtual void SelectAll();
    // As a click that selects the cell, with the modifier keys held now.
    virtual void SelectItem(const CellRef& cell);
    virtual void SelectItem(const std::shared_ptr<Image>& image);

    // --- Current item and keys -----------------------------------------------------------------

    // With SelectOnNavigation (or `select`) the cell is selected as by a click; otherwise only
    // the current-item mark moves. Then the cell is scrolled into view.
    virtual void SetCurrentItem(const CellRef& cell);
    virtual void SetCurrentItem(const CellRef& cell, bool select);
    virtual void SetCurrentItem(const std::shared_ptr<Image>& image);
    virtual void SetCurrentItem(const std::shared_ptr<Image>& image, bool select);
    virtual void MoveCurrentTo(const CellRef& cell);
    // The first cell of row 0 becomes current; nothing is selected, scrolled or raised.
    virtual void SetCurrentToHome();
    // Left and right wrap within the row; up and down never wrap and stop at a shorter row.
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void MoveUp();
    virtual void MoveDown();

    // --- Events --------------------------------------------------------------------------------

    Delegates<ThumbnailGridControl&, const CellRef&>& ItemClicked() { return mItemClicked; }
    Delegates<ThumbnailGridControl&, const CellRef&>& ItemDoubleClicked() { return mItemDoubleClicked; }
    // A fresh copy of the selection each time.
    Delegates<ThumbnailGridControl&, const CellList&>& SelectionsChanged() { return mSelectionsChanged; }

    // How a drag of the selected images leaves the grid. The platform's drag by default; tests put
    // their own.
    using DragStarter = std::function<void(ThumbnailGridControl& grid, const GridDrag& drag)>;
    void SetDragStarter(DragStarter starter) { mDragStarter = std::move(starter); }

protected:
    ThumbnailGridControl() { SetHoldsItems(true); }
    // Builds the scroll bar over the scroll panel, sets Margin to the link picture's width and
    // shows the images; a configuration's Create calls it on the grid it made.
    static void Build(ThumbnailGridControl& grid, ImageList images);

    // --- The configuration's hooks ---------------------------------------------------------------

    // A new cell of the image at that size; the grid wires it and sets its flags.
    virtual CellRef MakeCell(const std::shared_ptr<Image>& image, int size) = 0;
    // Further wiring of a new cell (the grid's own is done).
    virtual void ConnectCell(const CellRef&) {}
    // Gives a cached cell the layout's size; by default only a changed size is given.
    virtual void FitCell(Cell& cell, int size);
    // Whether two image records stand for one image, so that its cell's roles pass to the new
    // cell at SetImages. By default only the same object does.
    virtual bool SameImage(const Image& a, const Image& b) const { return &a == &b; }
    // Called by SetImages before the new list is shown (a configuration reads its stored
    // settings there).
    virtual void Event_ImagesReplaced() {}
    // Shift in the constrained mode: true selects a range up to the limit; false adds the cell
    // as Control does.
    virtual bool ConstrainedShiftSelectsRange() const { return true; }
    // Whether the up and down keys go on to the objects behind the grid.
    virtual bool PassesVerticalKeys() const { return false; }
    // What a drag of the selection is given as.
    virtual DragPayload::Kind DragKind() const = 0;
    // Before a drag of the selection: lets the configuration add cells; whether any was added.
    virtual bool ExpandDragSelection() { return false; }

    // Makes the cells the latest layout left for later, and places them; nothing by default.
    virtual void MakeDeferredCells() {}

    // --- For the configurations -----------------------------------------------------------------

    // The panel as the layout left it, making no cell.
    const std::shared_ptr<FlatUIObject>& Panel() const { return mScrollPanel; }

    // The image's cell, made on first use with the grid's size and flags.
    virtual CellRef GetContainterForItem(const std::shared_ptr<Image>& image);
    std::unordered_map<const Image*, CellRef>& Containers() { return mImageContainers; }
    std::map<std::int32_t, CellList>& PositionMap() { return mItemPositionMap; }
    bool& DoingLayout() { return mDoingLayout; }
    void SetMargin(int margin) { mMargin = margin; }
    bool IsShown(const CellRef& cell) const;
    CellRef Shared(Cell& cell) const;
    static bool OptionHeld();

    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_MouseWheel(const WheelEvent& e) override;
    // A grid closed (its window's, or taken out of its view) lets go of every cell's thumbnail.
    void Event_Close() override;

    virtual void HandleThumbSelectedChanged(Cell& cell);
    virtual void HandleThumbSelectedChangedNormal(Cell& cell);
    virtual void HandleThumbSelectedChangedConstrained(Cell& cell);
    virtual void AppendSelection(const CellRef& cell);
    virtual void AppendSelectionConstrained(const CellRef& cell);
    virtual void SelectSingle(const CellRef& cell);
    virtual void SelectSingleConstrained(const CellRef& cell);
    virtual void SelectRange(const CellRef& cell);
    virtual void SelectRangeConstrained(const CellRef& cell);
    virtual void RemoveSelection(const CellRef& cell);
    virtual void RaiseSelectionsChanged();
    virtual void HandleItemClicked(Cell& cell);
    // Restores the selection from before the first click of a double-click and adds the cell.
    virtual void HandleItemDoubleClicked(Cell& cell);
    virtual void HandleListItemsDragged(Cell& cell, int x, int y);

private:
    // Asking for the cells is no change the caller sees: the cells left for later are made.
    void MakeEveryCell() const { const_cast<ThumbnailGridControl*>(this)->MakeDeferredCells(); }
    void MakeCurrent(const CellRef& cell);
    // The current item one place that way over the row map; the first move finds the first cell.
    void MoveCurrent(GridRows::Move move);
    // The common end of a selection change: anchor, current item, report, repaint.
    void FinishSelectionChange(const CellRef& cell);
    void StartDrag(Cell& cell, int x, int y, ImageList images);

    ImageList mImages;
    std::unordered_map<const Image*, CellRef> mImageContainers;
    std::map<std::int32_t, CellList> mItemPositionMap;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::shared_ptr<HeldThumbs> mHeldThumbs = std::make_shared<HeldThumbs>();
    // Armed by a paint that let go of thumbnails, again by each such paint; gives the memory back
    // once none has come for kScrollRestMilliseconds.
    std::unique_ptr<platform::Timer> mScrollRested;
    bool mDoingLayout = false;
    int mGutter = 20;
    int mMargin = 20;
    double mThumbnailSize = 200.0;

    GlobalDefs::EnumListSelectionMode mSelectionMode = GlobalDefs::EnumListSelectionMode::Normal;
    CellList mSelectedItems;
    CellList mPriorSelections;
    CellRef mCurrentItem;
    CellRef mLastSelected;

    DragStarter mDragStarter;

    Delegates<ThumbnailGridControl&, const CellRef&> mItemClicked;
    Delegates<ThumbnailGridControl&, const CellRef&> mItemDoubleClicked;
    Delegates<ThumbnailGridControl&, const CellList&> mSelectionsChanged;
};
