#pragma once
// A sound file opened for playing: the program's shipped music tracks and the tracks a user
// imports. Opening reads and checks the file's header (a RIFF WAVE file of uncompressed PCM or of
// IMA ADPCM, as the shipped tracks are) so a damaged or foreign file is refused at once instead of
// failing later while playing.
// Immutable once opened; any thread.
#include "platform/FolderItem.h"

#include <cstdint>
#include <memory>

namespace platform {

class Sound {
public:
    // The sound of the file, or none when it is missing, unreadable or not a PCM WAVE file.
    static std::shared_ptr<Sound> Open(const FolderItem& file);

    const FolderItem& File() const { return mFile; }
    std::int32_t SampleRate() const { return mSampleRate; }
    std::int32_t Channels() const { return mChannels; }
    // Whole seconds and the fraction, from the header's data size and byte rate.
    double Duration() const { return mDuration; }

private:
    explicit Sound(FolderItem file) : mFile(std::move(file)) {}

    FolderItem mFile;
    std::int32_t mSampleRate = 0;
    std::int32_t mChannels = 0;
    double mDuration = 0;
};

} // namespace platform
