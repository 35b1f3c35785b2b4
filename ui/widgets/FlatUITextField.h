#pragma once
// The single-line text entry of the self-drawn interface: it paints its own box, text, selection
// and blinking insertion bar, edits its text from the keys the tree gives the focused object,
// selects with the mouse and exchanges plain text with the clipboard. There is no horizontal
// scrolling: text wider than the field is cut off at its edge.
//
// Positions count characters, not bytes. The caret (SelStart) and the selection length
// (SelLength, negative when the selection extends left of the caret) are stored as given and
// limited to the text wherever they are read, so the text may be set at any time.
//
// What may change the text: typing (printable characters only, no Command or Control held),
// backspace, delete, paste and cut, all only while Editable; every insertion keeps the text within
// LimitText. A password field shows bullets and never hands its text to the clipboard. Each real
// change is reported once: at once with LiveUpdate, else when editing ends (Return, focus lost).
#include "platform/MenuItem.h"
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlatUITextField : public FlatUIObject {
public:
    enum class TextAlignment : int { Left = 0, Centre = 2, Right = 3 };
    static constexpr int kBlinkMilliseconds = TextFieldCaret::kBlinkMilliseconds;
    // After a press, and after a double click, presses and drags are ignored this long.
    static constexpr int kClickSuppressionMilliseconds = 50;
    static constexpr int kDoubleClickSuppressionMilliseconds = 250;
    static constexpr platform::Colour kSelectionColor = 0xB5D5FF;
    static constexpr platform::Colour kDisabledBackColor = 0xC0C0C0;
    static constexpr platform::Colour kV7BorderColor = 0xD6D6D6;
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kPaste = "Paste";

    explicit FlatUITextField(bool useV7Style = false);
    ~FlatUITextField() override;

    // Setting it leaves the caret and selection as stored; reports nothing.
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    // The caret: characters before it, read within 0..length.
    int SelStart() const;
    void SetSelStart(int start) { mSelStart = start; }
    // Read so that the selection's far end lies within the text.
    int SelLength() const;
    void SetSelLength(int length) { mSelLength = length; }
    // The selected characters in text order; setting replaces them and puts the caret after the
    // new text, without repainting or reporting (the callers do).
    std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    // The caret position nearest to x in the last paint's positions (half-way goes left; right of
    // the text gives the end); -1 before the first paint.
    int InsertionPosAtXY(int x, int y) const;

    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { mAlignment = alignment; }
    bool AllowSpecial() const { return mAllowSpecial; }
    void SetAllowSpecial(bool allow) { mAllowSpecial = allow; }
    platform::Colour CueColor() const { return mCueColor; }
    void SetCueColor(platform::Colour colour) { mCueColor = colour; }
    // Shown instead of an empty text, or with CueTextRight always at the right edge (a unit).
    const std::string& CueText() const { return mCueText; }
    void SetCueText(std::string text) { mCueText = std::move(text); }
    bool CueTextRight() const { return mCueTextRight; }
    void SetCueTextRight(bool right) { mCueTextRight = right; }
    bool DrawBackground() const { return mDrawBackground; }
    void SetDrawBackground(bool draw) { mDrawBackground = draw; }
    bool Editable() const { return mEditable; }
    void SetEditable(bool editable) { mEditable = editable; }
    const std::string& Format() const { return mFormat; }
    void SetFormat(std::string format) { mFormat = std::move(format); }
    // The most characters an edit may leave; 0 for no limit. Setting Text is never limited.
    int LimitText() const { return mLimitText; }
    void SetLimitText(int limit) { mLimitText = limit; }
    bool LiveUpdate() const { return mLiveUpdate; }
    void SetLiveUpdate(bool live) { mLiveUpdate = live; }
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
    // The text when the field last gained focus: what a change is judged against.
    const std::string& TextOnFocusGained() const { return mTextOnFocusGained; }
    // The flat two-pixel grey frame instead of the sunken classic border.
    bool UseV7Style() const { return mUseV7Style; }
    void SetUseV7Style(bool use) { mUseV7Style = use; }
    // The field's own background (not the tree's BackColor, which it leaves clear).
    platform::Colour FieldBackColor() const { return mFieldBackColor; }
    void SetFieldBackColor(platform::Colour colour) { mFieldBackColor = colour; }
    // The blink phase of the insertion bar and the x of every caret position of the last paint.
    bool ShowInsertionBar() const { return mCaret.Shown(); }
    const std::vector<int>& InsertionPositions() const { return mInsertionPositions; }

    // The field's own events, for its owner.
    Delegates<FlatUITextField&>& FocusGainedHandlers() { return mFocusGained; }
    // Offered every key about to be typed; true keeps it out of the text.
    DelegateList<bool, FlatUITextField&, const std::string&>& KeyDownHandlers() { return mKeyDown; }
    Delegates<FlatUITextField&, const std::string&>& TextChanged() { return mTextChanged; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;

    // The field's own events; each raises the attached handlers, so a subclass that overrides
    // one takes the event for itself.
    virtual void Event_FieldFocusGained() { mFocusGained.Raise(*this); }
    virtual bool Event_FieldKeyDown(const std::string& key) { return mKeyDown.Raise(*this, key); }
    virtual void Event_TextChanged(const std::string& text) { mTextChanged.Raise(*this, text); }

private:
    int Length() const;
    bool HasSelection() const { return SelLength() != 0; }
    // Inserts at the caret, or over the selection, what LimitText leaves room for.
    void InsertLimited(const std::string& text);
    // With LiveUpdate: the text differs from before the edit, so it is reported now.
    void ReportEdit(const std::string& before);
    // Editing ended: reports a text that differs from the last one reported or focused.
    void ReportEndOfEditing();
    bool HandleKey(const KeyEvent& e);
    // The text shown for measuring and drawing: bullets in a password field.
    std::string ShownText() const;

    std::string mText;
    int mSelStart = 0;
    int mSelLength = 0;
    TextAlignment mAlignment = TextAlignment::Left;
    bool mAllowSpecial = true;
    platform::Colour mFieldBackColor = 0xFFFFFF;
    platform::Colour mCueColor = 0x808080;
    std::string mCueText;
    bool mCueTextRight = false;
    bool mDrawBackground = true;
    bool mEditable = true;
    std::string mFormat;
    int mLimitText = 0;
    bool mLiveUpdate = false;
    bool mPassword = false;
    platform::Colour mTextColor = 0x000000;
    std::string mTextFont = "System";
    double mTextSize = 10;
    std::string mTextOnFocusGained;
    bool mUseV7Style = false;
    std::vector<int> mInsertionPositions;
    TextFieldCaret mCaret;

    Delegates<FlatUITextField&> mFocusGained;
    DelegateList<bool, FlatUITextField&, const std::string&> mKeyDown;
    Delegates<FlatUITextField&, const std::string&> mTextChanged;
};
