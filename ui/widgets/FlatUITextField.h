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
// In a dialog or wizard an editable field is a stop of Tab's order, and the Return that ends the
// editing goes on to the dialog's default button unless the field's own KeyDown handlers take it.
#include "ui/widgets/OneLineTextObject.h"

#include <functional>
#include <memory>
#include <string>

class FlatUITextField : public OneLineTextObject {
public:
    using TextChangedDelegate = std::function<void(FlatUITextField&, const std::string&)>;
    static constexpr platform::Colour kV7BorderColor = 0xD6D6D6;

    explicit FlatUITextField(bool useV7Style = false);
    ~FlatUITextField() override;

    // The flat two-pixel grey frame instead of the sunken classic border.
    bool UseV7Style() const { return mUseV7Style; }
    void SetUseV7Style(bool use) { mUseV7Style = use; }

    // The field's own events, for its owner.
    Delegates<FlatUITextField&>& FocusGainedHandlers() { return mFocusGained; }
    // Offered every key about to be typed; true keeps it out of the text.
    DelegateList<bool, FlatUITextField&, const std::string&>& KeyDownHandlers() { return mKeyDown; }
    Delegates<FlatUITextField&, const std::string&>& TextChanged() { return mTextChanged; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;
    // Kept within LimitText.
    void PasteWhole(const std::string& pasted) override;

    // The field's own events; each raises the attached handlers, so a subclass that overrides
    // one takes the event for itself.
    virtual void Event_FieldFocusGained() { mFocusGained.Raise(*this); }
    virtual bool Event_FieldKeyDown(const std::string& key) { return mKeyDown.Raise(*this, key); }
    virtual void Event_TextChanged(const std::string& text) { mTextChanged.Raise(*this, text); }

private:
    // Inserts at the caret, or over the selection, what LimitText leaves room for.
    void InsertLimited(const std::string& text);
    // With LiveUpdate: the text differs from before the edit, so it is reported now.
    void ReportEdit(const std::string& before);
    // Editing ended: reports a text that differs from the last one reported or focused.
    void ReportEndOfEditing();
    bool HandleKey(const KeyEvent& e);

    bool mUseV7Style = false;

    Delegates<FlatUITextField&> mFocusGained;
    DelegateList<bool, FlatUITextField&, const std::string&> mKeyDown;
    Delegates<FlatUITextField&, const std::string&> mTextChanged;
};
