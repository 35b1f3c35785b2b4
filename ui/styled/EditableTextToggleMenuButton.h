#pragma once
// One entry of an editable toggle menu: an on/off toggle whose label can be edited in place. A
// click (a release inside after a press) flips Selected and then runs the entry's action, which
// reads the new state; the entry shows its down look while on and its base look while off, and
// has no hover look. In edit mode a one-line text field over the entry holds the label; EndEdit
// writes it back, tells the owner of a real change (letter case counts) through
// ButtonLabelChanged and raises LabelEdited.
#include "ui/styled/TextMenuButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <functional>
#include <memory>
#include <string>

namespace v7Controls::DropDown {

class EditableTextToggleMenuButton : public TextMenuButton {
public:
    using ButtonLabelChangedDelegate = std::function<void(EditableTextToggleMenuButton&)>;
    // The field's inset from the entry's left and right edges, and from its top and bottom.
    static constexpr int kFieldInsetX = 2;
    static constexpr int kFieldInsetY = 1;

    // The field, hidden, holds the label and reports a change only when the typing is committed.
    explicit EditableTextToggleMenuButton(std::string label);

    // Shows the field over the entry; the field keeps the text it holds (the label it was made
    // with, or the one the last EndEdit wrote back).
    virtual void BeginEdit();
    // Hides the field and makes its text the label; raises LabelEdited every time, also when
    // the entry was not being edited.
    virtual void EndEdit();
    // The field's handlers. Return ends the edit; a committed text change tells the owner while
    // Label still holds the old text.
    virtual bool HandleEditFieldKeyDown(FlatUITextField& field, const std::string& key);
    virtual void HandleEditFieldTextChanged(FlatUITextField& field, const std::string& text);

    const std::shared_ptr<FlatUITextField>& EditField() const { return mEditField; }
    bool Editing() const { return mEditing; }
    // The label when the entry's edit began.
    const std::string& BeforeEditValue() const { return mBeforeEditValue; }
    // The owner's rename callback; nothing calls none.
    const ButtonLabelChangedDelegate& ButtonLabelChanged() const { return mButtonLabelChanged; }
    void SetButtonLabelChanged(ButtonLabelChangedDelegate callback) {
        mButtonLabelChanged = std::move(callback);
    }
    // Setting it shows the state; it does not run the action.
    bool Selected() const { return mSelected; }
    void SetSelected(bool selected);

    Delegates<EditableTextToggleMenuButton&>& LabelEdited() { return mLabelEdited; }

    // While its label is being edited the entry's field is the stop of Tab's order, not the entry.
    KeyboardFocus FocusKind() const override {
        return mEditing ? KeyboardFocus::None : TextMenuButton::FocusKind();
    }

protected:
    bool HandleMouseDown(platform::Point at) override;
    void HandleMouseEnter(platform::Point at) override;
    void HandleMouseExit() override;
    void HandleMouseUp(platform::Point at) override;
    virtual void UpdateUI();

    void Event_Open() override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    std::shared_ptr<FlatUITextField> mEditField = std::make_shared<FlatUITextField>(false);
    bool mEditing = false;
    std::string mBeforeEditValue;
    ButtonLabelChangedDelegate mButtonLabelChanged;
    bool mSelected = false;
    Delegates<EditableTextToggleMenuButton&> mLabelEdited;
};

} // namespace v7Controls::DropDown
