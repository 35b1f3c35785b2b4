#pragma once
// The general list of the self-drawn interface. Its items are any FlatUIControl; each shown item
// is wrapped in one ListItem row, made the first time the item is shown and kept (with its
// selection) for as long as the item stays in the list. Rows are stacked top to bottom (or side
// by side), coloured, scrolled with two FlatUIScrollbars and selected by presses or from code.
//
// Layout runs when the rows change (items added, inserted, removed, sorted or filtered, the list
// opened, resized or scrolled, a refresh resumed), never inside a paint: a paint only draws what
// the last layout placed. Other properties are stored values that the next layout applies;
// DeferRefresh ... ResumeRefresh around a batch of changes lays out once, at the end.
//
// The list box's children are, in this order, the vertical bar, the horizontal bar and the items
// panel, which holds the rows of the shown items; each item is the only child of its row. The
// list owns its items and rows: Remove and Clear close them. Items may be added before the list
// box is opened (added to a parent); they are laid out when it opens. Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ItemContainerProperties.h"
#include "ui/lists/ListItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class FlatUIScrollbar;

namespace GlobalDefs {
// Answers false for an item the list box hides.
using FlatUIControlFilterDelegate = std::function<bool(FlatUIControl&)>;
} // namespace GlobalDefs

class FlatUIListBox : public FlatUIControl {
public:
    using ItemList = std::vector<std::shared_ptr<FlatUIControl>>;
    using RowList = std::vector<std::shared_ptr<ListItem>>;

    // Single: at most one selected row, a press selects the pressed row alone. Multiple: a press
    // toggles the pressed row. None: rows take no presses and selection changes are not recorded.
    // Any other value behaves as Multiple.
    enum class SelectionKind : int { SelectionSingle = 0, SelectionMultiple = 1, SelectionNone = 3 };

    inline static const std::string kSelectNextNeedsSingle =
        "Invalid operation.  Selection type must be SelectionSingle to Select Next.";
    inline static const std::string kSelectPreviousNeedsSingle =
        "Invalid operation.  Selection type must be SelectionSingle to Select Previous.";
    // Pixels scrolled per wheel notch.
    static constexpr int kWheelStep = 20;
    // Pixels the pointer moves with the button held on a row before the row counts as dragged.
    static constexpr int kDragThreshold = 4;
    static constexpr platform::Colour kOddRowColor = 0x00FFFFFF;
    static constexpr platform::Colour kEvenRowColor = 0x00F0F3FA;
    static constexpr platform::Colour kTransparentRowColor = 0xFFF5F5FF;

    // The frame colour (BorderColor) is 0x555555; no frame until BorderThickness is above 0.
    FlatUIListBox();

    // --- Items ---------------------------------------------------------------------------------

    // Every item in list order, hidden ones included.
    const ItemList& Items() const { return mItems; }
    int RowCount() const { return static_cast<int>(mItems.size()); }
    // Raises FException for a missing item.
    virtual void Add(const std::shared_ptr<FlatUIControl>& item);
    // 0 puts the item first, RowCount after the last; any other position is ignored.
    virtual void Insert(int index, const std::shared_ptr<FlatUIControl>& item);
    // Nothing for an index outside 0 .. RowCount - 1.
    virtual std::shared_ptr<FlatUIControl> AtIndex(int index) const;
    // -1 when the item (this object) is not in the list.
    virtual int IndexOf(const std::shared_ptr<FlatUIControl>& item) const;
    // Takes the item out of the list and of the selection and closes it with its row, also when
    // it was not in the list. Raises FException for a missing item.
    virtual void Remove(const std::shared_ptr<FlatUIControl>& item);
    // Removes every item, laying out once.
    virtual void Clear();
    // Reorders the items by GlobalDefs::IComparer, passing `mode` to every comparison; items that
    // compare equal keep their order. Nothing when fewer than two items, or when any item is not
    // an IComparer. Rows and selection stay.
    virtual void Sort(std::int32_t mode);

    // --- Layout and look -------------------------------------------------------------------------

