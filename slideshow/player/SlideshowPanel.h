#pragma once
// Plays a slideshow of the open project's images: the images the options select, in their order
// (the project's own list and its images' capture dates are left as they are), each fitted to the
// panel (never enlarged) and centred over the background colour, with the chosen music looping.
// The first image shows at once; each image then stays DisplayTime seconds, and the next one
// cross-fades in over kTransitionMilliseconds of clock time, driven by the root's ticks. After
// the last image the show fades out (one step per kFadeOutStepMilliseconds: the picture 1 % more
// transparent and the music 1 quieter each step) and raises CloseRequest when the music has gone
// quiet, or, without music, when the picture has faded.
//
// Keys: left and right arrows step back and forth without cross-fade (from the first image back
// to the last; right on the last image ends the show), up and down change the volume by 10,
// space pauses and resumes (resuming fades to the next image), Escape stops the music and raises
// CloseRequest. What is typed is never logged. Main thread only.
#include "imaging/helpers/LargePictureObject.h"
#include "platform/Geometry.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <vector>

class AudioFile;
class Image;
class ProjectManager;
class SlideshowOptionsData;
namespace platform {
class SoundPlayer;
}

class SlideshowPanel : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Opens the sound of a track; nothing when it cannot be had.
    using TrackOpener = std::function<std::shared_ptr<platform::SoundPlayer>(const AudioFile&)>;
    using PictureRef = std::shared_ptr<ImageHelper::LargePictureObject>;

    inline static constexpr double kTransitionMilliseconds = 2000;
    inline static constexpr int kFadeOutStepMilliseconds = 100;
    inline static constexpr int kVolumeStep = 10;
    inline static constexpr int kFullVolume = 100;
    inline static constexpr platform::Colour kPanelColor = 0xDDDDDD;

    // Selects and orders the project's images, opens the music and shows the first image.
    SlideshowPanel(const SlideshowOptionsData& options, ProjectManager& project, platform::Size size,
                   TrackOpener openTrack);
    ~SlideshowPanel() override;

    // The images' size on the panel: the original size fitted, height first, never enlarged.
    platform::Size CalculateImageSize(const Image& image) const;
    // Makes Images()[index] the current image; false when it has no picture.
    bool SwitchToPicture(std::size_t index, bool withTransition);
    void NextImage(bool withTransition);
    // The next image at once, without cross-fade.
    void Forward();
    // The previous image at once (from the first, the last); images without a picture are
    // passed over, each at most once.
    void PreviousImage();
    // Ends the show: the end fade starts.
    void StopSlideshow();
    void StartMusic();
    void StopMusic();
    void VolumeUp();
    void VolumeDown();
    void TogglePause();

    const ImageList& Images() const { return mImages; }
    int ActiveImageIndex() const { return mActiveImageIndex; }
    const PictureRef& ActivePicture() const { return mActivePicture; }
    const PictureRef& PreviousPicture() const { return mPreviousPicture; }
    int TransitionImageTransparency() const { return mTransitionImageTransparency; }
    double TransitionTimeLeft() const { return mTransitionTimeLeft; }
    platform::Colour BackgroundColor() const { return mBackgroundColor; }
    const std::shared_ptr<platform::SoundPlayer>& CurrentTrack() const { return mCurrentTrack; }
    bool Paused() const { return mPaused; }
    bool Fadeout() const { return mFadeout; }
    bool DisplayTimerRunning() const { return mSlideshowTimer.IsRunning(); }
    bool FadeOutTimerRunning() const { return mFadeOutTimer.IsRunning(); }

    // Raised when the show is to end: Escape, or the end of the end fade.
    Delegates<SlideshowPanel&>& CloseRequest() { return mCloseRequest; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Tick(double dt) override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void SlideshowTimerTick();
    void FadeOutTimerTick();
    void StartDisplayTimer();
    void BlendImages(IGraphicsContext& g) const;
    void OverlayImage(const ImageHelper::LargePictureObject& picture, IGraphicsContext& g,
                      double transparency) const;

    ImageList mImages;
    int mActiveImageIndex = -1;
    PictureRef mActivePicture;
    PictureRef mPreviousPicture;
    int mTransitionImageTransparency = 0;
    double mTransitionTimeLeft = 0;
    platform::Colour mBackgroundColor = 0x000000;
    bool mShowFileNames = false;
    std::shared_ptr<platform::SoundPlayer> mCurrentTrack;
    bool mPaused = false;
    bool mFadeout = false;
    platform::Timer mSlideshowTimer;
    platform::Timer mFadeOutTimer;
    Delegates<SlideshowPanel&> mCloseRequest;
};
