#include "slideshow/music/SlideshowMusic.h"

#include "core/types/TextCompare.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/ResourcesFolder.h"
#include "platform/SoundPlayer.h"
#include "ui/assets/ShippedTracks.h"

#include <array>

namespace SlideshowMusic {
namespace {

struct BuiltInTrack {
    const char* Title;
    const char* Artist;
};

constexpr std::array<BuiltInTrack, AssetLibrary::kSlideshowTrackCount> kBuiltInTracks{{
    {"Morning Light", "Orvix Studio Ensemble"},
    {"First Dance", "Orvix Studio Ensemble"},
    {"Golden Hour", "Orvix Studio Ensemble"},
    {"Quiet Harbour", "Orvix Studio Ensemble"},
    {"Paper Lanterns", "Orvix Studio Ensemble"},
    {"Long Summer", "Orvix Studio Ensemble"},
    {"Open Fields", "Orvix Studio Ensemble"},
    {"Evening Walk", "Orvix Studio Ensemble"},
    {"Slow Waltz", "Orvix Studio Ensemble"},
    {"Homecoming", "Orvix Studio Ensemble"},
}};

// The track number of a built-in key, 0 for any other name.
int BuiltInNumber(const std::string& name) {
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track)
        if (EqualsIgnoringCase(name, AssetLibrary::SlideshowTrackKey(track)))
            return track;
    return 0;
}

} // namespace

std::vector<std::shared_ptr<AudioFile>> BuiltInTracks(PersistenceManager& engine) {
    std::vector<std::shared_ptr<AudioFile>> tracks;
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track) {
        const auto& entry = kBuiltInTracks[static_cast<std::size_t>(track - 1)];
        tracks.push_back(std::make_shared<AudioFile>(engine, entry.Title, entry.Artist,
                                                     AssetLibrary::SlideshowTrackKey(track)));
    }
    return tracks;
}

bool IsBuiltInKey(const std::string& name) {
    return BuiltInNumber(name) != 0;
}

bool SameTrack(const std::string& first, const std::string& second) {
    const int number = BuiltInNumber(first);
    // Paths name files: two paths that differ only in letter case are two files.
    return number != 0 ? number == BuiltInNumber(second) : first == second;
}

std::shared_ptr<AudioFile> FindTrack(const std::string& name, SettingsManager& settings) {
    if (name.empty())
        return nullptr;
    if (const int number = BuiltInNumber(name))
        return BuiltInTracks(settings.Engine())[static_cast<std::size_t>(number - 1)];
    std::vector<std::shared_ptr<AudioFile>> imported;
    settings.GetAudioFiles(imported);
    for (const auto& track : imported)
        if (SameTrack(track->ResourceName(), name))
            return track;
    return nullptr;
}

std::shared_ptr<platform::SoundPlayer> OpenTrack(const AudioFile& track) {
    if (track.UserImport) {
        const auto file = track.File();
        return file ? platform::SoundPlayer::Open(*file) : nullptr;
    }
    const int number = BuiltInNumber(track.ResourceName());
    const auto folder = platform::ResourcesFolder();
    if (number == 0 || !folder)
        return nullptr;
    const auto file = folder->Child(AssetLibrary::SlideshowTrackFile(number));
    return file ? platform::SoundPlayer::Open(*file) : nullptr;
}

} // namespace SlideshowMusic
