#include "slideshow/options/SlideShowOptionsDialog.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "slideshow/music/PlayableMusic.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/AudioFileEditPanel.h"
#include "slideshow/options/AudioSelectionDataTemplate.h"
#include "slideshow/options/AudioSelectionFooter.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "ui/assets/SlideshowPictures.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/RadioOptionsGroupControl.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <algorithm>
#include <exception>

namespace {

constexpr platform::Colour kCaptionColor = 0x000000;

std::shared_ptr<FlatUIRadioButton> Option(const char* text) {
    auto option = std::make_shared<FlatUIRadioButton>(12);
    option->SetLabel(text);
    return option;
}

} // namespace

SlideShowOptionsDialog::SlideShowOptionsDialog(std::shared_ptr<SlideshowOptionsData> options,
                                               SettingsManager& settings, int targetScreen,
                                               SlideshowPanel::TrackOpener openTrack)
    : OrvixPopup(true, true), mOptions(std::move(options)), mSettings(settings), mTargetScreen(targetScreen),
      mOpenTrack(std::move(openTrack)) {}

std::shared_ptr<FlatUILabel> SlideShowOptionsDialog::AddCaption(const std::string& text,
                                                                const platform::Rect& bounds) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(kCaptionColor);
    AddChild(label);
    label->Reposition(bounds);
    return label;
}

void SlideShowOptionsDialog::Build() {
    OrvixPopup::Build();
    SetHeight(kHeight);
    SetWidth(kWidth);
    AddHeader(HeaderText);
    Body->SetText("");

    const auto play = AddButton(PlayButtonText, 120, UITheme::OrangeCapsuleStyle(0));
    play->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    play->Action().Add([this](v7Controls::Button&) { PlayButtonPressed(); });
    const auto save = AddButton(SaveButtonText, 120, UITheme::BlueCapsuleStyle(0));
    save->SetHoverStyle(UITheme::BlueCapsuleStyle(1));
    save->Action().Add([this](v7Controls::Button&) { SaveButtonPressed(); });
    const auto cancel = AddButton(CancelButtonText, 120, UITheme::OrangeOutlineCapsuleStyle(0));
    cancel->SetHoverStyle(UITheme::OrangeOutlineCapsuleStyle(1));
    cancel->Action().Add([this](v7Controls::Button&) { CancelButtonPressed(); });

    AddCaption(kSelectMusicLabel, {20, 80, 75, 20});
    mMusicDropDown = std::make_shared<FlatUIDropDownControl>();
    mMusicDropDown->SetCueText(kSelectMusicCue);
    mMusicDropDown->SetToolTip(kSelectMusicToolTip);
    mMusicDropDown->SetFooter(std::make_shared<AudioSelectionFooter>(AssetLibrary::MusicLicensingIcon()));
    AddChild(mMusicDropDown);
    mMusicDropDown->Reposition({100, 80, 450, 20});
    mMusicDropDown->Change().Add(
        [this](FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>& item) { SongChanged(item); });
    BuildMusicList();

    AddCaption(kImportAudioLabel, {20, 130, 0, 0});
    mImportButton = std::make_shared<FlatUIImageButton>(AssetLibrary::ImportIcon());
    mImportButton->SetOverlayColor(0x63A7C1);
    mImportButton->SetToolTip(kSelectAudioToImport);
    AddChild(mImportButton);
    mImportButton->Reposition({105, 128, 26, 26});
    mImportButton->Clicked().Add([this](FlatUIImageButton&) { ImportAudioClicked(); });

    mShowFileNamesCheckBox = std::make_shared<FlatUICheckBox>(kShowFileNames, 12);
    mShowFileNamesCheckBox->SetTextColor(kCaptionColor);
    AddChild(mShowFileNamesCheckBox);
    mShowFileNamesCheckBox->Reposition({20, 180, 150, 20});
    mShowFileNamesCheckBox->SetSelected(mOptions->ShowFileNames);
    mOptions->TargetWindow = mTargetScreen;

    AddCaption(kBackgroundColor, {20, 220, 110, 20});
    mColorPicker = std::make_shared<FlatUIColorPicker>();
    mColorPicker->SetColor(mOptions->BackgroundColor);
    AddChild(mColorPicker);
    mColorPicker->Reposition({140, 220, 45, 20});
    mColorPicker->ColorChosen().Add([this](FlatUIColorPicker&, platform::Colour colour) {
        mOptions->BackgroundColor = colour & 0xFFFFFF;
    });

    mShowAllOption = Option(kAll);
    mShowFavoritesOption = Option(kFavorites);
    mShowNonFavoritesOption = Option(kNonFavorites);
    mFilterOptionsControl = std::make_shared<RadioOptionsGroupControl>(
        kImageFilter,
        RadioOptionsGroupControl::OptionArray{mShowAllOption, mShowFavoritesOption, mShowNonFavoritesOption});
    mFilterOptionsControl->SetForeColor(kCaptionColor);
    mFilterOptionsControl->Reposition({190, 115, 175, 150});
    AddChild(mFilterOptionsControl);
    (mOptions->Filter == SlideshowOptionsData::kFilterFavorites      ? mShowFavoritesOption
     : mOptions->Filter == SlideshowOptionsData::kFilterNonFavorites ? mShowNonFavoritesOption
                                                                     : mShowAllOption)
        ->SetSelected(true);

    mSequenceByNameOption = Option(kSequenceByName);
    mSequenceByDateOption = Option(kSequenceByDate);
    mRandomizeOption = Option(kRandomize);
    mPlaybackOptions = std::make_shared<RadioOptionsGroupControl>(
        kPlaybackSequence, RadioOptionsGroupControl::OptionArray{mSequenceByNameOption, mSequenceByDateOption,
                                                                 mRandomizeOption});
    mPlaybackOptions->SetForeColor(kCaptionColor);
    mPlaybackOptions->Reposition({375, 115, 175, 150});
    AddChild(mPlaybackOptions);
    using Sequence = SlideshowOptionsData::EnumPlaybackSequence;
    (mOptions->PlaybackSequence == Sequence::ByName   ? mSequenceByNameOption
     : mOptions->PlaybackSequence == Sequence::ByDate ? mSequenceByDateOption
                                                      : mRandomizeOption)
        ->SetSelected(true);

    AddCaption(kImageTimeLabel, {20, 265, 120, 20});
    mImageTimeSlider = std::make_shared<FlatUISlider>();
    mImageTimeSlider->SetMinimum(1);
    mImageTimeSlider->SetMaximum(5);
    mImageTimeSlider->SetTrackColor(0x000000);
    AddChild(mImageTimeSlider);
    mImageTimeSlider->Reposition({140, 265, 320, 20});
    mImageTimeSlider->SetValue(mOptions->DisplayTime);
    mImageTimeTextBox = std::make_shared<FlatUITextField>(false);
    mImageTimeTextBox->SetEditable(false);
    AddChild(mImageTimeTextBox);
    mImageTimeTextBox->Reposition({465, 265, 20, 20});
    mImageTimeTextBox->SetText(std::to_string(mImageTimeSlider->Value()));
    mImageTimeSlider->ValueChanged().Add([this](FlatUISlider&, int value) {
        mImageTimeTextBox->SetText(std::to_string(value));
        Invalidate();
    });
    AddCaption(kSeconds, {490, 265, 60, 20});
}

