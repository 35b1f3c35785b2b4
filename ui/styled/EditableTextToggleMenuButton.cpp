#include "ui/styled/EditableTextToggleMenuButton.h"

#include "platform/SurfaceHost.h"

namespace v7Controls::DropDown {
namespace {

bool IsReturn(const std::string& key) {
    return KeyEvent{key, {}}.Named() == platform::KeyCodes::kReturn;
}

} // namespace

EditableTextToggleMenuButton::EditableTextToggleMenuButton(std::string label)
    : TextMenuButton(std::move(label)) {
    mEditField->SetVisible(false);
    mEditField->SetText(Label());
    mEditField->SetLiveUpdate(false);
    // The entry owns its field, so the handlers never outlive the entry.
    mEditField->TextChanged().Add(
        [this](FlatUITextField& field, const std::string& text) { HandleEditFieldTextChanged(field, text); });
    mEditField->KeyDownHandlers().Add([this](FlatUITextField& field, const std::string& key) {
        return HandleEditFieldKeyDown(field, key);
    });
}

void EditableTextToggleMenuButton::Event_Open() {
    AdoptChild(mEditField);
}

void EditableTextToggleMenuButton::BeginEdit() {
    mEditing = true;
    mBeforeEditValue = Label();
    // The field starts from the label as it is now: an owner may have renamed the entry since the
    // last edit, and the field's older text would otherwise be written back over it.
    mEditField->SetText(Label());
    mEditField->Reposition(
        {kFieldInsetX, kFieldInsetY, Width() - 2 * kFieldInsetX, Height() - 2 * kFieldInsetY});
    mEditField->SetVisible(true);
    Invalidate();
}

void EditableTextToggleMenuButton::EndEdit() {
    mEditing = false;
    mEditField->SetVisible(false);
    SetLabel(mEditField->Text());
    // Compared exactly: a rename that only changes letter case is a rename of the keyword too.
    if (mBeforeEditValue != Label() && mButtonLabelChanged)
        mButtonLabelChanged(*this);
    mLabelEdited.Raise(*this);
    Invalidate();
}

bool EditableTextToggleMenuButton::HandleEditFieldKeyDown(FlatUITextField&, const std::string& key) {
    if (!IsReturn(key))
        return false;
    if (mEditing)
        EndEdit();
    return true;
}

void EditableTextToggleMenuButton::HandleEditFieldTextChanged(FlatUITextField&, const std::string&) {
    if (mButtonLabelChanged)
        mButtonLabelChanged(*this);
}

bool EditableTextToggleMenuButton::Event_KeyDown(const KeyEvent& e) {
    if (e.Named() != platform::KeyCodes::kReturn || !mEditing)
        return false;
    EndEdit();
    return true;
}

void EditableTextToggleMenuButton::SetSelected(bool selected) {
    mSelected = selected;
    UpdateUI();
}

void EditableTextToggleMenuButton::UpdateUI() {
    SetCurrentState(mSelected ? ButtonState::Down : ButtonState::Base);
    Invalidate();
}

bool EditableTextToggleMenuButton::HandleMouseDown(platform::Point) {
    return true;
}

void EditableTextToggleMenuButton::HandleMouseEnter(platform::Point) {}

void EditableTextToggleMenuButton::HandleMouseExit() {}

void EditableTextToggleMenuButton::HandleMouseUp(platform::Point at) {
    if (platform::Rect{0, 0, Width(), Height()}.Contains(at)) {
        mSelected = !mSelected;
        RaiseAction();
        SetCurrentState(mSelected ? ButtonState::Down : ButtonState::Base);
    }
    Invalidate();
}

} // namespace v7Controls::DropDown
