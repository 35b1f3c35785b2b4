#pragma once
// Plays one sound file in the background: the slideshow's music and a track's preview. WAV, MP3
// and the audio of MP4 files are played by the desktop's media framework. Volume is on a 0 to 100
// scale; values beyond it are kept as set and played at the nearest end of the scale. A file that
// cannot be played, or a computer without a sound device, leaves the player silent: IsPlaying
// answers false. Main thread only.
#include "platform/FolderItem.h"

#include <memory>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // A player for the file; none when the file does not exist.
    static std::shared_ptr<SoundPlayer> Open(const FolderItem& file);

    // Starts from the beginning (looping: over and over until stopped).
    virtual void Play(bool looping) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual int Volume() const = 0;
    virtual void SetVolume(int volume) = 0;
};

} // namespace platform
