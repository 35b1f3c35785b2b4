#pragma once
// What the self-drawn one-line text entries share (the text field and the editable label): the
// text with its caret and selection, the settings of its look, the caret positions of the last
// paint, placing the caret and selecting with the mouse, the Copy and Paste context menu, and
// painting the text, its selection, cue and insertion bar. There is no horizontal scrolling: text
// wider than the object runs past its edge and is cut off there.
//
// The caret and selection count characters of the UTF-8 text (EditableTextObject). None of the
// setters repaints or reports; the subclasses decide what a key or a menu choice edits and when a
// change is reported. Main thread only.
#include "core/drawing/GraphicsState.h"
#include "platform/MenuItem.h"
#include "ui/widgets/EditableTextObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OneLineTextObject : public EditableTextObject {
public:
    static constexpr platform::Colour kCueColor = 0x808080;
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kPaste = "Paste";

    ~OneLineTextObject() override;

    // An Entry while editable; a read-only field or label is no stop of Tab's order.
    KeyboardFocus FocusKind() const override {
        return Editable() ? KeyboardFocus::Entry : KeyboardFocus::None;
    }

    const std::string& Text() const { return mText; }
    // A different text is repainted: the caret positions a click is placed by are those of the
    // last paint, and must be the text's.
    void SetText(std::string text);
    // Nothing with nothing selected.
    std::string SelText() const override;
    void SetSelText(const std::string& text) override;
    // The caret position nearest to x (half-way goes left; right of the text gives the end); y is
    // not used.
    int InsertionPosAtXY(int x, int y) const override;

    // Carried for owners; nothing here reads them.
    bool AllowSpecial() const { return mAllowSpecial; }
    void SetAllowSpecial(bool allow) { mAllowSpecial = allow; }
    const std::string& Format() const { return mFormat; }
    void SetFormat(std::string format) { mFormat = std::move(format); }
    platform::Colour CueColor() const { return mCueColor; }
    void SetCueColor(platform::Colour colour) { mCueColor = colour; }
    // Shown instead of an empty text, or with CueTextRight always at the right edge (a unit).
    const std::string& CueText() const { return mCueText; }
    void SetCueText(std::string text) { mCueText = std::move(text); }
    bool CueTextRight() const { return mCueTextRight; }
    void SetCueTextRight(bool right) { mCueTextRight = right; }
    // Bullets in place of the characters; the text never reaches the clipboard.
    bool Password() const { return mPassword; }
    void SetPassword(bool password) { mPassword = password; }
    // The text when the object gained the focus it holds: what a change is judged against.
    const std::string& TextOnFocusGained() const { return mTextOnFocusGained; }
    // The blink phase of the insertion bar and the x of every caret position of the last paint.
    bool ShowInsertionBar() const { return mCaret.Shown(); }
    const std::vector<int>& InsertionPositions() const { return mInsertionPositions; }

protected:
    void Event_Open() override;
    // Declined when not enabled. A press takes the focus and places the caret, unless it comes
    // soon after another press or a double click; drags then extend the selection from the caret.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    // "Copy" takes the focus and puts the whole text on the clipboard (not a password); "Paste",
    // when the clipboard holds text and the object is editable, takes the focus, replaces the whole
    // text (PasteWhole) and selects it.
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    // The menu's Paste: the text becomes `pasted`, reported as the subclass reports edits.
    virtual void PasteWhole(const std::string& pasted) = 0;

    // The focus came: the first time (the tree raises FocusGained again on every press in a
    // focused object) it records the text; an editable object shows its bar and puts the caret at
    // the end of the text as last painted. Answers whether the focus is new.
    bool TakeFocus();
    // The focus went: the bar hides and stops.
    void DropFocus() { mCaret.Lose(); }
    // A key reached the focused object: its bar shows and blinks on.
    void WakeCaret() { mCaret.Wake(); }
    void SetTextOnFocusGained(std::string text) { mTextOnFocusGained = std::move(text); }
    // The text, its selection, the cue and the insertion bar, over whatever look the subclass
    // painted; rebuilds the caret positions.
    void PaintText(IGraphicsContext& g);

    int Length() const override;
    // Whatever the selection, the caret moves one character left or right and nothing is selected.
    void StepCaret(int step);
    // The text shown for measuring and drawing: bullets for a password.
    std::string ShownText() const;
    // Removes the selection, or else the character before the caret (after it when forward).
    void DeleteAtCaret(bool forward);
    // The clipboard keys and select-all: the letter with Command or Control (in either case).
    static bool IsCopyKey(const KeyEvent& e);
    static bool IsCutKey(const KeyEvent& e);
    static bool IsPasteKey(const KeyEvent& e);
    static bool IsSelectAllKey(const KeyEvent& e);

private:
    std::string mText;
    bool mAllowSpecial = true;
    platform::Colour mCueColor = kCueColor;
    std::string mCueText;
    bool mCueTextRight = false;
    std::string mFormat;
    bool mPassword = false;
    std::string mTextOnFocusGained;
    std::vector<int> mInsertionPositions;
    // The text measured by the last paint, kept while nothing it depends on changes: measuring
    // every prefix of the text again at each paint (a caret's blink) costs more than the bar.
    struct Measured {
        std::string shown;    // drawn: the cue in place of an empty text
        std::string measured; // whose caret positions these are
        GraphicsState style;  // the text style (colour, pen and transparency left out)
        int textHeight = 0;   // the context's metrics of it, which differ between screens
        int ascent = 0;
        bool operator==(const Measured&) const = default;
    };
    std::optional<Measured> mMeasured;
    double mShownWidth = 0;
    std::vector<int> mPositionsFromStart; // the caret positions, the text starting at 0
    // Where the last paint put the insertion bar (shown or in its hidden phase): what a blink
    // step repaints. Nothing before a paint placed it.
    std::optional<platform::Rect> mCaretArea;
    TextFieldCaret mCaret;
};