    // Until ResumeRefresh, the rows keep their places whatever changes.
    virtual void DeferRefresh();
    // Lays out once and repaints.
    virtual void ResumeRefresh();
    // Shows at once the rows the filter passes now (it is asked again), unless the refresh is
    // deferred.
    void Refilter();
    bool RefreshDefered() const { return mRefreshDefered; }
    // Builds the bars and the items panel once; the list's Open runs it.
    virtual void InitControls();

    const std::shared_ptr<FlatUIObject>& ItemsPanel() const { return mItemsPanel; }
    const std::shared_ptr<FlatUIScrollbar>& VerticalScrollbar() const { return mVerticalScrollbar; }
    const std::shared_ptr<FlatUIScrollbar>& HorizontalScrollbar() const { return mHorizontalScrollbar; }
    // Applied to rows made from then on.
    const std::optional<ItemContainerProperties>& ItemContainerStyle() const { return mItemContainerStyle; }
    void SetItemContainerStyle(std::optional<ItemContainerProperties> style) { mItemContainerStyle = style; }
    // Rows take the orientation the list has when they are made: set it before adding items.
    UIConstants::Orientation Orientation() const { return mOrientation; }
    void SetOrientation(UIConstants::Orientation orientation) { mOrientation = orientation; }
    // Lays out again with the new filter (nothing hides no item).
    const GlobalDefs::FlatUIControlFilterDelegate& Filter() const { return mFilter; }
    void SetFilter(GlobalDefs::FlatUIControlFilterDelegate filter);
    // Unselected rows alternate between white and a light blue-grey, counted over shown rows.
    bool AlternateRowColors() const { return mAlternateRowColors; }
    void SetAlternateRowColors(bool alternate) { mAlternateRowColors = alternate; }
    // Rows get no background at all.
    bool TrasparentRowBackground() const { return mTrasparentRowBackground; }
    void SetTrasparentRowBackground(bool transparent) { mTrasparentRowBackground = transparent; }
    // Stored only: the frame is BorderThickness wide.
    int BorderSize() const { return mBorderSize; }
    void SetBorderSize(int size) { mBorderSize = size; }
    // 0: the horizontal bar along the bottom edge; any other value: along the top. Read when the
    // list opens.
    int ScrollbarPlacement() const { return mScrollbarPlacement; }
    void SetScrollbarPlacement(int placement) { mScrollbarPlacement = placement; }

    // --- Selection -------------------------------------------------------------------------------

    // New rows are selectable unless None.
    SelectionKind SelectionType() const { return mSelectionType; }
    void SetSelectionType(SelectionKind type) { mSelectionType = type; }
    // A press on a selected row deselects it.
    bool ClickDeslects() const { return mClickDeslects; }
    void SetClickDeslects(bool deselects) { mClickDeslects = deselects; }
    // In the order the rows became selected.
    const RowList& SelectedItems() const { return mSelectedItems; }
    std::shared_ptr<ListItem> SelectedItem() const;
    // Treats the item's row as pressed; nothing for an item not in the list. Raise FException
    // before the list is open.
    virtual void SelectItem(const std::shared_ptr<FlatUIControl>& item);
    // Nothing for an index outside 0 .. RowCount - 1.
    virtual void SelectItem(int index);
    // Step the single selection to the next (previous) shown item, from the last to the first
    // (the first to the last); the first shown item when none is selected. Items hidden by the
    // filter are passed over. Raise FException unless the selection type is SelectionSingle.
    virtual void SelectNext();
    virtual void SelectPrevious();
    // A list of single selection is a stop of Tab's order in a dialog or wizard; while it has the
    // focus, Up and Down select the row above or below (none past either end) and bring it into
    // view.
    KeyboardFocus FocusKind() const override;
    // A list of one choice is worked by its arrows: Tab stops at it, not at its rows.
    bool HoldsItems() const override { return FocusKind() == KeyboardFocus::Choice; }

    // --- Scrolling -------------------------------------------------------------------------------

    // Scroll so that the item's row lies just inside the near edge of the page. Raise FException
    // before the list is open.
    virtual void ScrollToItem(const std::shared_ptr<FlatUIControl>& item);
    virtual void ScrollToSelection();

    // --- Events ------------------------------------------------------------------------------------

