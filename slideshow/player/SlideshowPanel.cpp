#include "slideshow/player/SlideshowPanel.h"

#include "core/log/AppLog.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/AudioFile.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/SoundPlayer.h"
#include "platform/SurfaceHost.h"
#include "slideshow/options/SlideshowOptionsData.h"

#include <algorithm>
#include <exception>
#include <random>

namespace {

using Sequence = SlideshowOptionsData::EnumPlaybackSequence;

// The images the options select, in their order: a list of the show's own, so the project's list
// keeps its order.
SlideshowPanel::ImageList SelectImages(const SlideshowOptionsData& options, ProjectManager& project) {
    SlideshowPanel::ImageList images;
    if (options.Filter == SlideshowOptionsData::kFilterFavorites)
        images = project.ImageRecords().GetFavoriteImages();
    else if (options.Filter == SlideshowOptionsData::kFilterNonFavorites)
        images = project.ImageRecords().GetNonFavoriteImages();
    else
        images = project.Images();
    if (options.PlaybackSequence == Sequence::ByDate)
        project.ImageRecords().SortedImagesByDate(&images);
    else if (options.PlaybackSequence == Sequence::ByName)
        project.ImageRecords().SortedImagesByFilename(&images);
    else
        std::shuffle(images.begin(), images.end(), std::mt19937(std::random_device()()));
    return images;
}

} // namespace

SlideshowPanel::SlideshowPanel(const SlideshowOptionsData& options, ProjectManager& project,
                               platform::Size size, TrackOpener openTrack) {
    SetWidth(size.Width);
    SetHeight(size.Height);
    SetBackColor(kPanelColor);
    mImages = SelectImages(options, project);
    mShowFileNames = options.ShowFileNames;
    mBackgroundColor = options.BackgroundColor;
    try {
        if (options.AudioTrack && openTrack)
            mCurrentTrack = openTrack(*options.AudioTrack);
        if (mCurrentTrack)
            mCurrentTrack->SetVolume(kFullVolume);
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
    }
    mSlideshowTimer.SetPeriod(std::max(options.DisplayTime, 0) * 1000);
    mSlideshowTimer.SetAction([this] { SlideshowTimerTick(); });
    mFadeOutTimer.SetPeriod(kFadeOutStepMilliseconds);
    mFadeOutTimer.SetAction([this] { FadeOutTimerTick(); });
    StartMusic();
    NextImage(false);
}

SlideshowPanel::~SlideshowPanel() {
    mSlideshowTimer.SetMode(platform::Timer::Mode::Off);
    mFadeOutTimer.SetMode(platform::Timer::Mode::Off);
    StopMusic();
}

platform::Size SlideshowPanel::CalculateImageSize(const Image& image) const {
    double w = image.OriginalWidth();
    double h = image.OriginalHeight();
    const double panelWidth = Width();
    const double panelHeight = Height();
    if (panelHeight < h && h > 0) {
        w = platform::TruncateToInt32(w * (panelHeight / h));
        h = panelHeight;
    }
    if (panelWidth < w && w > 0) {
        h = platform::TruncateToInt32(h * (panelWidth / w));
        w = panelWidth;
    }
    return {platform::TruncateToInt32(w), platform::TruncateToInt32(h)};
}

bool SlideshowPanel::SwitchToPicture(std::size_t index, bool withTransition) {
    const auto& image = mImages.at(index);
    const auto size = CalculateImageSize(*image);
    if (size.Width <= 0 || size.Height <= 0)
        return false;
    const auto picture = image->Picture(size.Width, size.Height);
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return false;
    PictureRef shown;
    if (picture->Width() > size.Width || picture->Height() > size.Height) {
        shown = ImageHelper::CreateLargePicture(size.Width, size.Height, false);
        shown->DrawPicture(*picture, 0, 0, size.Width, size.Height, 0, 0, picture->Width(),
                           picture->Height());
    } else {
        shown = ImageHelper::CreateLargePicture(*picture);
    }
    if (mShowFileNames)
        ImageHelper::OverlayCaption(*shown, image->FileName(), 0, 0, 0, 0);
    mPreviousPicture = mActivePicture;
    mActivePicture = shown;
    if (withTransition) {
        mTransitionImageTransparency = 0;
        mSlideshowTimer.SetMode(platform::Timer::Mode::Off);
        mTransitionTimeLeft = kTransitionMilliseconds;
        SetWantsTicks(true);
    } else {
        mTransitionImageTransparency = 100;
        StartDisplayTimer();
    }
    Invalidate();
    return true;
}

void SlideshowPanel::NextImage(bool withTransition) {
    // Images without a picture are passed over; the end of the list ends the show.
    while (!mImages.empty()) {
        if (mActiveImageIndex >= static_cast<int>(mImages.size()) - 1) {
            StopSlideshow();
            return;
        }
        ++mActiveImageIndex;
        if (SwitchToPicture(static_cast<std::size_t>(mActiveImageIndex), withTransition))
            return;
        withTransition = true;
    }
}

void SlideshowPanel::Forward() {
    mSlideshowTimer.SetMode(platform::Timer::Mode::Off);
    NextImage(false);
}

