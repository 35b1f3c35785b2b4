// Composes the slideshow's ten built-in music tracks into the folder given as the only argument,
// as 16-bit mono PCM WAVE files named as ShippedTracks gives them. Each track is a short, calm
// piece of its own key and tempo: a chord pad over a bass line with a pentatonic melody, faded
// in and out, the same on every build.
#include "core/files/ReplacingFile.h"
#include "core/types/FException.h"
#include "ui/assets/ShippedTracks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 16.0;

// A fixed sequence of pseudo-random numbers per track.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : mState(seed * 2654435761u + 1) {}
    int Roll(int sides) {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<int>((mState >> 16) % static_cast<std::uint32_t>(sides));
    }

private:
    std::uint32_t mState;
};

double Frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds a note: a sine with a few soft overtones under an attack-and-release envelope.
void AddNote(std::vector<double>& samples, double start, double length, int midiNote, double level,
             double attack) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    const double w = 2 * std::numbers::pi * Frequency(midiNote) / kSampleRate;
    const double release = std::min(0.4, length / 2);
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double envelope = std::min(1.0, t / attack) * std::min(1.0, (length - t) / release);
        const double phase = w * static_cast<double>(i);
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        samples[first + i] += level * envelope * tone;
    }
}

std::vector<double> Compose(int track) {
    std::vector<double> samples(static_cast<std::size_t>(kSeconds * kSampleRate), 0.0);
    Dice dice(static_cast<std::uint32_t>(track));
    const int root = 57 + (track * 5) % 12; // a different key for each track
    const double beat = 60.0 / (72 + 6 * track);
    // Chord roots in semitones above the key: I V vi IV, or I vi IV V for even tracks.
    const std::array<int, 4> progression =
        track % 2 ? std::array<int, 4>{0, 7, 9, 5} : std::array<int, 4>{0, 9, 5, 7};
    const std::array<int, 5> pentatonic = {0, 2, 4, 7, 9};
    const double bar = 4 * beat;
    for (int b = 0; b * bar < kSeconds; ++b) {
        const int chord = root + progression[static_cast<std::size_t>(b % 4)];
        const bool minor = progression[static_cast<std::size_t>(b % 4)] == 9;
        const double start = b * bar;
        for (const int step : {0, minor ? 3 : 4, 7})
            AddNote(samples, start, bar, chord + step - 12, 0.08, 0.3);
        for (int q = 0; q < 4; ++q)
            AddNote(samples, start + q * beat, beat, chord - 24 + (q == 2 ? 7 : 0), 0.12, 0.01);
        for (int e = 0; e < 8; ++e) {
            if (dice.Roll(4) == 0)
                continue; // a rest now and then
            const int note =
                root + 12 + pentatonic[static_cast<std::size_t>(dice.Roll(5))] + 12 * (dice.Roll(6) == 0);
            AddNote(samples, start + e * beat / 2, beat / 2 * (1 + dice.Roll(2)), note, 0.1, 0.02);
        }
    }
    // Faded in and out, then brought to 80 % of full scale.
    double peak = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        samples[i] *= std::min({1.0, t / 0.5, (kSeconds - t) / 2.0});
        peak = std::max(peak, std::abs(samples[i]));
    }
    for (auto& sample : samples)
        sample = peak > 0 ? sample / peak * 0.8 : 0;
    return samples;
}

void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The samples as a 16-bit mono PCM WAVE file.
std::string Wave(const std::vector<double>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    Put32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, 1); // mono
    Put32(bytes, kSampleRate);
    Put32(bytes, kSampleRate * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataSize);
    for (const double sample : samples)
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767))));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_slideshow_tracks <resources folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track) {
        try {
            ReplacingFile file(folder / AssetLibrary::SlideshowTrackFile(track));
            const auto bytes = Wave(Compose(track));
            if (std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size())
                throw FException("short write");
            file.Commit();
        } catch (const std::exception& error) {
            std::cerr << "make_slideshow_tracks: cannot write track " << track << ": " << error.what()
                      << '\n';
            return 1;
        }
    }
    return 0;
}
