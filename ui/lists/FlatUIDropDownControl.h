#pragma once
// The pop-up list of the flat interface, for rows its owner supplies. Closed, it is a bevelled
// box showing the ToString of the selected row (or a grey cue text while none is selected) and a
// small black down arrow near its right edge. A press opens a popup over the control, in front of
// the whole tree, listing the rows; rows taller together than MaxHeight scroll, with a bar and
// the mouse wheel. An optional footer sits under the rows inside the popup.
//
// Only a press on a row chooses it: it becomes the selection, the popup closes and Change is
// raised (also for the row already selected). The popup losing the focus (a press anywhere else)
// closes it without a choice, except while the pointer is over the footer, which keeps it open;
// so does Escape, which closes the popup alone, not the window or wizard under it.
// A new popup takes the keyboard focus 200 ms after opening, or at once when the control loses
// the focus first. Inserting or removing rows keeps the selection on the row it was on.
//
// The keyboard is PopupListBase's; the highlight a key moves is scrolled into view.
//
// The rows are the owner's; the control places them in each popup and takes them back, without
// closing them, when the popup closes. While the popup is open the owner changes the rows only
// through RemoveItem. The control must have opened (been added to a parent) before its popup can
// be made. Made with std::make_shared; main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/widgets/PopupListBase.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIScrollbar;
namespace platform {
class Picture;
class Timer;
} // namespace platform

class FlatUIDropDownControl : public PopupListBase {
public:
    using RowList = std::vector<std::shared_ptr<FlatUIControl>>;
    static constexpr int kDefaultMaxHeight = 330;
    static constexpr int kPopupInitMilliseconds = 200;
    static constexpr int kScrollbarWidth = 10;
    // Points scrolled per wheel notch.
    static constexpr int kWheelStep = 20;
    static constexpr int kTextLeft = 6;
    static constexpr platform::Colour kCueTextColor = 0x808080;

    FlatUIDropDownControl();
    ~FlatUIDropDownControl() override;

    // The rows, in display order. None of the changes repaints the closed control.
    const RowList& List() const { return mList; }
    int Count() const override { return static_cast<int>(mList.size()); }
    void AddRow(const std::shared_ptr<FlatUIControl>& row);
    void AddRows(const RowList& rows);
    // At 0..Count; a selected row stays selected at its new index. Raises FException for an index
    // outside that range.
    void InsertRow(int index, const std::shared_ptr<FlatUIControl>& row);
    // Raises FException, changing nothing, for an index outside the list. Removing the selected
    // row leaves nothing selected; a row after it moves the selection with the row.
    void RemoveRow(int index);
    // Removes the row's first place in the list, rebuilding an open popup around the removal;
    // nothing for a row not in the list.
    void RemoveItem(const std::shared_ptr<FlatUIControl>& row);
    // Empties the list and the selection; no event.
    void Clear();
    void DeleteAllRows();

    // Selects the row (its first index) and raises Change, also when it was selected; nothing for
    // a row not in the list.
    void SetSelection(const std::shared_ptr<FlatUIControl>& row);
    // Selects the row at index and raises Change, only for an index in the list other than the
    // selected one.
    void SetSelection(int index);

    const std::shared_ptr<FlatUIControl>& Footer() const { return mFooter; }
    void SetFooter(std::shared_ptr<FlatUIControl> footer) { mFooter = std::move(footer); }
    // The most the rows may take in the popup before they scroll; the scroll bar's height too,
    // as it is when the control opens.
    int MaxHeight() const { return mMaxHeight; }
    void SetMaxHeight(int height) { mMaxHeight = height; }

    // While open: the container clipping the rows and the rows placed in it. The scroll bar is
    // made at opening and serves every popup.
    const std::shared_ptr<FlatUIObject>& ItemContainer() const { return mItemContainer; }
    const RowList& PopupRows() const { return mPopupRows; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    int ScrollValue() const { return mScrollValue; }

    // Builds, places and shows the popup; nothing for an empty list.
    void MakePopup() override;
    // Closes the popup without choosing, taking the rows, the scroll bar and the footer back.
    virtual void DeletePopup();

    // A row was chosen: the control and the row.
    Delegates<FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>&>& Change() { return mChange; }
    // Raised first whenever the closed control paints; a handler answering true replaces the
    // whole look, arrow included.
    DelegateList<bool, FlatUIDropDownControl&, IGraphicsContext&>& PaintHandlers() { return mPaint; }

protected:
    void Event_Open() override;
    void Event_FocusLost() override;
    void Event_Hidden() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    // The popup's and the rows' handling, reached through the popup and its item container.
    virtual void PopupPaint(FlatUIObject& popup, IGraphicsContext& g);
    virtual bool HandleMouseWheel(const WheelEvent& e);
    virtual void OnPopupFocusedLost();
    virtual void RowMouseEnter(FlatUIControl& row);
    virtual void RowMouseExit(FlatUIControl& row);
    virtual bool RowMouseDown(FlatUIControl& row);
    virtual void ScrollValueChanged(int value);
    virtual void HandlePopupInit();
    // The rows whose pointer events reach the control: attached when placed in a popup.
    virtual void AddItemEventHandlers(const FlatUIControl& row);
    virtual void RemoveItemEventHandlers(const FlatUIControl& row);
    int OpenRowCount() const override;
    // Highlights the row at the index and scrolls it into view.
    void Highlight(int index) override;
    void PickHighlighted() override;

private:
    class PopupPanel;
    class RowContainer;

    // Chooses the highlighted row, closing the popup; the pointer on the footer keeps it open.
    void AcceptInput();
    void CreateItemContainer();
    void UpdateItemPositions();
    bool HasItemEventHandlers(const FlatUIControl& row) const;
    int PopupRowIndex(const FlatUIControl& row) const;
    bool OpensUpward(const FlatUIObject& popup) const;

    RowList mList;
    std::shared_ptr<FlatUIControl> mFooter;
    int mMaxHeight = kDefaultMaxHeight;

    std::shared_ptr<FlatUIObject> mItemContainer;
    RowList mPopupRows;
    std::vector<const FlatUIControl*> mHandledRows;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    int mScrollValue = 0;
    std::unique_ptr<platform::Timer> mPopupInitTimer;
    bool mInitialized = false;
    std::shared_ptr<platform::Picture> mIcon;

    Delegates<FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>&> mChange;
    DelegateList<bool, FlatUIDropDownControl&, IGraphicsContext&> mPaint;
};
