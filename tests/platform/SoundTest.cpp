#include "platform/Sound.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A WAVE file's bytes: a RIFF header, a format chunk (PCM unless told) and `dataBytes` of silence.
std::string Wave(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint32_t dataBytes,
                 bool extraChunk = false) {
    std::string bytes;
    const auto put16 = [&bytes](std::uint32_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    bytes += "RIFF";
    put32(0);
    bytes += "WAVE";
    if (extraChunk) {
        bytes += "LIST";
        put32(3);
        bytes += std::string(4, 'x'); // odd length, padded
    }
    bytes += "fmt ";
    put32(16);
    put16(format);
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    bytes += std::string(dataBytes, '\0');
    return bytes;
}

class SoundTest : public ::testing::Test {
protected:
    platform::FolderItem Write(const std::string& bytes) {
        const auto path = home.Root() / "track.wav";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return platform::FolderItem(path);
    }
    testsupport::TempHome home;
};

TEST_F(SoundTest, OpensAPcmWaveFileAndReadsItsLength) {
    for (const bool extra : {false, true}) {
        const auto sound = platform::Sound::Open(Write(Wave(1, 2, 8000, 64000, extra)));
        ASSERT_TRUE(sound) << extra;
        EXPECT_EQ(sound->SampleRate(), 8000);
        EXPECT_EQ(sound->Channels(), 2);
        EXPECT_DOUBLE_EQ(sound->Duration(), 2.0);
    }
    // IMA ADPCM, as the shipped tracks are written: its byte rate gives the length.
    const auto adpcm = platform::Sound::Open(Write(Wave(0x11, 1, 8000, 32000)));
    ASSERT_TRUE(adpcm);
    EXPECT_DOUBLE_EQ(adpcm->Duration(), 2.0);
}

TEST_F(SoundTest, RefusesMissingForeignAndDamagedFiles) {
    EXPECT_FALSE(platform::Sound::Open(platform::FolderItem(home.Root() / "missing.wav")));
    const std::vector<std::string> bad = {"ID3 this is an mp3", Wave(3, 1, 8000, 100) /* floating point */,
                                          Wave(1, 1, 8000, 100).substr(0, 30), Wave(1, 0, 8000, 100), ""};
    for (const auto& bytes : bad)
        EXPECT_FALSE(platform::Sound::Open(Write(bytes))) << bytes.size();
}

} // namespace
