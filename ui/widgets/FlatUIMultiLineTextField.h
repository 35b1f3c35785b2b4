#pragma once
// The multi-line text editor of the self-drawn interface (page and branded text, messages, lists
// of names): it wraps its text to its width at spaces, draws it in one font, size and colour on
// an optional sunken background with a blinking insertion bar and a selection highlight, scrolls
// vertically with a thin scroll bar of its own, and is edited with the keys the tree gives the
// focused object, the mouse, the clipboard and an undo stack.
//
// Text forms. Inside the field a line break is the marker character 2, whatever the text came
// with: CR, LF and CRLF given to Text or pasted all become one marker. Text, SelText and the
// clipboard give the marker out as NewLine (CR). Tabs are kept as tabs and shown four spaces wide.
// Positions, lengths and LimitText count characters (not bytes) of the inside form, so a line
// break counts one.
//
// Layout. Every paint wraps the whole text again at the field's width - 20 (the scroll bar's 10
// and a margin, whether or not the bar shows) and rebuilds InsertionPositions, one caret place per
// character boundary; the editing operations read the positions of the last paint, so the field
// must be opened (added to a parent) and painted before the mouse and the up and down keys find
// places in it.
//
// Reports. KeyDown handlers see every text about to be typed (Return as the marker) and may keep
// it out; TextChanged carries the whole text in output form after every change with LiveUpdate,
// else when the focus leaves a text that differs from the one it had when the focus came.
#include "ui/widgets/EditableTextObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FlatUIScrollbar;
namespace platform {
class Timer;
}

// A point in unscrolled field coordinates: Y is the baseline of a display line, X a caret place.
struct DoublePoint {
    double X = 0;
    double Y = 0;
};

class FlatUIMultiLineTextField : public EditableTextObject {
public:
    // The line-break marker of the inside form and the line break given out.
    static constexpr char32_t kLineBreakMarker = 2;
    static constexpr const char* kNewLine = "\r";
    // Left margin of left-aligned text.
    static constexpr int kTextMargin = 5;
    static constexpr int kScrollBarWidth = 10;
    // Wrapping leaves this much beside the scroll bar's width.
    static constexpr int kWrapMargin = 10;
    // A drag held longer than this scrolls the line under the pointer into view, one step per
    // kDragScrollMilliseconds.
    static constexpr double kDragScrollDelaySeconds = 1.0;
    static constexpr int kDragScrollMilliseconds = 250;
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kCut = "Cut";
    static constexpr const char* kPaste = "Paste";

    FlatUIMultiLineTextField();
    ~FlatUIMultiLineTextField() override;

    // An Entry while editable (Return starts a line there; Tab leaves it); a read-only field is
    // no stop of Tab's order.
    KeyboardFocus FocusKind() const override;

    // --- Text -----------------------------------------------------------------------------------

    // The whole text in output form.
    std::string Text() const;
    // Replaces the whole text (any line breaks, tabs kept) and reports it like an edit; the undo
    // stack starts afresh, so Undo never brings back a text the owner replaced. The caret and
    // selection stay as stored and are read within the new text.
    void SetText(const std::string& text);
    static std::string NewLine() { return kNewLine; }

    // --- Caret and selection ------------------------------------------------------------------

    // The caret and selection count characters of the inside form (EditableTextObject).
    // The selected characters in output form; the whole text when nothing is selected.
    std::string SelText() const override;
    // The text as given replaces the selection (no conversion).
    void SetSelText(const std::string& text) override;

    // The index of the caret place nearest (|dx| + |dy| to the baseline, scrolled) to a point of
    // the field; the lowest index on a tie.
    int InsertionPosAtXY(int x, int y) const override;
    // The same among the places on lines below limitY (direction 0) or above it (1), in
    // unscrolled coordinates; -1 when none qualifies. Other directions: InsertionPosAtXY(x, y).
    int InsertionPosAtXY(int x, int y, int limitY, int direction) const;

    // --- Properties -----------------------------------------------------------------------------

    // The text a focus loss is compared with, in output form; recorded whenever the focus comes
    // to a field that did not have it.
    std::string TextOnFocusGained() const;
    void SetTextOnFocusGained(const std::string& text);
    // The clock's time of the last press, in seconds.
    double TimeMouseDown() const { return mTimeMouseDown; }