std::shared_ptr<AudioSelectionDataTemplate>
SlideShowOptionsDialog::AddTrackRow(const std::shared_ptr<AudioFile>& track) {
    auto row = std::make_shared<AudioSelectionDataTemplate>(
        track->UserImport ? AssetLibrary::MP3Icon() : AssetLibrary::MusicLicensingIcon(), track, mOpenTrack);
    if (track->UserImport)
        row->RemoveRequested().Add(
            [this](AudioSelectionDataTemplate& removed) { HandleRemoverRequested(removed); });
    row->EditRequested().Add([this](AudioSelectionDataTemplate& edited) { EditTrack(edited); });
    row->TrackPlaying().Add([this](AudioSelectionDataTemplate& playing) { StopAudio(&playing); });
    mLoadedAudio.emplace(track->ResourceName(), row);
    mMusicDropDown->AddRow(row);
    return row;
}

void SlideShowOptionsDialog::BuildMusicList() {
    mLoadedAudio.clear();
    // An edit of a built-in track is kept with the imported ones.
    auto candidates = SlideshowMusic::BuiltInTracks(mSettings.Engine());
    mSettings.GetAudioFiles(candidates);
    const std::string chosen = mOptions->AudioTrack ? mOptions->AudioTrack->ResourceName() : std::string();
    for (const auto& track : candidates) {
        const auto& key = track->ResourceName();
        if (mLoadedAudio.contains(key))
            continue;
        const auto row = AddTrackRow(track);
        if (!chosen.empty() && SlideshowMusic::SameTrack(key, chosen)) {
            mOptions->AudioTrack = track;
            mMusicDropDown->SetSelection(row);
        }
    }
}

