#pragma once
// The slideshow's ten built-in music tracks as the build composes them: calm pieces of their own
// key, tempo and length, in sections of eight bars that change their chords, their texture and
// their key as the piece goes on, with a melody made afresh for every bar, so that no stretch of
// a track comes back within it. The same on every build. Any thread.
#include <string>
#include <vector>

namespace SlideshowTrackComposer {

inline constexpr int kSampleRate = 22050;

// A track's length in seconds, by the length of the show it is meant for: tracks 1 to 4 run two
// minutes, 5 to 7 three and 8 to 10 four.
double TrackSeconds(int track);

struct Composition {
    // Mono, at kSampleRate, within -1 to 1.
    std::vector<double> Samples;
    double BarSeconds = 0;
};
Composition Compose(int track);

// The samples as a mono IMA ADPCM WAVE file (four bits a sample, blocks of kAdpcmBlockBytes, a
// "fact" chunk with the number of samples), a quarter of the size of 16-bit PCM.
inline constexpr int kAdpcmBlockBytes = 512;
inline constexpr int kAdpcmSamplesPerBlock = (kAdpcmBlockBytes - 4) * 2 + 1;
std::string AdpcmWave(const std::vector<double>& samples);

} // namespace SlideshowTrackComposer
