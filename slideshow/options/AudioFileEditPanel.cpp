#include "slideshow/options/AudioFileEditPanel.h"

#include "core/log/AppLog.h"
#include "persistence/settings/AudioFile.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"

#include <exception>

AudioFileEditPanel::AudioFileEditPanel(std::shared_ptr<AudioFile> file) : mFile(std::move(file)) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    SetBackColor(0xF2F2F2);
    AddOkButton(
        [this](v7Controls::Button&) {
            try {
                Save();
                RaiseCloseRequest();
            } catch (const std::exception& error) {
                AppLog::Error(this, error.what());
                platform::Dialogs().ShowMessage(kSaveFailed);
            }
        },
        SaveButtonText)
        ->SetWidth(100);
    AddCancelButton([this](v7Controls::Button&) { RaiseCloseRequest(); }, CancelButtonText)->SetWidth(100);
    mTitleLabel = Caption(kTitleLabel, 70);
    mTitleTextBox = std::make_shared<FlatUITextField>(false);
    mTitleTextBox->Reposition({100, 70, 440, 20});
    mTitleTextBox->SetText(mFile->Title);
    mArtistLabel = Caption(kArtistLabel, 105);
    mArtistTextBox = std::make_shared<FlatUITextField>(false);
    mArtistTextBox->Reposition({100, 105, 440, 20});
    mArtistTextBox->SetText(mFile->Artist);
    mCommentLabel = Caption(kCommentLabel, 160);
    mCommentTextBox = std::make_shared<FlatUIMultiLineTextField>();
    mCommentTextBox->Reposition({100, 160, 440, 130});
    mCommentTextBox->SetText(mFile->Comment);
}

std::shared_ptr<FlatUILabel> AudioFileEditPanel::Caption(const char* text, int top) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(0x000000);
    label->Reposition({20, top, 75, 20});
    return label;
}

void AudioFileEditPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(kHeaderText, 15));
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mTitleLabel, mTitleTextBox, mArtistLabel, mArtistTextBox, mCommentLabel, mCommentTextBox})
        AdoptChild(child);
}

void AudioFileEditPanel::Save() {
    mFile->Title = mTitleTextBox->Text();
    mFile->Artist = mArtistTextBox->Text();
    mFile->Comment = mCommentTextBox->Text();
    mFile->Save(SaveFlags::None);
}

void AudioFileEditPanel::ShowFor(const std::shared_ptr<AudioFile>& file) {
    const auto window = FlatUIDialogWindow::Create(std::make_shared<AudioFileEditPanel>(file));
    const auto screens = platform::ScreenBounds();
    if (!screens.empty()) {
        const auto& screen = screens.front();
        window->Move(screen.Left + (screen.Width - kWidth) / 2, screen.Top + (screen.Height - kHeight) / 2);
    }
    window->ShowModal();
}
