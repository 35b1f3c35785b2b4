#include "slideshow/options/SlideshowOptionsData.h"

#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "persistence/settings/SettingsManager.h"
#include "slideshow/music/SlideshowMusic.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

SlideshowOptionsData::SlideshowOptionsData(SettingsManager& settings) : mSettings(settings) {
    SettingsPromptRequired = Read();
}

bool SlideshowOptionsData::Read() {
    bool missing = false;
    try {
        const auto value = [&](const char* key) {
            Variant stored = mSettings.GetPreference(key);
            if (stored.IsNil())
                missing = true;
            return stored;
        };
        if (const auto track = value(kAudioTrackKey); !track.IsNil())
            AudioTrack = SlideshowMusic::FindTrack(track.ToText(), mSettings);
        if (const auto time = value(kDisplayTimeKey); !time.IsNil())
            DisplayTime = time.ToInt32();
        if (const auto filter = value(kFilterKey); !filter.IsNil())
            Filter = filter.ToInt32();
        if (const auto sequence = value(kPlaybackSequenceKey); !sequence.IsNil())
            PlaybackSequence = static_cast<EnumPlaybackSequence>(sequence.ToInt32());
        if (const auto screen = value(kTargetWindowKey); !screen.IsNil())
            TargetWindow = screen.ToInt32();
        if (const auto original = value(kUseOriginalImagesKey); !original.IsNil())
            UseOriginalPictures = original.ToBoolean();
        if (const auto names = value(kShowFileNamesKey); !names.IsNil())
            ShowFileNames = names.ToBoolean();
        if (const auto colour = value(kBackgroundColorKey); !colour.IsNil())
            BackgroundColor = static_cast<platform::Colour>(colour.ToInt64()) & 0xFFFFFF;
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
        return true;
    }
    return missing;
}

bool SlideshowOptionsData::Save() {
    const std::vector<std::pair<const char*, Variant>> values{
        {kAudioTrackKey, Variant(AudioTrack ? AudioTrack->ResourceName() : std::string())},
        {kDisplayTimeKey, Variant(DisplayTime)},
        {kUseOriginalImagesKey, Variant(UseOriginalPictures)},
        {kShowFileNamesKey, Variant(ShowFileNames)},
        {kFilterKey, Variant(Filter)},
        {kPlaybackSequenceKey, Variant(static_cast<std::int32_t>(PlaybackSequence))},
        {kTargetWindowKey, Variant(TargetWindow)},
        {kBackgroundColorKey, Variant(static_cast<std::int64_t>(BackgroundColor & 0xFFFFFF))}};
    for (const auto& [key, value] : values) {
        mSettings.SetPreference(key, value);
        // The preferences keep a value only once it is stored: reading it back tells a failed write.
        if (mSettings.GetPreference(key).ToText() != value.ToText())
            return false;
    }
    return true;
}
