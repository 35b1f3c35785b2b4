#pragma once
// The ten music tracks the slideshow offers as its built-in tracks, composed by the build (see
// SlideshowTrackComposer) and shipped in the program's resources as "<key>.wav" with the keys
// "slideshow_track_01" ... "slideshow_track_10". Each accessor opens its track on its first call and gives
// that same sound for the rest of the run; a track that cannot be opened then gives none for the whole run.
// Any thread: the first call opens once, the others wait for it.
#include <memory>
#include <string>

namespace platform {
class Sound;
}

namespace AssetLibrary {

inline constexpr int kSlideshowTrackCount = 10;

// "slideshow_track_01" for track 1 ... "slideshow_track_10" for track 10.
std::string SlideshowTrackKey(int track);
// The file of the track in the resources folder: its key and ".wav".
std::string SlideshowTrackFile(int track);

std::shared_ptr<platform::Sound> SlideshowTrack1();
std::shared_ptr<platform::Sound> SlideshowTrack2();
std::shared_ptr<platform::Sound> SlideshowTrack3();
std::shared_ptr<platform::Sound> SlideshowTrack4();
std::shared_ptr<platform::Sound> SlideshowTrack5();
std::shared_ptr<platform::Sound> SlideshowTrack6();
std::shared_ptr<platform::Sound> SlideshowTrack7();
std::shared_ptr<platform::Sound> SlideshowTrack8();
std::shared_ptr<platform::Sound> SlideshowTrack9();
std::shared_ptr<platform::Sound> SlideshowTrack10();

} // namespace AssetLibrary
