// The built-in slideshow tracks as composed: none comes back on itself within its length, no two
// are alike, and the compressed file decodes to the composed sound.
#include "ui/assets/SlideshowTrackComposer.h"
#include "ui/assets/ShippedTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using SlideshowTrackComposer::kSampleRate;

// Every eighth sample: the notes' fundamentals stay, the comparisons below get quick.
constexpr std::size_t kDecimation = 8;

std::vector<double> Decimated(const std::vector<double>& samples) {
    std::vector<double> kept;
    for (std::size_t i = 0; i < samples.size(); i += kDecimation)
        kept.push_back(samples[i]);
    return kept;
}

// How alike two stretches of sound are: 1 for the same sound, whatever its loudness.
double Likeness(const std::vector<double>& a, std::size_t aStart, const std::vector<double>& b,
                std::size_t bStart, std::size_t length) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < length; ++i) {
        ab += a[aStart + i] * b[bStart + i];
        aa += a[aStart + i] * a[aStart + i];
        bb += b[bStart + i] * b[bStart + i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// An independent reading of a mono IMA ADPCM WAVE file, to the samples it holds.
std::vector<double> DecodeAdpcm(const std::string& file) {
    const auto& steps = SlideshowTrackComposer::kAdpcmSteps;
    const auto& indexSteps = SlideshowTrackComposer::kAdpcmIndexSteps;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file.at(at)); };
    const auto little16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
    const auto little32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(little16(at)) | static_cast<std::uint32_t>(little16(at + 2)) << 16;
    };
    std::size_t at = 12, blockAlign = 0, count = 0;
    std::vector<double> samples;
    while (at + 8 <= file.size()) {
        const std::string id = file.substr(at, 4);
        const std::uint32_t length = little32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            EXPECT_EQ(little16(body), 0x11);
            EXPECT_EQ(little16(body + 2), 1);
            EXPECT_EQ(static_cast<int>(little32(body + 4)), kSampleRate);
            blockAlign = static_cast<std::size_t>(little16(body + 12));
        } else if (id == "fact") {
            count = little32(body);
        } else if (id == "data") {
            for (std::size_t block = body; block + blockAlign <= body + length; block += blockAlign) {
                int predictor = static_cast<std::int16_t>(little16(block));
                int index = byte(block + 2);
                samples.push_back(predictor / 32767.0);
                for (std::size_t i = block + 4; i < block + blockAlign; ++i)
                    for (const int code : {byte(i) & 0xF, byte(i) >> 4}) {
                        const int step = steps[static_cast<std::size_t>(index)];
                        int change = step >> 3;
                        if (code & 4)
                            change += step;
                        if (code & 2)
                            change += step >> 1;
                        if (code & 1)
                            change += step >> 2;
                        predictor = std::clamp(predictor + (code & 8 ? -change : change), -32768, 32767);
                        index = std::clamp(index + indexSteps[static_cast<std::size_t>(code & 7)], 0, 88);
                        samples.push_back(predictor / 32767.0);
                    }
            }
        }
        at = body + length + length % 2;
    }
    EXPECT_LE(count, samples.size());
    samples.resize(std::min(samples.size(), count));
    return samples;
}

} // namespace

// A show of its track's length hears no stretch of two bars twice: chords, texture, key and melody
// move on, where a short loop would be played over and over.
TEST(SlideshowTrackComposer, NoTrackComesBackOnItselfWithinItsLength) {
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track) {
        SCOPED_TRACE(track);
        const auto composed = SlideshowTrackComposer::Compose(track);
        EXPECT_EQ(composed.Samples.size(),
                  static_cast<std::size_t>(SlideshowTrackComposer::TrackSeconds(track) * kSampleRate));
        EXPECT_GE(SlideshowTrackComposer::TrackSeconds(track), 120.0);
        const auto sound = Decimated(composed.Samples);
        const double rate = static_cast<double>(kSampleRate) / kDecimation;
        const auto window = static_cast<std::size_t>(2 * composed.BarSeconds * rate);
        std::vector<std::size_t> bars;
        for (double start = 0; (start + 2 * composed.BarSeconds) * rate < sound.size();
             start += composed.BarSeconds)
            bars.push_back(static_cast<std::size_t>(start * rate));
        double closest = 0;
        for (std::size_t a = 0; a < bars.size(); ++a)
            for (std::size_t b = a + 2; b < bars.size(); ++b)
                closest = std::max(closest, Likeness(sound, bars[a], sound, bars[b], window));
        // A stretch played again as it was, as a loop plays it, comes out at 1; the same chords under
        // another melody stay well below.
        EXPECT_LT(closest, 0.95);
    }
}

TEST(SlideshowTrackComposer, NoTwoTracksAreAlike) {
    std::vector<std::vector<double>> openings;
    const auto length = static_cast<std::size_t>(30 * kSampleRate / kDecimation);
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track)
        openings.push_back(Decimated(SlideshowTrackComposer::Compose(track).Samples));
    for (std::size_t a = 0; a < openings.size(); ++a)
        for (std::size_t b = a + 1; b < openings.size(); ++b)
            EXPECT_LT(std::abs(Likeness(openings[a], 0, openings[b], 0, length)), 0.3)
                << "tracks " << a + 1 << " and " << b + 1;
}

// A quarter of the size of 16-bit samples, and what it decodes to is the composed sound within the
// format's few bits: well above hearing the difference in this calm music.
TEST(SlideshowTrackComposer, TheCompressedFileHoldsTheComposedSound) {
    const auto composed = SlideshowTrackComposer::Compose(1);
    const auto file = SlideshowTrackComposer::AdpcmWave(composed.Samples);
    EXPECT_LT(file.size(), composed.Samples.size() * 2 / 4 * 102 / 100);
    const auto decoded = DecodeAdpcm(file);
    ASSERT_EQ(decoded.size(), composed.Samples.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        signal += composed.Samples[i] * composed.Samples[i];
        noise += (decoded[i] - composed.Samples[i]) * (decoded[i] - composed.Samples[i]);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 25.0) << "signal to noise in dB";
}
