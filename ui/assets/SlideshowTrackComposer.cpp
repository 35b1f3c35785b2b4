#include "ui/assets/SlideshowTrackComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SlideshowTrackComposer {
namespace {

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

// One period of the voice every note is played with: a sine with a few soft overtones, looked up
// instead of computed, since a four-minute track sounds some two hundred million note samples.
constexpr std::size_t kTableSize = 4096;
const std::array<double, kTableSize>& Tone() {
    static const auto table = [] {
        std::array<double, kTableSize> tone{};
        for (std::size_t i = 0; i < kTableSize; ++i) {
            const double phase = 2 * std::numbers::pi * static_cast<double>(i) / kTableSize;
            tone[i] = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        }
        return tone;
    }();
    return table;
}

double Frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds a note under an attack-and-release envelope.
void AddNote(std::vector<double>& samples, double start, double length, int midiNote, double level,
             double attack) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    const double cycles = Frequency(midiNote) / kSampleRate;
    const double release = std::min(0.4, length / 2);
    const auto& tone = Tone();
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double envelope = std::min(1.0, t / attack) * std::min(1.0, (length - t) / release);
        const double phase = cycles * static_cast<double>(i);
        const auto index = static_cast<std::size_t>((phase - std::floor(phase)) * kTableSize) % kTableSize;
        samples[first + i] += level * envelope * tone[index];
    }
}

// Four chords as steps above the key. The minor ones are those on the second, third and sixth.
constexpr std::array<std::array<int, 4>, 8> kProgressions{{
    {0, 7, 9, 5},
    {0, 9, 5, 7},
    {0, 5, 7, 5},
    {9, 5, 0, 7},
    {0, 4, 5, 7},
    {5, 7, 9, 0},
    {0, 2, 5, 7},
    {9, 7, 5, 7},
}};
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
// Where later sections take the key: home most often, or a step, a fourth or a minor third away.
constexpr std::array<int, 6> kKeyChanges = {0, 0, 2, 5, -3, 0};
constexpr int kBarsPerSection = 8;

bool Minor(int step) {
    return step == 2 || step == 4 || step == 9;
}

// What plays in a section besides the melody.
enum Texture { kPadOnly, kPadAndBass, kArpeggioAndBass, kEverything, kTextureCount };

void WriteBar(std::vector<double>& samples, Dice& dice, double start, double bar, int key, int step,
              Texture texture, int& melodyIndex, int octave) {
    const double beat = bar / 4;
    const int chord = key + step;
    const int third = Minor(step) ? 3 : 4;
    if (texture != kArpeggioAndBass)
        for (const int note : {0, third, 7})
            AddNote(samples, start, bar, chord + note - 12, 0.07, 0.3);
    if (texture != kPadOnly) {
        const bool walking = dice.Roll(2) == 0;
        for (int q = 0; q < 4; ++q) {
            const int note = walking ? std::array<int, 4>{0, 7, 12, 7}[static_cast<std::size_t>(q)]
                                     : std::array<int, 4>{0, 0, 7, 0}[static_cast<std::size_t>(q)];
            AddNote(samples, start + q * beat, beat, chord - 24 + note, 0.12, 0.01);
        }
    }
    if (texture == kArpeggioAndBass || texture == kEverything) {
        const std::array<int, 4> tones = {0, third, 7, 12};
        for (int e = 0; e < 8; ++e)
            AddNote(samples, start + e * beat / 2, beat / 2,
                    chord + tones[static_cast<std::size_t>((e + e / 4) % 4)], 0.045, 0.01);
    }
    // The melody walks the key's pentatonic scale a step or two at a time, resting now and then
    // (more often over the fuller textures).
    const int rests = texture == kEverything ? 3 : 5;
    for (int e = 0; e < 8;) {
        const int length = 1 + dice.Roll(3) / 2;
        if (dice.Roll(rests) != 0) {
            melodyIndex = std::clamp(melodyIndex + dice.Roll(5) - 2, 0, 9);
            const int note = key + 12 + octave + kPentatonic[static_cast<std::size_t>(melodyIndex % 5)] +
                             12 * (melodyIndex / 5);
            AddNote(samples, start + e * beat / 2, beat / 2 * length, note, 0.1, 0.02);
        }
        e += length;
    }
}

} // namespace

double TrackSeconds(int track) {
    return track <= 4 ? 120.0 : track <= 7 ? 180.0 : 240.0;
}

