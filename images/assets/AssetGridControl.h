#pragma once
// The scrolling well of asset thumbnails of the film strips: the built-in background patterns of
// the album module and the room templates of the gallery module. Every asset is an Image record
// and gets one cell (RoomDataTemplate for rooms, PatternDataTemplate otherwise), laid out in
// wrapping rows under a vertical scroll bar (LayoutMode 0) or in one row under a horizontal bar
// (any other value; 2 also places the panel and bar beside an optional drop panel, as the rooms
// well does with its add-room panel). The grid owns the selection (four modes), the current item
// and the keys, and starts a drag of the selected assets when a cell is dragged.
//
// The grid keeps one cell per image object until the next SetImages, which makes every cell anew
// and carries the selection, the anchor and the current item over to the new cells of images
// with the same id, so the selection never names cells that are no longer shown.
//
// Made with Create (the grid hands itself to its cells' handlers). Main thread only; its events
// call their handlers synchronously, each with the grid first.
#include "images/grid/GridDrag.h"
#include "images/grid/GridRows.h"
#include "model/catalogue/ImageMetaController.h"
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class AssetDataTemplate;
class FlatUIScrollbar;
class Image;

namespace GlobalDefs {
enum class EnumAssetType : std::int32_t { Pattern = 0, Room = 1 };
}

class AssetGridControl : public FlatUIObject {
public:
    using Cell = AssetDataTemplate;
    using CellRef = std::shared_ptr<Cell>;
    using CellList = std::vector<CellRef>;
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // Pixels the mouse must move from the press, on either axis, before a cell is dragged.
    static constexpr int kDragThreshold = 4;
    // The cell edge the grid layout fits columns of.
    static constexpr int kBaseThumbnailSize = 200;
    // The height of the horizontal bar over a single row.
    static constexpr int kRowBarHeight = 15;
    // The drop panel's distance from the grid's left edge.
    static constexpr int kDropPanelLeft = 10;
    static constexpr std::int32_t kControlA = 1;

    // Builds the scroll bar and scroll panel, sets Margin to the link picture's width and shows
    // the images (SetImages).
    static std::shared_ptr<AssetGridControl> Create(ImageList images);
    AssetGridControl() = default;
    ~AssetGridControl() override;

    // --- Settings (taking effect at the next layout) ------------------------------------------

    GlobalDefs::EnumAssetType AssetType = GlobalDefs::EnumAssetType::Pattern;
    // 0: wrapping rows; any other value: one row; 2 also places the panel and a horizontal bar.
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
    // Limited to MinThumbnailSize..MaxThumbnailSize; repaints. Cells take it at the next layout.
    void SetThumbnailSize(double size);
    bool AlwaysShowScrollBar() const;
    void SetAlwaysShowScrollBar(bool show);
    const std::shared_ptr<FlatUIObject>& AssetDropPanel() const { return mAssetDropPanel; }
    // Adds the panel (when there is one) at the grid's left, as high as the grid, and lays out.
    void SetAssetDropPanel(std::shared_ptr<FlatUIObject> panel);
    int Gutter() const { return mGutter; }
    int Margin() const { return mMargin; }

    // --- Images and cells ---------------------------------------------------------------------

