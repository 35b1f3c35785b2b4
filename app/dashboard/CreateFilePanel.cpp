#include "app/dashboard/CreateFilePanel.h"

#include "app/dashboard/NewProjectViewModel.h"
#include "core/types/FException.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceHost.h"
#include "ui/styled/FolderSelector.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

constexpr int kCreateFilePanelHeaderTop = 20;
constexpr int kMargin = 20;
constexpr int kRowHeight = 50;
constexpr int kNameTop = 80;
constexpr int kLocationTop = 140;

} // namespace

CreateFilePanel::CreateFilePanel(std::shared_ptr<NewProjectViewModel> viewModel)
    : mFolderSelector(std::make_shared<v7Controls::FolderSelector>(kLocation, std::string(), false)),
      mInputTextBox(std::make_shared<FlatUITextField>(false)), mViewModel(std::move(viewModel)) {
    if (!mViewModel)
        throw FException("The new-project dialog needs its view model.");
    SetHeight(kHeight);
    SetWidth(kWidth);
    SetHeaderText(kTitle);
    mInputTextBox->SetCueText(kName);
    mInputTextBox->Reposition({kMargin, kNameTop, kWidth - 2 * kMargin, kRowHeight});
    mInputTextBox->SetLiveUpdate(true);
    // The field and the buttons belong to the panel, so their handlers may refer to it directly.
    mInputTextBox->TextChanged().Add(
        [this](FlatUITextField& field, const std::string& text) { HandleInputChanged(field, text); });
    // The field takes Return for itself and tells it here.
    mInputTextBox->KeyDownHandlers().Add([this](FlatUITextField&, const std::string& key) {
        if (key.size() != 1 || key[0] != platform::KeyCodes::kReturn)
            return false;
        Confirm();
        return true;
    });
    mFolderSelector->Reposition({kMargin, kLocationTop, kWidth - 2 * kMargin, kRowHeight});
    mFolderSelector->SetFolder(mViewModel->Folder());
    AddOkButton([this](v7Controls::Button& button) { OkButtonPressed(button); }, "");
    AddCancelButton([this](v7Controls::Button& button) { CancelButtonPressed(button); }, "");
}

void CreateFilePanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(HeaderText(), kCreateFilePanelHeaderTop));
    AdoptChild(mInputTextBox);
    AdoptChild(mFolderSelector);
    mInputTextBox->Reposition({kMargin, kNameTop, Width() - 2 * kMargin, kRowHeight});
    mFolderSelector->Reposition({kMargin, kLocationTop, Width() - 2 * kMargin, kRowHeight});
    mInputTextBox->SetHasFocus(true);
}

bool CreateFilePanel::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    switch (e.Named()) {
    case Keys::kReturn:
    case Keys::kEnter:
        Confirm();
        return true;
    case Keys::kEscape:
        Cancel();
        return true;
    default:
        return false;
    }
}

std::string CreateFilePanel::FileName() const {
    return mViewModel->FileName();
}

void CreateFilePanel::SetFileName(const std::string& name) {
    mInputTextBox->SetText(name);
    mViewModel->SetFileName(name);
    Invalidate();
}

std::optional<platform::FolderItem> CreateFilePanel::Folder() const {
    return mFolderSelector->Folder();
}

void CreateFilePanel::SetFolder(std::optional<platform::FolderItem> folder) {
    mFolderSelector->SetFolder(std::move(folder));
}

void CreateFilePanel::HandleInputChanged(FlatUITextField&, const std::string& text) {
    mViewModel->SetFileName(text);
}

void CreateFilePanel::OkButtonPressed(v7Controls::Button&) {
    Confirm();
}

void CreateFilePanel::CancelButtonPressed(v7Controls::Button&) {
    Cancel();
}

void CreateFilePanel::Confirm() {
    mViewModel->SetFolder(mFolderSelector->Folder());
    if (!mViewModel->Validate()) {
        platform::Dialogs().ShowMessage(mViewModel->GetLastError());
        return;
    }
    mViewModel->SetDefaultFileLocation();
    SetResult(true);
    RaiseCloseRequest();
}

void CreateFilePanel::Cancel() {
    SetResult(false);
    RaiseCloseRequest();
}
