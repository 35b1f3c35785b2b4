#pragma once
// The flat interface's pop-up chooser: a bevelled box showing the current entry of a list of
// texts (or a grey cue text while none is current) with a small down arrow at its right. A press
// on the box takes the focus and opens a panel of rows, one per entry, in front of the whole tree:
// its first row lies over the box, or its last row when the panel would pass the bottom of the
// hosting canvas. The row under the pointer is highlighted, the current entry carries a tick.
//
// Only a press on a row, or Return or Space on the highlighted row, makes its entry current and
// raises Change (also for the entry that was current already). Everything else closes the panel
// without a change: a press on the box while open, another object taking the focus, Escape
// (which closes the panel alone, not the window or wizard under it), hiding, closing or
// destroying the control. The panel is built afresh at every opening.
//
// The keyboard is PopupListBase's.
//
// Made with std::make_shared; main thread only.
#include "ui/widgets/PopupListBase.h"

#include <memory>
#include <string>
#include <vector>

class FlatUILabel;

class FlatUIPopupMenu : public PopupListBase {
public:
    static constexpr int kTextLeft = 6;
    static constexpr int kRowTextLeft = 16;
    static constexpr platform::Colour kCueTextColor = 0x808080;
    static constexpr platform::Colour kRowColor = 0xFFFFFF;

    FlatUIPopupMenu() = default;
    ~FlatUIPopupMenu() override;

    // The entries, in display order. None of these repaints, moves the stored current index or
    // touches an open panel.
    const std::vector<std::string>& List() const { return mList; }
    int Count() const override { return static_cast<int>(mList.size()); }
    virtual void AddRow(const std::string& text);
    virtual void AddRows(const std::vector<std::string>& texts);
    // At a 0-based index; out of range does nothing.
    virtual void InsertRow(int index, const std::string& text);
    virtual void RemoveRow(int index);
    virtual void DeleteAllRows();

    // The current entry; empty while none is current.
    std::string Text();
    // The arrow drawn at the right; built on the first paint unless an owner set one.
    const std::shared_ptr<platform::Picture>& Icon() const { return mIcon; }
    void SetIcon(std::shared_ptr<platform::Picture> icon) { mIcon = std::move(icon); }
    // The rows' texts take the shown text's font and size (TextFont, TextSize).

    // While open: the panel's rows and their labels.
    const ObjectList& PopupRows() const { return mPopupRows; }
    const std::vector<std::shared_ptr<FlatUILabel>>& PopupText() const { return mPopupText; }

    // The arrow in black, made from the shipped arrow's shape at 7 x 4; none without that picture.
    // The drop-down list control draws the same glyph.
    static std::shared_ptr<platform::Picture> MakeArrowIcon();

    // How the panel opens: inset from the box's sides, its border round the rows, the rows' text
    // inset; over the box (its first row on the box, the row under the pointer highlighted) or
    // directly under it; and whether a panel opening upward is kept inside the hosting canvas.
    struct PopupGeometry {
        int inset = 2;
        int border = 2;
        int rowTextLeft = kRowTextLeft;
        bool belowBox = false;
        bool outerShadow = false;
        bool keepInHost = false;
    };
    virtual PopupGeometry PopupLayout() const { return {}; }

    // Opens the panel over the tree; nothing for an empty list.
    void MakePopup() override;
    // Closes the panel when one is open.
    virtual void DeletePopup();
    // The focus went: repaints the box and closes the panel, changing nothing.
    virtual void OnFocusLost();

    // A row was picked: the control and the entry now current.
    Delegates<FlatUIPopupMenu&, const std::string&>& Change() { return mChange; }
    // Raised first whenever the box paints; a handler answering true replaces the built-in drawing.
    DelegateList<bool, FlatUIPopupMenu&, IGraphicsContext&>& PaintHandlers() { return mPaint; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_FocusLost() override;
    void Event_Hidden() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    // The panel's and the rows' own drawing and pointer handling.
    virtual void PopupPaint(FlatUIObject& panel, IGraphicsContext& g);
    virtual void RowPaint(FlatUIObject& row, IGraphicsContext& g);
    virtual void RowMouseEnter(FlatUIObject& row);
    virtual void RowMouseExit(FlatUIObject& row);
    virtual bool RowMouseDown(FlatUIObject& row);
    int OpenRowCount() const override;
    void Highlight(int index) override;
    void PickHighlighted() override;

private:
    class Part;

    // The row's index in PopupRows, -1 when it is not one of them.
    int RowIndex(const FlatUIObject& row) const;
    // Closes the panel; an index of the list becomes current and raises Change.
    void Choose(int index);
    // Host height, when the tree has a host: the panel opens upward when it would pass it.
    bool OpensUpward(int panelTop, int panelHeight) const;

    std::vector<std::string> mList;
    std::shared_ptr<platform::Picture> mIcon;
    ObjectList mPopupRows;
    std::vector<std::shared_ptr<FlatUILabel>> mPopupText;

    Delegates<FlatUIPopupMenu&, const std::string&> mChange;
    DelegateList<bool, FlatUIPopupMenu&, IGraphicsContext&> mPaint;
};