    // Keeps the list, makes every cell anew and lays out; the selection, anchor and current item
    // pass to the new cells of images with the same ids and are dropped otherwise. The owner
    // hears the new selection when there was one.
    virtual void SetImages(ImageList images);
    const ImageList& Images() const { return mImages; }
    // Unmarks the selected cells that are no longer shown, then lays out with a new panel.
    virtual void UpdateUI();
    // A new list of every cell made, in no defined order.
    virtual CellList GetImageContainers() const;
    const std::unordered_map<const Image*, CellRef>& ImageContainers() const { return mImageContainers; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    // The plain object whose children are the cells shown, in layout order.
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const { return mScrollPanel; }
    // Row number to the cells of that row, left to right, as the latest layout placed them.
    const std::map<std::int32_t, CellList>& ItemPositionMap() const { return mItemPositionMap; }

    // --- Scrolling ----------------------------------------------------------------------------

    // Scrolls the least that brings the cell's far edge, else its near edge, into the page.
    virtual void ScrollToItem(const CellRef& cell);
    virtual void ScrollToItem(const std::shared_ptr<Image>& image);
    virtual void ScrollToCurrentItem();
    virtual void HandleScrollValueChanged(FlatUIScrollbar& sender, int value);

    // --- Selection ----------------------------------------------------------------------------

    GlobalDefs::EnumListSelectionMode SelectionMode() const { return mSelectionMode; }
    // Only stores the mode: the present selection stays.
    void SetSelectionMode(GlobalDefs::EnumListSelectionMode mode) { mSelectionMode = mode; }
    // The selected cells in selection order.
    const CellList& SelectedItems() const { return mSelectedItems; }
    const CellRef& CurrentItem() const { return mCurrentItem; }
    const CellRef& LastSelected() const { return mLastSelected; }

    // Empties the list and unmarks every shown cell; raises nothing.
    virtual void ClearSelections();
    // Unmarks and drops from the selection the cells that are not shown any more; raises nothing.
    virtual void CleanupSelections();
    // Multiple mode only: every shown cell, in layout order; one SelectionsChanged.
    virtual void SelectAll();
    // As a click that selects the cell, with the modifier keys held now.
    virtual void SelectItem(const CellRef& cell);
    virtual void SelectItem(const std::shared_ptr<Image>& image);

    // --- Current item and keys ----------------------------------------------------------------

    // With SelectOnNavigation (or `select`) the cell is selected as by a click; otherwise only
    // the current-item mark moves. Then the cell is scrolled into view.
    virtual void SetCurrentItem(const CellRef& cell);
    virtual void SetCurrentItem(const CellRef& cell, bool select);
    virtual void MoveCurrentTo(const CellRef& cell);
    // The first cell of row 0 becomes current; nothing is selected, scrolled or raised.
    virtual void SetCurrentToHome();
    // Left and right wrap within the row; up and down never wrap and stop at a shorter row.
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void MoveUp();
    virtual void MoveDown();

    // --- Events -------------------------------------------------------------------------------

    Delegates<AssetGridControl&, const CellRef&>& ItemClicked() { return mItemClicked; }
    Delegates<AssetGridControl&, const CellRef&>& ItemDoubleClicked() { return mItemDoubleClicked; }
    // A fresh copy of the selection each time.
    Delegates<AssetGridControl&, const CellList&>& SelectionsChanged() { return mSelectionsChanged; }

    // How a drag of assets leaves the grid. The platform's drag by default; tests put their own.
    using AssetDrag = GridDrag;
    using DragStarter = std::function<void(AssetGridControl& grid, const AssetDrag& drag)>;
    void SetDragStarter(DragStarter starter) { mDragStarter = std::move(starter); }

protected:
    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_MouseWheel(const WheelEvent& e) override;
    void Event_Resized() override;

    // The image's cell, made on first use with the grid's size and flags.
    virtual CellRef GetContainterForItem(const std::shared_ptr<Image>& image);
    virtual void CalculateOptimalThumbnailSize();
    // Runs the layout of the mode unless one is running; `rebuild` also refills the panel.
    virtual void LayoutImages(bool rebuild);
    virtual void LayoutGrid(bool rebuild);
    virtual void LayoutSingleRow(bool rebuild);
    virtual void PositionScrollPanelForRow();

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
    CellRef Shared(Cell& cell) const;
    bool IsShown(const CellRef& cell) const;
    void MakeCurrent(const CellRef& cell);
    void UpdatePositionMap(const CellRef& cell, int row);
    void MoveCurrent(GridRows::Move move);
    // The common end of a selection change: anchor, current item, report, repaint.
    void FinishSelectionChange(const CellRef& cell);
    void StartDrag(Cell& cell, int x, int y, ImageList images);

    ImageList mImages;
    std::unordered_map<const Image*, CellRef> mImageContainers;
    std::map<std::int32_t, CellList> mItemPositionMap;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<FlatUIObject> mAssetDropPanel;
    bool mDoingLayout = false;
    int mGutter = 20;
    int mMargin = 20;
    double mThumbnailSize = kBaseThumbnailSize;

    GlobalDefs::EnumListSelectionMode mSelectionMode = GlobalDefs::EnumListSelectionMode::Normal;
    CellList mSelectedItems;
    CellList mPriorSelections;
    CellRef mCurrentItem;
    CellRef mLastSelected;

    DragStarter mDragStarter;

    Delegates<AssetGridControl&, const CellRef&> mItemClicked;
    Delegates<AssetGridControl&, const CellRef&> mItemDoubleClicked;
    Delegates<AssetGridControl&, const CellList&> mSelectionsChanged;
};
