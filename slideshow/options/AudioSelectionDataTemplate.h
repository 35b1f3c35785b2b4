#pragma once
// One row of the slideshow options' music list: the track's icon, artist and title, and a
// play/stop button at its right end that previews the track. Its context menu plays or stops the
// preview and, for an imported track, edits its texts or removes it from the library (the owner
// removes it, told by RemoveRequested). A row announces a started preview (TrackPlaying) so its
// owner can stop the others: one preview plays at a time. Main thread only.
#include "slideshow/player/SlideshowPanel.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <string>

class AudioFile;
class FlatUIImageButton;
class FlatUILabel;
namespace platform {
class Picture;
class SoundPlayer;
} // namespace platform

class AudioSelectionDataTemplate : public FlatUIControl {
public:
    inline static constexpr const char* kPlaySample = "Play";
    inline static constexpr const char* kStopSample = "Stop";
    inline static constexpr const char* kEditAudio = "Edit";
    inline static constexpr const char* kRemoveAudio = "Remove From Library";
    inline static constexpr int kRowHeight = 54;
    inline static constexpr platform::Colour kRowColor = 0xE8E8E8;
    inline static constexpr platform::Colour kRowHoverColor = 0xCCCCCC;
    inline static constexpr platform::Colour kTextColor = 0x555555;

    // The row of the track with its icon; openTrack gives the preview's sound when first needed.
    AudioSelectionDataTemplate(std::shared_ptr<platform::Picture> icon, std::shared_ptr<AudioFile> audio,
                               SlideshowPanel::TrackOpener openTrack);

    const std::shared_ptr<AudioFile>& Audio() const { return mAudio; }
    const std::shared_ptr<FlatUIImageButton>& MusicActionButton() const { return mMusicActionButton; }
    bool IsPreviewPlaying() const;

    // The artist and the title as the row shows them when it is made (a track without a title by
    // its file's name); they stay as made, also after the track's texts are edited.
    const std::shared_ptr<FlatUILabel>& ArtistLabel() const { return mArtistLabel; }
    const std::shared_ptr<FlatUILabel>& TitleLabel() const { return mTitleLabel; }

    // Artist, ": ", title, read from the track now (AudioFile::ShownName).
    std::string ToString() const override;
    void Play();
    void Stop();
    void ToggleTrack();

    Delegates<AudioSelectionDataTemplate&>& RemoveRequested() { return mRemoveRequested; }
    Delegates<AudioSelectionDataTemplate&>& TrackPlaying() { return mTrackPlaying; }
    // The context menu's "Edit": the owner opens the track's editor.
    Delegates<AudioSelectionDataTemplate&>& EditRequested() { return mEditRequested; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;

private:
    void InitTrack();
    void ShowButtonPictures(bool playing);

    std::shared_ptr<platform::Picture> mIcon;
    std::shared_ptr<AudioFile> mAudio;
    SlideshowPanel::TrackOpener mOpenTrack;
    std::shared_ptr<FlatUILabel> mArtistLabel;
    std::shared_ptr<FlatUILabel> mTitleLabel;
    std::shared_ptr<FlatUIImageButton> mMusicActionButton;
    std::shared_ptr<platform::SoundPlayer> mTrack;
    Delegates<AudioSelectionDataTemplate&> mRemoveRequested;
    Delegates<AudioSelectionDataTemplate&> mTrackPlaying;
    Delegates<AudioSelectionDataTemplate&> mEditRequested;
};
