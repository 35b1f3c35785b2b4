#include "slideshow/options/AudioSelectionDataTemplate.h"

#include "persistence/settings/AudioFile.h"
#include "platform/Picture.h"
#include "platform/SoundPlayer.h"
#include "ui/assets/SlideshowPictures.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr const char* kPlayTag = "PLAY";
constexpr const char* kStopTag = "STOP";
constexpr const char* kEditTag = "EDIT";
constexpr const char* kRemoveTag = "REMOVE";

std::shared_ptr<platform::MenuItem> MenuEntry(const char* text, const char* tag) {
    auto item = std::make_shared<platform::MenuItem>(text);
    item->SetTag(std::string(tag));
    return item;
}

} // namespace

AudioSelectionDataTemplate::AudioSelectionDataTemplate(std::shared_ptr<platform::Picture> icon,
                                                       std::shared_ptr<AudioFile> audio,
                                                       SlideshowPanel::TrackOpener openTrack)
    : mIcon(std::move(icon)), mAudio(std::move(audio)), mOpenTrack(std::move(openTrack)) {
    SetHeight(kRowHeight);
    mArtistLabel = std::make_shared<FlatUILabel>(mAudio->Artist, 14, "");
    mArtistLabel->SetItalic(true);
    mArtistLabel->SetTextColor(kTextColor);
    mArtistLabel->Reposition({60, 5, 0, 0});
    mTitleLabel = std::make_shared<FlatUILabel>(mAudio->ShownTitle(), 16, "");
    mTitleLabel->SetTextColor(kTextColor);
    mTitleLabel->Reposition({60, 27, 0, 0});
}

void AudioSelectionDataTemplate::Event_Open() {
    AdoptChild(mArtistLabel);
    AdoptChild(mTitleLabel);
    if (!mMusicActionButton) {
        mMusicActionButton = std::make_shared<FlatUIImageButton>(AssetLibrary::PlaybackIcon());
        mMusicActionButton->SetMouseOverImage(AssetLibrary::PlaybackHoverIcon());
        mMusicActionButton->SetUseOverlay(false);
        mMusicActionButton->Clicked().Add([this](FlatUIImageButton&) { ToggleTrack(); });
    }
    mMusicActionButton->Reposition({Width() - 50, (Height() - 32) / 2, 24, 24});
    AdoptChild(mMusicActionButton);
}

bool AudioSelectionDataTemplate::IsPreviewPlaying() const {
    return mTrack && mTrack->IsPlaying();
}

std::string AudioSelectionDataTemplate::ToString() const {
    return mAudio->ShownName();
}

void AudioSelectionDataTemplate::InitTrack() {
    if (!mTrack && mOpenTrack)
        mTrack = mOpenTrack(*mAudio);
}

void AudioSelectionDataTemplate::Play() {
    InitTrack();
    if (!mTrack)
        return;
    mTrack->SetVolume(SlideshowPanel::kFullVolume);
    mTrack->Play(false);
    if (mTrack->IsPlaying()) {
        ShowButtonPictures(true);
        mTrackPlaying.Raise(*this);
    }
}

void AudioSelectionDataTemplate::Stop() {
    if (mTrack)
        mTrack->Stop();
    ShowButtonPictures(false);
}

void AudioSelectionDataTemplate::ToggleTrack() {
    InitTrack();
    if (!mTrack)
        return;
    if (mTrack->IsPlaying())
        Stop();
    else
        Play();
    if (mMusicActionButton)
        mMusicActionButton->Invalidate();
}

void AudioSelectionDataTemplate::ShowButtonPictures(bool playing) {
    if (!mMusicActionButton)
        return;
    mMusicActionButton->SetButtonImage(playing ? AssetLibrary::StopPlaybackIcon()
                                               : AssetLibrary::PlaybackIcon());
    mMusicActionButton->SetMouseOverImage(playing ? AssetLibrary::StopPlaybackHoverIcon()
                                                  : AssetLibrary::PlaybackHoverIcon());
}

void AudioSelectionDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& /*areas*/) {
    g.SetForeColor(IsMouseOver() ? kRowHoverColor : kRowColor);
    g.FillRect(0, 0, Width(), Height());
    if (!mIcon || mIcon->Height() <= 0)
        return;
    const int width = mIcon->Width() < mIcon->Height() ? 50 * mIcon->Width() / mIcon->Height() : 50;
    g.DrawPicture(*mIcon, 2, 2, width, 50, 0, 0, mIcon->Width(), mIcon->Height());
}

void AudioSelectionDataTemplate::Event_MouseEnter(const MouseEvent& /*e*/) {
    SetIsMouseOver(true);
    Invalidate();
}

void AudioSelectionDataTemplate::Event_MouseExit() {
    SetIsMouseOver(false);
    Invalidate();
}

bool AudioSelectionDataTemplate::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    base.Append(IsPreviewPlaying() ? MenuEntry(kStopSample, kStopTag) : MenuEntry(kPlaySample, kPlayTag));
    if (mAudio->UserImport) {
        base.Append(MenuEntry(kEditAudio, kEditTag));
        base.Append(MenuEntry(kRemoveAudio, kRemoveTag));
    }
    return true;
}

bool AudioSelectionDataTemplate::Event_ContextualMenuAction(
    const std::shared_ptr<platform::MenuItem>& hitItem) {
    const auto* tag = hitItem ? std::any_cast<std::string>(&hitItem->Tag()) : nullptr;
    if (!tag)
        return false;
    if (*tag == kEditTag)
        mEditRequested.Raise(*this);
    else if (*tag == kRemoveTag)
        mRemoveRequested.Raise(*this);
    else if (*tag == kPlayTag)
        Play();
    else if (*tag == kStopTag)
        Stop();
    return false;
}