Composition Compose(int track) {
    const double seconds = TrackSeconds(track);
    Composition composition;
    auto& samples = composition.Samples;
    samples.assign(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
    Dice dice(static_cast<std::uint32_t>(track));
    const int home = 57 + (track * 5) % 12; // a different key for each track
    const double bar = 4 * 60.0 / (72 + 6 * track);
    composition.BarSeconds = bar;
    const int bars = static_cast<int>(std::ceil(seconds / bar));
    int melodyIndex = 4;
    int progression = track % static_cast<int>(kProgressions.size());
    Texture texture = kPadAndBass;
    int key = home;
    int octave = 0;
    for (int b = 0; b < bars; ++b) {
        const int section = b / kBarsPerSection;
        if (b % kBarsPerSection == 0 && section > 0) {
            // A new section: other chords, another texture, perhaps another key or register; the
            // last one comes home.
            progression = (progression + 1 + dice.Roll(static_cast<int>(kProgressions.size()) - 1)) %
                          static_cast<int>(kProgressions.size());
            texture = static_cast<Texture>((texture + 1 + dice.Roll(kTextureCount - 1)) % kTextureCount);
            const bool last = b + kBarsPerSection >= bars;
            key = last ? home
                       : home + kKeyChanges[static_cast<std::size_t>(
                                    dice.Roll(static_cast<int>(kKeyChanges.size())))];
            octave = dice.Roll(3) == 0 ? -12 : 0;
        }
        const int step =
            kProgressions[static_cast<std::size_t>(progression)][static_cast<std::size_t>(b % 4)];
        WriteBar(samples, dice, b * bar, bar, key, step, b < 2 ? kPadOnly : texture, melodyIndex, octave);
    }
    // Faded in and out, then brought to 80 % of full scale.
    double peak = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        samples[i] *= std::min({1.0, t / 0.5, (seconds - t) / 4.0});
        peak = std::max(peak, std::abs(samples[i]));
    }
    for (auto& sample : samples)
        sample = peak > 0 ? sample / peak * 0.8 : 0;
    return composition;
}

namespace {

void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The encoder's state, carried from sample to sample and block to block as the decoder's is.
struct AdpcmState {
    int predictor = 0;
    int index = 0;

    int Encode(int sample) {
        int difference = sample - predictor;
        int code = 0;
        if (difference < 0) {
            code = 8;
            difference = -difference;
        }
        int step = kAdpcmSteps[static_cast<std::size_t>(index)];
        int change = step >> 3;
        for (int bit = 4; bit > 0; bit >>= 1, step >>= 1)
            if (difference >= step) {
                code |= bit;
                difference -= step;
                change += step;
            }
        predictor = std::clamp(predictor + ((code & 8) ? -change : change), -32768, 32767);
        index = std::clamp(index + kAdpcmIndexSteps[static_cast<std::size_t>(code & 7)], 0, 88);
        return code;
    }
};

} // namespace

std::string AdpcmWave(const std::vector<double>& samples) {
    std::vector<int> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](double sample) {
        return static_cast<int>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767));
    });
    const std::size_t blocks = (pcm.size() + kAdpcmSamplesPerBlock - 1) / kAdpcmSamplesPerBlock;
    // The last block is filled up with silence; the "fact" chunk tells where the sound ends.
    pcm.resize(blocks * kAdpcmSamplesPerBlock, 0);
    std::string data;
    data.reserve(blocks * kAdpcmBlockBytes);
    AdpcmState state;
    for (std::size_t block = 0; block < blocks; ++block) {
        const int* in = pcm.data() + block * kAdpcmSamplesPerBlock;
        // Each block starts from its first sample, given whole.
        state.predictor = in[0];
        Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(in[0])));
        data += static_cast<char>(state.index);
        data += '\0';
        for (int i = 1; i < kAdpcmSamplesPerBlock; i += 2) {
            const int low = state.Encode(in[i]);
            const int high = state.Encode(in[i + 1]);
            data += static_cast<char>(low | high << 4);
        }
    }
    const auto dataSize = static_cast<std::uint32_t>(data.size());
    std::string bytes = "RIFF";
    Put32(bytes, 4 + (8 + 20) + (8 + 4) + 8 + dataSize);
    bytes += "WAVEfmt ";
    Put32(bytes, 20);
    Put16(bytes, 0x11); // IMA ADPCM
    Put16(bytes, 1);    // mono
    Put32(bytes, kSampleRate);
    Put32(bytes, static_cast<std::uint32_t>(kSampleRate * kAdpcmBlockBytes / kAdpcmSamplesPerBlock));
    Put16(bytes, kAdpcmBlockBytes);
    Put16(bytes, 4);
    Put16(bytes, 2);
    Put16(bytes, kAdpcmSamplesPerBlock);
    bytes += "fact";
    Put32(bytes, 4);
    Put32(bytes, static_cast<std::uint32_t>(samples.size()));
    bytes += "data";
    Put32(bytes, dataSize);
    return bytes + data;
}

} // namespace SlideshowTrackComposer
