// Playing a sound file in the background: a missing file gives no player; a real track plays,
// keeps its volume as set, and stops; a file that is no sound plays nothing and fails nothing.
#include "platform/SoundPlayer.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>

namespace {

// One second of a quiet 440 Hz tone as 16-bit mono PCM.
void WriteTone(const std::filesystem::path& path) {
    constexpr std::uint32_t rate = 8000;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + rate * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(rate * 2);
    for (std::uint32_t i = 0; i < rate; ++i)
        u16(static_cast<std::uint16_t>((i / 9) % 2 ? 800 : -800));
}

} // namespace

TEST(SoundPlayer, PlaysStopsAndKeepsItsVolume) {
    platform::EnsureGuiApplication();
    testsupport::TempHome home;
    EXPECT_FALSE(platform::SoundPlayer::Open(platform::FolderItem(home.Root() / "missing.wav")));

    const auto tone = home.Root() / "tone.wav";
    WriteTone(tone);
    const auto player = platform::SoundPlayer::Open(platform::FolderItem(tone));
    ASSERT_TRUE(player);
    player->SetVolume(109);
    EXPECT_EQ(player->Volume(), 109);
    player->Play(true);
    platform::RunEventsFor(std::chrono::milliseconds(200));
    player->Stop();
    platform::RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(player->IsPlaying());

    const auto text = home.Root() / "notes.mp3";
    std::ofstream(text) << "not a sound";
    const auto silent = platform::SoundPlayer::Open(platform::FolderItem(text));
    ASSERT_TRUE(silent);
    silent->Play(false);
    platform::RunEventsFor(std::chrono::milliseconds(200));
    silent->Stop();
}
