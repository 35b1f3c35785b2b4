#pragma once
// A one-line text that is edited where it stands. At rest it is bare text (or its cue); while the
// pointer is over it, or while it holds the focus, it shows the sunken field look, and while it
// holds the focus and is editable a blinking insertion bar. Inside the tree it edits as a one-line
// text field does: caret and selection by mouse and arrow keys, copy, cut and paste by key and by
// a context menu, bullets for a password (which never reaches the clipboard), a cue text and a
// limit on typed characters. There is no horizontal scrolling.
//
// The owner hears of edits through TextChanged: once when the focus goes (when the text differs,
// letter case counting, from the one the focus found), or with LiveUpdate after every edit.
// Escape returns to the text the focus found and gives the focus to the parent; Return gives it
// to the parent. Keys that type no character are taken and insert nothing. A label that is not
// editable changes its text by no key and no menu.
//
// Made with std::make_shared, set up by its owner and opened (added to a parent) before use.
// Main thread only.
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIDynamicLabel : public FlatUIObject {
public:
    enum class TextAlignment : int { Left = 0, Centre = 2, Right = 3 };
    static constexpr int kClickSuppressionMilliseconds = 50;
    static constexpr int kDoubleClickSuppressionMilliseconds = 250;
    static constexpr platform::Colour kCueColor = 0x808080;
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kPaste = "Paste";

    FlatUIDynamicLabel();
    ~FlatUIDynamicLabel() override;

    // Setting it leaves the caret and selection as stored; reports and repaints nothing.
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // Used only when a font of that name is installed.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font) { mTextFont = std::move(font); }
    double TextSize() const { return mTextSize; }
    void SetTextSize(double size) { mTextSize = size; }
    // Left (and 1), centred, or right for any other value.
    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { mAlignment = alignment; }
    // The field look's fill while enabled (the tree's BackColor stays clear).
    platform::Colour FieldBackColor() const { return mFieldBackColor; }
    void SetFieldBackColor(platform::Colour colour) { mFieldBackColor = colour; }
    // Whether the field look is painted; the label turns it on and off with hover and focus.
    bool DrawBackground() const { return mDrawBackground; }
    void SetDrawBackground(bool draw) { mDrawBackground = draw; }
    // Shown in place of an empty text, or with CueTextRight always at the right edge.
    const std::string& CueText() const { return mCueText; }
    void SetCueText(std::string text) { mCueText = std::move(text); }
    platform::Colour CueColor() const { return mCueColor; }
    void SetCueColor(platform::Colour colour) { mCueColor = colour; }
    bool CueTextRight() const { return mCueTextRight; }
    void SetCueTextRight(bool right) { mCueTextRight = right; }
    // Whether keys and pasting may change the text, and whether the bar and the field look come
    // with the focus.
    bool Editable() const { return mEditable; }
    void SetEditable(bool editable) { mEditable = editable; }
    bool Password() const { return mPassword; }
    void SetPassword(bool password) { mPassword = password; }
    // The most characters typing may produce (pasting is not limited); 0 for no limit.
    int LimitText() const { return mLimitText; }
    void SetLimitText(int limit) { mLimitText = limit; }
    bool LiveUpdate() const { return mLiveUpdate; }
    void SetLiveUpdate(bool live) { mLiveUpdate = live; }
    // Carried for owners; the label never reads them.
    bool AllowSpecial() const { return mAllowSpecial; }
    void SetAllowSpecial(bool allow) { mAllowSpecial = allow; }
    const std::string& Format() const { return mFormat; }
    void SetFormat(std::string format) { mFormat = std::move(format); }

    // The text when the label gained the focus it holds: what Escape returns to and what a change
    // is judged against.
    const std::string& TextOnFocusGained() const { return mTextOnFocusGained; }
    // The caret (anchor), read within 0..length, and the signed selection length, read so the
    // far end lies in the text; setting stores the value as given, repainting nothing.
    int SelStart() const;
    void SetSelStart(int start) { mSelStart = start; }
    int SelLength() const;
    void SetSelLength(int length) { mSelLength = length; }
    // The selected characters in text order; setting replaces them and puts the caret after the
    // new text, repainting and reporting nothing.
    std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    // The caret position nearest to x in the last paint's positions (half-way goes left, right of
    // the text gives the end); y is not used.
    int InsertionPosAtXY(int x, int y) const;
    // The blink phase of the insertion bar, and the x of every caret position of the last paint.
    bool ShowInsertionBar() const { return mCaret.Shown(); }
    const std::vector<int>& InsertionPositions() const { return mInsertionPositions; }

    // The label's own events, for its owner.
    Delegates<FlatUIDynamicLabel&>& FocusGainedHandlers() { return mFocusGained; }
    // Offered every key about to be typed; true consumes it and nothing is inserted.
    DelegateList<bool, FlatUIDynamicLabel&, const std::string&>& KeyDownHandlers() { return mKeyDown; }
    Delegates<FlatUIDynamicLabel&, const std::string&>& TextChanged() { return mTextChanged; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;

    // Each raises the attached handlers; a subclass that overrides one takes the event for itself.
    virtual void Event_LabelFocusGained() { mFocusGained.Raise(*this); }
    virtual bool Event_LabelKeyDown(const std::string& key) { return mKeyDown.Raise(*this, key); }
    virtual void Event_TextChanged(const std::string& text) { mTextChanged.Raise(*this, text); }

private:
    int Length() const;
    // The focus goes to the parent (nothing happens without one), so the focus loss reports.
    void FocusParent();
    // An edit by key or menu: repaints and, with LiveUpdate, reports the text.
    void Edited();
    bool Type(const KeyEvent& e);

    std::string mText;
    platform::Colour mTextColor = 0x000000;
    std::string mTextFont = "System";
    double mTextSize = 10;
    TextAlignment mAlignment = TextAlignment::Left;
    platform::Colour mFieldBackColor = 0xFFFFFF;
    bool mDrawBackground = false;
    std::string mCueText;
    platform::Colour mCueColor = kCueColor;
    bool mCueTextRight = false;
    bool mEditable = true;
    bool mPassword = false;
    int mLimitText = 0;
    bool mLiveUpdate = false;
    bool mAllowSpecial = true;
    std::string mFormat;
    std::string mTextOnFocusGained;
    int mSelStart = 0;
    int mSelLength = 0;
    std::vector<int> mInsertionPositions;
    TextFieldCaret mCaret;

    Delegates<FlatUIDynamicLabel&> mFocusGained;
    DelegateList<bool, FlatUIDynamicLabel&, const std::string&> mKeyDown;
    Delegates<FlatUIDynamicLabel&, const std::string&> mTextChanged;
};
