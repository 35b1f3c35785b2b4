#pragma once
// The slideshow's music: the ten built-in tracks shipped with the program, the look-up of a track
// by its ResourceName (built-in tracks first, then the user's imported ones) and the opening of a
// track's sound. Main thread only.
#include "persistence/settings/AudioFile.h"

#include <memory>
#include <string>
#include <vector>

class SettingsManager;
namespace platform {
class SoundPlayer;
}

class PersistenceManager;

namespace SlideshowMusic {

// The files the import offers.
inline const std::vector<std::string> kAudioFileExtensions{".mp3", ".mp4", ".m4a", ".wav"};

// Ten new records stored through `engine`, track 1 first; a change to one is not seen by the next
// call.
std::vector<std::shared_ptr<AudioFile>> BuiltInTracks(PersistenceManager& engine);
// Whether the name is the key of a built-in track (letter case ignored).
bool IsBuiltInKey(const std::string& name);
// Whether two ResourceNames name one track: built-in keys ignoring letter case, paths exactly.
bool SameTrack(const std::string& first, const std::string& second);
// The record whose ResourceName is the name: a built-in track by its key (letter case ignored),
// else an imported track of the library by its exact path; nothing when none has it.
std::shared_ptr<AudioFile> FindTrack(const std::string& name, SettingsManager& settings);
// A player of the track's sound: a built-in track's shipped file, an imported track's own file;
// nothing when that file is missing.
std::shared_ptr<platform::SoundPlayer> OpenTrack(const AudioFile& track);

} // namespace SlideshowMusic