void SlideShowOptionsDialog::ImportAudioClicked() {
    auto start = platform::SpecialFolders::Music();
    if (!start || !start->IsFolder())
        start = platform::SpecialFolders::Documents();
    ImportAudioFiles(platform::Dialogs().ChooseFiles(kSelectAudioToImport, kImportButtonCaption,
                                                     start ? start->NativePathText() : std::string(),
                                                     SlideshowMusic::kAudioFileExtensions));
    mMusicDropDown->Invalidate();
}

void SlideShowOptionsDialog::ImportAudioFiles(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::string>> refused;
    for (const auto& path : paths) {
        const platform::FolderItem file(path);
        auto track = std::make_shared<AudioFile>(mSettings.Engine(), file);
        const auto listed = mLoadedAudio.find(track->ResourceName());
        if (listed != mLoadedAudio.end()) {
            mMusicDropDown->SetSelection(listed->second);
            continue;
        }
        if (auto why = SlideshowMusic::WhyNotPlayable(file); !why.empty()) {
            AppLog::Info(this, "Audio not imported, " + why + ": " + path);
            refused.emplace_back(file.Name(), std::move(why));
            continue;
        }
        try {
            track->Save(SaveFlags::None);
        } catch (const std::exception& error) {
            // Listed for this opening all the same, so the show can play it.
            AppLog::Error(this, error.what());
            platform::Dialogs().ShowMessage(kImportNotStored, path);
        }
        mMusicDropDown->SetSelection(AddTrackRow(track));
    }
    if (refused.empty())
        return;
    std::string why;
    for (const auto& [name, reason] : refused)
        why += name + ": " + reason + "\n";
    why.pop_back();
    platform::Dialogs().ShowMessage(
        Extensions::ReplaceFirst(refused.size() == 1 ? kCannotPlayOne : kCannotPlayMany, "{0}",
                                 refused.size() == 1 ? refused.front().first
                                                     : std::to_string(refused.size())),
        why);
}

void SlideShowOptionsDialog::HandleRemoverRequested(AudioSelectionDataTemplate& row) {
    row.Stop();
    const auto audio = row.Audio();
    mSettings.DeleteAudioFile(*audio);
    const auto listed = mLoadedAudio.find(audio->ResourceName());
    if (listed == mLoadedAudio.end())
        return;
    const auto keep = listed->second;
    mMusicDropDown->RemoveItem(keep);
    mLoadedAudio.erase(listed);
    keep->Close();
    mMusicDropDown->Invalidate();
}

void SlideShowOptionsDialog::StopAudio(const AudioSelectionDataTemplate* except) {
    for (const auto& [key, row] : mLoadedAudio)
        if (row.get() != except)
            row->Stop();
}

void SlideShowOptionsDialog::SongChanged(const std::shared_ptr<FlatUIControl>& item) {
    const auto row = std::dynamic_pointer_cast<AudioSelectionDataTemplate>(item);
    mOptions->AudioTrack = row ? row->Audio() : nullptr;
    StopAudio(nullptr);
}

void SlideShowOptionsDialog::EditTrack(AudioSelectionDataTemplate& row) {
    AudioFileEditPanel::ShowFor(row.Audio());
}

bool SlideShowOptionsDialog::SaveSettings() {
    const auto& filter = mFilterOptionsControl->SelectedButton();
    mOptions->Filter = filter == mShowFavoritesOption      ? SlideshowOptionsData::kFilterFavorites
                       : filter == mShowNonFavoritesOption ? SlideshowOptionsData::kFilterNonFavorites
                                                           : SlideshowOptionsData::kFilterAll;
    using Sequence = SlideshowOptionsData::EnumPlaybackSequence;
    const auto& order = mPlaybackOptions->SelectedButton();
    mOptions->PlaybackSequence = order == mSequenceByNameOption   ? Sequence::ByName
                                 : order == mSequenceByDateOption ? Sequence::ByDate
                                                                  : Sequence::Random;
    mOptions->DisplayTime = mImageTimeSlider->Value();
    mOptions->UseOriginalPictures = false;
    mOptions->ShowFileNames = mShowFileNamesCheckBox->Selected();
    if (mOptions->Save())
        return true;
    platform::Dialogs().ShowMessage(kSaveFailed);
    return false;
}

void SlideShowOptionsDialog::CloseWith(const char* action) {
    ValueDictionary.SetValue(kActionKey, std::string(action));
    Close();
}

void SlideShowOptionsDialog::PlayButtonPressed() {
    StopAudio(nullptr);
    if (SaveSettings())
        CloseWith("play");
}

void SlideShowOptionsDialog::SaveButtonPressed() {
    StopAudio(nullptr);
    if (SaveSettings())
        CloseWith("save");
}

void SlideShowOptionsDialog::CancelButtonPressed() {
    StopAudio(nullptr);
    CloseWith("cancel");
}
