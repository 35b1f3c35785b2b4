#pragma once
// What the self-drawn one-line text entries share (the text field and the editable label): the
// text with its caret and selection, the settings of its look, the caret positions of the last
// paint, placing the caret and selecting with the mouse, the Copy and Paste context menu, and
// painting the text, its selection, cue and insertion bar. There is no horizontal scrolling: text
// wider than the object runs past its edge and is cut off there.
//
// Positions count characters, not bytes. The caret (SelStart) and the selection length
// (SelLength, negative when the selection extends left of the caret) are stored as given and
// limited to the text wherever they are read, so the text may be set at any time. None of the
// setters repaints or reports; the subclasses decide what a key or a menu choice edits and when a
// change is reported. Main thread only.
#include "platform/MenuItem.h"
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <memory>
#include <string>
#include <vector>

class OneLineTextObject : public FlatUIObject {
public:
    // Left (1 counts as left too), centred, or right for any other value.
    enum class TextAlignment : int { Left = 0, Centre = 2, Right = 3 };
    static constexpr int kBlinkMilliseconds = TextFieldCaret::kBlinkMilliseconds;
    // After a press, and after a double click, presses and drags are ignored this long.
    static constexpr int kClickSuppressionMilliseconds = 50;
    static constexpr int kDoubleClickSuppressionMilliseconds = 250;
    static constexpr platform::Colour kSelectionColor = 0xB5D5FF;
    static constexpr platform::Colour kDisabledBackColor = 0xC0C0C0;
    static constexpr platform::Colour kCueColor = 0x808080;
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kPaste = "Paste";

    ~OneLineTextObject() override;

    const std::string& Text() const { return mText; }
    // A different text is repainted: the caret positions a click is placed by are those of the
    // last paint, and must be the text's.
    void SetText(std::string text);
    // The caret: characters before it, read within 0..length.
    int SelStart() const;
    void SetSelStart(int start) { mSelStart = start; }
    // Read so that the selection's far end lies within the text.
    int SelLength() const;
    void SetSelLength(int length) { mSelLength = length; }
    // The selected characters in text order; setting replaces them and puts the caret after the
    // new text.
    std::string SelText() const;
    void SetSelText(const std::string& text);
    // Selects the whole text and repaints.
    void SelectAll();
    // The caret position nearest to x in the last paint's positions (half-way goes left; right of
    // the text gives the end; -1 before the first paint); y is not used.
    int InsertionPosAtXY(int x, int y) const;

    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { mAlignment = alignment; }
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
    // Whether the field look is painted.
    bool DrawBackground() const { return mDrawBackground; }
    void SetDrawBackground(bool draw) { mDrawBackground = draw; }
    bool Editable() const { return mEditable; }
    void SetEditable(bool editable) { mEditable = editable; }
    // The most characters typing may leave; 0 for no limit. Setting Text is never limited.
    int LimitText() const { return mLimitText; }
    void SetLimitText(int limit) { mLimitText = limit; }
    bool LiveUpdate() const { return mLiveUpdate; }
    void SetLiveUpdate(bool live) { mLiveUpdate = live; }
    // Bullets in place of the characters; the text never reaches the clipboard.
    bool Password() const { return mPassword; }
    void SetPassword(bool password) { mPassword = password; }
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // Used only when a font of that name is installed.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font) { mTextFont = std::move(font); }
    // In pixels.
    double TextSize() const { return mTextSize; }
    void SetTextSize(double size) { mTextSize = size; }
    // The field look's fill while enabled (the tree's BackColor stays clear).
    platform::Colour FieldBackColor() const { return mFieldBackColor; }
    void SetFieldBackColor(platform::Colour colour) { mFieldBackColor = colour; }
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
    void SetTextOnFocusGained(std::string text) { mTextOnFocusGained = std::move(text); }
    // The text, its selection, the cue and the insertion bar, over whatever look the subclass
    // painted; rebuilds the caret positions.
    void PaintText(IGraphicsContext& g);

    int Length() const;
    bool HasSelection() const { return SelLength() != 0; }
    // Whatever the selection, the caret moves one character left or right and nothing is selected.
    void StepCaret(int step);
    // The text shown for measuring and drawing: bullets for a password.
    std::string ShownText() const;
    // Removes the selection, or else the character before the caret (after it when forward).
    void DeleteAtCaret(bool forward);
    // The clipboard keys: the letter with the Command modifier (in either case), or its control
    // code.
    static bool IsCopyKey(const KeyEvent& e);
    static bool IsCutKey(const KeyEvent& e);
    static bool IsPasteKey(const KeyEvent& e);
    // Whether the key puts a character in the text: not a control code nor Delete.
    static bool TypesCharacter(const KeyEvent& e);

private:
    std::string mText;
    int mSelStart = 0;
    int mSelLength = 0;
    TextAlignment mAlignment = TextAlignment::Left;
    bool mAllowSpecial = true;
    platform::Colour mFieldBackColor = 0xFFFFFF;
    platform::Colour mCueColor = kCueColor;
    std::string mCueText;
    bool mCueTextRight = false;
    bool mDrawBackground = false;
    bool mEditable = true;
    std::string mFormat;
    int mLimitText = 0;
    bool mLiveUpdate = false;
    bool mPassword = false;
    platform::Colour mTextColor = 0x000000;
    std::string mTextFont = "System";
    double mTextSize = 10;
    std::string mTextOnFocusGained;
    std::vector<int> mInsertionPositions;
    TextFieldCaret mCaret;
};
