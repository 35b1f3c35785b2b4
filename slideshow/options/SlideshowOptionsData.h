#pragma once
// The slideshow's settings: which images play (all, favourites, the others), in which order, how
// long each stays, the music, the screen, the background colour and whether file names are shown.
// Made over the settings manager, whose preferences it reads at once; Save writes them back.
// Main thread only.
#include "platform/Colour.h"

#include <cstdint>
#include <memory>

class AudioFile;
class SettingsManager;

class SlideshowOptionsData {
public:
    enum class EnumPlaybackSequence : std::int32_t { ByName = 0, ByDate = 1, Random = 2 };
    // Which images play: every value but these two plays them all.
    inline static constexpr std::int32_t kFilterAll = 0;
    inline static constexpr std::int32_t kFilterFavorites = 1;
    inline static constexpr std::int32_t kFilterNonFavorites = 2;

    inline static constexpr const char* kAudioTrackKey = "SlideshowAudioTrack";
    inline static constexpr const char* kDisplayTimeKey = "SlideshowDisplayTime";
    inline static constexpr const char* kFilterKey = "SlideshowFilter";
    inline static constexpr const char* kPlaybackSequenceKey = "SlideshowPlaybackSequence";
    inline static constexpr const char* kTargetWindowKey = "SlideshowTargetWindow";
    inline static constexpr const char* kUseOriginalImagesKey = "SlideshowUseOriginalImages";
    inline static constexpr const char* kShowFileNamesKey = "SlideshowShowFileNamesSettingKey";
    inline static constexpr const char* kBackgroundColorKey = "SlideshowBackgroundColor";

    // Reads the stored settings; SettingsPromptRequired tells whether any was missing.
    explicit SlideshowOptionsData(SettingsManager& settings);

    // Loads every stored setting; true when one was missing or could not be read (logged).
    bool Read();
    // Writes every setting, the music as its track's ResourceName (an empty text for no music, so
    // "no music" is kept too). False when a setting could not be stored (the database logged
    // why); the settings written before it stay written.
    bool Save();

    std::shared_ptr<AudioFile> AudioTrack;
    platform::Colour BackgroundColor = 0x000000;
    std::int32_t DisplayTime = 2;
    std::int32_t Filter = kFilterAll;
    EnumPlaybackSequence PlaybackSequence = EnumPlaybackSequence::ByName;
    bool SettingsPromptRequired = false;
    bool ShowFileNames = false;
    std::int32_t TargetWindow = 0;
    bool UseOriginalPictures = false;

private:
    SettingsManager& mSettings;
};