void SlideshowPanel::PreviousImage() {
    const int count = static_cast<int>(mImages.size());
    for (int tried = 0; tried < count; ++tried) {
        mActiveImageIndex = mActiveImageIndex < 1 ? count - 1 : mActiveImageIndex - 1;
        if (SwitchToPicture(static_cast<std::size_t>(mActiveImageIndex), false))
            return;
    }
}

void SlideshowPanel::StopSlideshow() {
    mTransitionImageTransparency = 0;
    mSlideshowTimer.SetMode(platform::Timer::Mode::Off);
    mPreviousPicture = mActivePicture;
    mActivePicture = nullptr;
    mFadeout = true;
    mFadeOutTimer.SetMode(platform::Timer::Mode::Multiple);
}

void SlideshowPanel::StartMusic() {
    try {
        if (mCurrentTrack && !mCurrentTrack->IsPlaying())
            mCurrentTrack->Play(true);
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
    }
}

void SlideshowPanel::StopMusic() {
    if (mCurrentTrack && mCurrentTrack->IsPlaying())
        mCurrentTrack->Stop();
}

void SlideshowPanel::VolumeUp() {
    if (mCurrentTrack && mCurrentTrack->IsPlaying() && mCurrentTrack->Volume() < kFullVolume)
        mCurrentTrack->SetVolume(mCurrentTrack->Volume() + kVolumeStep);
}

void SlideshowPanel::VolumeDown() {
    if (mCurrentTrack && mCurrentTrack->IsPlaying() && mCurrentTrack->Volume() > 0)
        mCurrentTrack->SetVolume(mCurrentTrack->Volume() - kVolumeStep);
}

void SlideshowPanel::TogglePause() {
    mPaused = !mPaused;
    if (mPaused) {
        StopMusic();
        return;
    }
    StartMusic();
    NextImage(true);
}

void SlideshowPanel::SlideshowTimerTick() {
    if (!mPaused)
        NextImage(true);
}

void SlideshowPanel::FadeOutTimerTick() {
    ++mTransitionImageTransparency;
    if (mCurrentTrack && mCurrentTrack->IsPlaying()) {
        if (mCurrentTrack->Volume() > 0) {
            mCurrentTrack->SetVolume(mCurrentTrack->Volume() - 1);
            Invalidate();
            return;
        }
    } else if (mTransitionImageTransparency < 100) {
        // Without music the fade ends when the picture has gone.
        Invalidate();
        return;
    }
    mFadeOutTimer.SetMode(platform::Timer::Mode::Off);
    StopMusic();
    mCloseRequest.Raise(*this);
}

void SlideshowPanel::StartDisplayTimer() {
    mSlideshowTimer.SetMode(platform::Timer::Mode::Single);
}

void SlideshowPanel::Event_Tick(double dt) {
    if (mTransitionTimeLeft <= 0) {
        SetWantsTicks(false);
        return;
    }
    Invalidate();
    mTransitionTimeLeft -= dt;
    if (mTransitionTimeLeft <= 0) {
        SetWantsTicks(false);
        StartDisplayTimer();
    }
    mTransitionImageTransparency =
        platform::TruncateToInt32((1.0 - mTransitionTimeLeft / kTransitionMilliseconds) * 100.0);
}

void SlideshowPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& /*areas*/) {
    if (mActivePicture || mPreviousPicture)
        BlendImages(g);
}

void SlideshowPanel::BlendImages(IGraphicsContext& g) const {
    const double t = std::clamp(mTransitionImageTransparency, 0, 100);
    const double before = g.Transparency();
    g.SetForeColor(mBackgroundColor);
    if (mFadeout)
        g.SetTransparency(t / 100.0);
    g.FillRect(0, 0, Width(), Height());
    g.SetTransparency(before);
    if (mActivePicture)
        OverlayImage(*mActivePicture, g, 100 - t);
    if (mPreviousPicture)
        OverlayImage(*mPreviousPicture, g, t);
}

void SlideshowPanel::OverlayImage(const ImageHelper::LargePictureObject& picture, IGraphicsContext& g,
                                  double transparency) const {
    const int x = platform::TruncateToInt32(Width() / 2.0 - picture.Width() / 2.0);
    const int y = platform::TruncateToInt32(Height() / 2.0 - picture.Height() / 2.0);
    const double before = g.Transparency();
    g.SetTransparency(std::clamp(transparency, 0.0, 100.0) / 100.0);
    g.DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
    g.SetTransparency(before);
}

bool SlideshowPanel::Event_KeyDown(const KeyEvent& e) {
    if (e.Typed() == " ") {
        TogglePause();
        return true;
    }
    switch (e.Named()) {
    case platform::KeyCodes::kLeft:
        PreviousImage();
        break;
    case platform::KeyCodes::kRight:
        Forward();
        break;
    case platform::KeyCodes::kUp:
        VolumeUp();
        break;
    case platform::KeyCodes::kDown:
        VolumeDown();
        break;
    case platform::KeyCodes::kEscape:
        StopMusic();
        mCloseRequest.Raise(*this);
        break;
    default:
        break;
    }
    return true;
}