    // --- Layout of the last paint ---------------------------------------------------------------

    int LineCount() const { return mLineCount; }
    int LineHeight() const { return mLineHeight; }
    int TextHeight() const { return mTextHeight; }
    // The vertical scroll the last paint applied; 0 while the scroll bar is hidden.
    int ScrollOffset() const { return mScrollOffset; }
    // The scroll position taken from the bar, in whole lines.
    int VerticalScrollValue() const { return mVerticalScrollValue; }
    const std::vector<DoublePoint>& InsertionPositions() const { return mInsertionPositions; }
    bool ShowInsertionBar() const { return mCaret.Shown(); }
    // Made when the field opens.
    const std::shared_ptr<FlatUIScrollbar>& VerticalScrollBar() const { return mVerticalScrollBar; }
    int UndoDepth() const { return static_cast<int>(mUndoStack.size()); }

    // --- The field's own events, for its owner --------------------------------------------------

    // Offered every text about to be typed; true keeps it out.
    DelegateList<bool, FlatUIMultiLineTextField&, const std::string&>& KeyDownHandlers() { return mKeyDown; }
    Delegates<FlatUIMultiLineTextField&, const std::string&>& TextChanged() { return mTextChanged; }

protected:
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_KeyUp(const KeyEvent&) override {}
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent&) override {}
    bool Event_MouseWheel(const WheelEvent& e) override;
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    // The field's own events; each raises the attached handlers, so a subclass that overrides
    // one takes the event for itself.
    virtual bool Event_FieldKeyDown(const std::string& text) { return mKeyDown.Raise(*this, text); }
    virtual void Event_TextChanged(const std::string& text) { mTextChanged.Raise(*this, text); }

    int Length() const override { return static_cast<int>(mText.size()); }

private:
    // Layout (every paint).
    void PrepareText(IGraphicsContext& g);
    DoublePoint GetInsertionPointAtAlignment(IGraphicsContext& g) const;
    double LineStartX(IGraphicsContext& g, const std::u32string& line) const;
    std::vector<std::u32string> ParseLines(const std::u32string& text, IGraphicsContext& g) const;
    void CaptureInsertionPositions(IGraphicsContext& g, const DoublePoint& start,
                                   const std::vector<std::u32string>& lines);
    const DoublePoint& PositionAt(int index) const;

    // Painting and scrolling.
    void DrawBackgroundAndFrame(IGraphicsContext& g);
    void UpdateScrollBar(IGraphicsContext& g);
    void DrawSelection(IGraphicsContext& g);
    void DrawText(IGraphicsContext& g, const std::vector<std::u32string>& lines);
    void DrawInsertionBar(IGraphicsContext& g, const DoublePoint& start);
    void SetVerticalScrollValue(int value);
    void ScrollToSelection();
    void DragScroll(int position);

    // Editing.
    bool HandleKey(const KeyEvent& e);
    void AcceptText(const std::u32string& text);
    void Backspace();
    void Delete();
    void Copy();
    void Cut();
    void Paste();
    void Undo();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveVertically(int lineStep, int direction);
    void PushUndo() { mUndoStack.push_back(mText); }
    void RaiseTextUpdatedEvent();
    void ReplaceSelection(const std::u32string& text);

    std::u32string mText;
    std::vector<std::u32string> mUndoStack;

    std::u32string mTextOnFocusGained;
    double mTimeMouseDown = 0;

    std::vector<DoublePoint> mInsertionPositions;
    int mLineCount = 0;
    int mLineHeight = 0;
    int mTextHeight = 0;
    int mScrollOffset = 0;
    int mVerticalScrollValue = 0;
    int mDragScrollTarget = 0;

    std::shared_ptr<FlatUIScrollbar> mVerticalScrollBar;
    // Where the last paint put the insertion bar: what a blink step repaints.
    std::optional<platform::Rect> mCaretArea;
    TextFieldCaret mCaret;
    std::unique_ptr<platform::Timer> mDragScrollTimer;

    DelegateList<bool, FlatUIMultiLineTextField&, const std::string&> mKeyDown;
    Delegates<FlatUIMultiLineTextField&, const std::string&> mTextChanged;
};
