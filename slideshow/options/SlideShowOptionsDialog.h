#pragma once
// The popup in which the user sets up a slideshow and starts it: the music (the built-in tracks,
// then the tracks imported into the music library, each once, with a preview; an import of MP3,
// MP4 or WAV files; removal of an imported track), whether file names are shown, the background
// colour, which images play, their order and the seconds each stays. Play and Save store the
// settings (a failed store is shown and keeps the popup open); Cancel stores nothing. The popup
// leaves "play", "save" or "cancel" under "action" in ValueDictionary and closes; every preview
// is stopped first. The target screen is the one given (the screen of the main window).
// Made with OrvixPopup::Create; main thread only.
#include "slideshow/player/SlideshowPanel.h"
#include "ui/popups/OrvixPopup.h"

#include <map>
#include <memory>
#include <string>

class AudioFile;
class AudioSelectionDataTemplate;
class FlatUICheckBox;
class FlatUIColorPicker;
class FlatUIControl;
class FlatUIDropDownControl;
class FlatUIImageButton;
class FlatUIRadioButton;
class FlatUISlider;
class FlatUITextField;
class RadioOptionsGroupControl;
class SettingsManager;
class SlideshowOptionsData;

class SlideShowOptionsDialog : public OrvixPopup {
public:
    inline static constexpr const char* HeaderText = "Slideshow Options";
    inline static constexpr const char* PlayButtonText = "Play";
    inline static constexpr const char* SaveButtonText = "Save";
    inline static constexpr const char* CancelButtonText = "Cancel";
    inline static constexpr const char* kSelectMusicLabel = "Audio Track";
    inline static constexpr const char* kSelectMusicCue = "Select Music Track";
    inline static constexpr const char* kSelectMusicToolTip =
        "Select an audio track to play during the slideshow";
    inline static constexpr const char* kImportAudioLabel = "Import Audio";
    inline static constexpr const char* kSelectAudioToImport = "Select Audio Files";
    inline static constexpr const char* kImportButtonCaption = "Import";
    inline static constexpr const char* kShowFileNames = "Show File Names";
    inline static constexpr const char* kBackgroundColor = "Background Color";
    inline static constexpr const char* kImageFilter = "Filter";
    inline static constexpr const char* kAll = "All";
    inline static constexpr const char* kFavorites = "Favorites";
    inline static constexpr const char* kNonFavorites = "Non Favorites";
    inline static constexpr const char* kPlaybackSequence = "Playback Sequence";
    inline static constexpr const char* kSequenceByName = "By Name";
    inline static constexpr const char* kSequenceByDate = "By Date";
    inline static constexpr const char* kRandomize = "Randomize";
    inline static constexpr const char* kImageTimeLabel = "Image Display Time";
    inline static constexpr const char* kSeconds = "seconds";
    inline static constexpr const char* kSaveFailed =
        "The slideshow settings could not be saved. Please try again.";
    // Music that cannot be played is not added: "{0}" the file's name, or how many files; each
    // named with why in the explanation.
    inline static constexpr const char* kCannotPlayOne = "\"{0}\" cannot be played and was not added.";
    inline static constexpr const char* kCannotPlayMany = "{0} files cannot be played and were not added.";
    inline static constexpr const char* kImportNotStored =
        "The track could not be added to the music library; it can be played until the options close.";
    inline static constexpr const char* kActionKey = "action";
    inline static constexpr int kWidth = 560;
    inline static constexpr int kHeight = 365;

    SlideShowOptionsDialog(std::shared_ptr<SlideshowOptionsData> options, SettingsManager& settings,
                           int targetScreen, SlideshowPanel::TrackOpener openTrack);

    const std::shared_ptr<SlideshowOptionsData>& Options() const { return mOptions; }
    // The listed tracks by ResourceName.
    const std::map<std::string, std::shared_ptr<AudioSelectionDataTemplate>>& LoadedAudio() const {
        return mLoadedAudio;
    }
    const std::shared_ptr<FlatUIDropDownControl>& MusicDropDown() const { return mMusicDropDown; }
    const std::shared_ptr<FlatUICheckBox>& ShowFileNamesCheckBox() const { return mShowFileNamesCheckBox; }
    const std::shared_ptr<FlatUISlider>& ImageTimeSlider() const { return mImageTimeSlider; }
    const std::shared_ptr<FlatUITextField>& ImageTimeTextBox() const { return mImageTimeTextBox; }
    const std::shared_ptr<RadioOptionsGroupControl>& FilterOptionsControl() const {
        return mFilterOptionsControl;
    }
    const std::shared_ptr<RadioOptionsGroupControl>& PlaybackOptions() const { return mPlaybackOptions; }
    const std::shared_ptr<FlatUIColorPicker>& ColorPicker() const { return mColorPicker; }

    // Imports the files (native paths): each is listed and stored once; the last becomes the
    // chosen track. A file that cannot be played (SlideshowMusic::WhyNotPlayable) is not added,
    // and one message names every such file with why.
    void ImportAudioFiles(const std::vector<std::string>& paths);
    // The chooser opens in the photographer's Music folder (Documents without one), not wherever
    // the last chooser of the program was left, an export folder as like as not.
    void ImportAudioClicked();
    // Copies the controls into the options and stores them; false when they could not be stored.
    bool SaveSettings();
    // Stops every preview but that of `except` (all for nothing).
    void StopAudio(const AudioSelectionDataTemplate* except);
    void HandleRemoverRequested(AudioSelectionDataTemplate& row);
    void PlayButtonPressed();
    void SaveButtonPressed();
    void CancelButtonPressed();

protected:
    void Build() override;

private:
    void BuildMusicList();
    std::shared_ptr<AudioSelectionDataTemplate> AddTrackRow(const std::shared_ptr<AudioFile>& track);
    void SongChanged(const std::shared_ptr<FlatUIControl>& item);
    void EditTrack(AudioSelectionDataTemplate& row);
    void CloseWith(const char* action);
    std::shared_ptr<FlatUILabel> AddCaption(const std::string& text, const platform::Rect& bounds);

    std::shared_ptr<SlideshowOptionsData> mOptions;
    SettingsManager& mSettings;
    int mTargetScreen = 0;
    SlideshowPanel::TrackOpener mOpenTrack;
    std::map<std::string, std::shared_ptr<AudioSelectionDataTemplate>> mLoadedAudio;
    std::shared_ptr<FlatUIDropDownControl> mMusicDropDown;
    std::shared_ptr<FlatUIImageButton> mImportButton;
    std::shared_ptr<FlatUICheckBox> mShowFileNamesCheckBox;
    std::shared_ptr<FlatUIColorPicker> mColorPicker;
    std::shared_ptr<FlatUIRadioButton> mShowAllOption;
    std::shared_ptr<FlatUIRadioButton> mShowFavoritesOption;
    std::shared_ptr<FlatUIRadioButton> mShowNonFavoritesOption;
    std::shared_ptr<RadioOptionsGroupControl> mFilterOptionsControl;
    std::shared_ptr<FlatUIRadioButton> mSequenceByNameOption;
    std::shared_ptr<FlatUIRadioButton> mSequenceByDateOption;
    std::shared_ptr<FlatUIRadioButton> mRandomizeOption;
    std::shared_ptr<RadioOptionsGroupControl> mPlaybackOptions;
    std::shared_ptr<FlatUISlider> mImageTimeSlider;
    std::shared_ptr<FlatUITextField> mImageTimeTextBox;
};