    // Once per row whose selected state changed, after SelectedItems and the item's own state
    // follow; never under SelectionNone.
    Delegates<FlatUIListBox&, ListItem&>& SelectionChanged() { return mSelectionChanged; }
    // Once per press, when the pointer held down on a row has moved more than kDragThreshold
    // pixels from the press point; in the items panel's coordinates.
    Delegates<FlatUIListBox&, platform::Point>& ItemDrag() { return mItemDrag; }

protected:
    // Vertical wheel turns scroll the vertical bar, horizontal ones the horizontal bar, each when
    // it is shown; answers false.
    bool Event_MouseWheel(const WheelEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Open() override;
    // Draws the frame; the rows were laid out when they changed.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;
    virtual void DrawHorizontal();
    virtual void DrawVertical();

private:
    bool Horizontal() const { return mOrientation != UIConstants::Orientation::Vertical; }
    // Lays the rows out by the orientation, unless deferred or already laying out.
    void Draw();
    // Sizes the items panel to the list less its padding.
    void GenerateItemsPanel();
    std::shared_ptr<ListItem> GetContainerForItem(const std::shared_ptr<FlatUIControl>& item);
    // The rows of the shown items, in order, made the panel's children and coloured.
    RowList ShowRows();
    struct StackedRows {
        RowList rows;
        int extent = 0;
    };
    StackedRows StackShownRows();
    // A hidden bar scrolls nothing: its value and the offset go back to 0.
    static void HideBar(FlatUIScrollbar& bar, int& offset);
    bool AppendRow(const std::shared_ptr<FlatUIControl>& item);
    // Step 7 of a vertical layout for one row: the scroll offset, the place across, the size.
    void PlaceRowAcross(ListItem& row);
    void SetPanelRows(const RowList& rows);
    platform::Colour RowColor(const ListItem& row, std::size_t shown) const;
    // The row's colour by the colour rule, when it is shown.
    void ApplyRowColor(ListItem& row);
    // Positions of the shown items in Items, in order.
    std::vector<int> ShownIndexes() const;
    void HorizontalScrollValueChanged(int value);
    void VerticalScrollValueChanged(int value);
    void ScrollRowIntoView(const ListItem& row);

    // A release on a row: the row counts as pressed when the release lies inside it.
    void ItemPressed(ListItem& row, platform::Point release);
    void PressRow(ListItem& row);
    void StepSelection(int step, const std::string& refusal);
    void UpdateSelection(ListItem& row);
    void OnMouseEnterItem(ListItem& row);
    void OnMouseExitItem(ListItem& row);
    void OnMouseDragItem(ListItem& row, platform::Point point);

    ItemList mItems;
    std::unordered_map<const FlatUIControl*, std::shared_ptr<ListItem>> mItemContainers;
    // The shown rows' 1-based positions, for colouring one row between layouts.
    std::unordered_map<const ListItem*, std::size_t> mShownPositions;
    std::shared_ptr<FlatUIObject> mItemsPanel;
    std::optional<ItemContainerProperties> mItemContainerStyle;
    UIConstants::Orientation mOrientation = UIConstants::Orientation::Vertical;
    SelectionKind mSelectionType = SelectionKind::SelectionMultiple;
    RowList mSelectedItems;
    bool mClickDeslects = true;
    GlobalDefs::FlatUIControlFilterDelegate mFilter;
    bool mAlternateRowColors = true;
    bool mTrasparentRowBackground = false;
    int mBorderSize = 0;
    std::shared_ptr<FlatUIScrollbar> mVerticalScrollbar;
    std::shared_ptr<FlatUIScrollbar> mHorizontalScrollbar;
    int mVerticalScrollValue = 0;
    int mHorizontalScrollValue = 0;
    int mScrollbarPlacement = 0;
    // The height of a vertical list's shown rows with their margins, at the last layout.
    int mContentExtent = 0;
    bool mRefreshDefered = false;
    bool mInitialized = false;
    bool mInitialLayoutDone = false;
    // Set while a layout or a batch of removals runs: nested changes wait for its end.
    bool mLayingOut = false;

    Delegates<FlatUIListBox&, ListItem&> mSelectionChanged;
    Delegates<FlatUIListBox&, platform::Point> mItemDrag;
};
