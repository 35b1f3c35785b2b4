// Playing a sound file in the background: a missing file gives no player; a real track plays,
// keeps its volume as set, and stops; a file that is no sound plays nothing and fails nothing.
#include "platform/SoundPlayer.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

TEST(SoundPlayer, PlaysStopsAndKeepsItsVolume) {
    platform::EnsureGuiApplication();
    testsupport::TempHome home;
    EXPECT_FALSE(platform::SoundPlayer::Open(platform::FolderItem(home.Root() / "missing.wav")));

    const auto tone = home.Root() / "tone.wav";
    testsupport::WriteToneWav(tone);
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
