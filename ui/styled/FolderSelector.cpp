#include "ui/styled/FolderSelector.h"

#include "platform/Dialogs.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUITextField.h"

namespace v7Controls {

FolderSelector::FolderSelector(const std::string& label, const std::string&, bool textEditable)
    : mTextEditable(textEditable), mSourceLabel(label) {
    auto style = std::make_shared<CapsuleButtonStyle>();
    style->BackgroundColor = UITheme::Orange;
    style->TextColor = UITheme::Orange;
    style->ButtonShape = CapsuleButtonStyle::MediumLine;
    mBrowseButton = std::make_shared<CapsuleButton>(std::move(style));
    mBrowseButton->SetLabel(kBrowseButtonLabel);
    mBrowseButton->SetWidth(kBrowseButtonWidth);
    // The button belongs to the selector, so its handler may refer to it directly.
    mBrowseButton->Action().Add([this](Button& button) { HandleBrowseButtonClicked(button); });

    mSourceTextBox = std::make_shared<FlatUITextField>(false);
    mSourceTextBox->SetCueText(label);
    mSourceTextBox->SetEditable(textEditable);
}

void FolderSelector::SetFolder(std::optional<platform::FolderItem> folder) {
    mFolder = std::move(folder);
    if (mFolder)
        mSourceTextBox->SetText(mFolder->NativePathText());
    Invalidate();
}

void FolderSelector::SetTextEditable(bool editable) {
    mTextEditable = editable;
    mSourceTextBox->SetEditable(editable);
}

void FolderSelector::HandleBrowseButtonClicked(Button&) {
    const auto chosen =
        platform::Dialogs().ChooseFolder(mSourceLabel, mFolder ? mFolder->NativePathText() : std::string());
    // A cancelled chooser answers nothing: the folder chosen before stays, as the box shows.
    if (chosen)
        SetFolder(platform::FolderItem(*chosen));
}

void FolderSelector::Event_Open() {
    AdoptChild(mBrowseButton);
    AdoptChild(mSourceTextBox);
    mBrowseButton->SetLeft(Width() - mBrowseButton->Width());
    mBrowseButton->SetTop((Height() - mBrowseButton->Height()) / 2);
    mSourceTextBox->Reposition({0, 0, mBrowseButton->Left() - kGap, Height()});
}

} // namespace v7Controls
