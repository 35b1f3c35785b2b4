#include "ui/dialogs/FlatUIInputPanel.h"

#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 160;
constexpr platform::Rect kTextBoxBounds{20, 80, 360, 20};
constexpr int kHeaderTop = 20;

} // namespace

FlatUIInputPanel::FlatUIInputPanel() : mInputTextBox(std::make_shared<FlatUITextField>(false)) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    mInputTextBox->Reposition(kTextBoxBounds);
    mInputTextBox->SetLiveUpdate(true);
    // The box and the buttons belong to the panel, so their handlers may refer to it directly.
    mInputTextBox->TextChanged().Add(
        [this](FlatUITextField& field, const std::string& text) { HandleInputChanged(field, text); });
    AddOkButton([this](v7Controls::Button& button) { OkButtonPressed(button); }, "");
    AddCancelButton([this](v7Controls::Button& button) { CancelButtonPressed(button); }, "");
}

void FlatUIInputPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    AdoptChild(mInputTextBox);
    SetHeader(AddHeader(HeaderText(), kHeaderTop));
}

void FlatUIInputPanel::OkButtonPressed(v7Controls::Button&) {
    SetResult(true);
    RaiseCloseRequest();
}

void FlatUIInputPanel::CancelButtonPressed(v7Controls::Button&) {
    SetResult(false);
    RaiseCloseRequest();
}
