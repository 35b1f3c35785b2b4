#pragma once
// The slideshow's ten built-in music tracks as the build composes them: calm pieces of their own
// key, tempo and length, in sections of eight bars that change their chords, their texture and
// their key as the piece goes on, with a melody made afresh for every bar, so that no stretch of
// a track comes back within it. The same on every build. Any thread.
#include <array>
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
// The format's step sizes, and how each code moves the index into them.
inline constexpr std::array<int, 89> kAdpcmSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
inline constexpr std::array<int, 8> kAdpcmIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8};

} // namespace SlideshowTrackComposer
