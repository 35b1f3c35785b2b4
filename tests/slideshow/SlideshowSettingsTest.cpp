// The slideshow's music tracks (built-in and imported, with their ID3 tags) and its settings.
#include "SlideshowFixture.h"

#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace slideshowtest;

TEST(SlideshowTracks, ImportReadsTheID3TagAtTheEndOfTheFile) {
    testsupport::TempHome home;
    const auto folder = home.Root();
    const std::string thirty = "A Title Of Thirty Characters..";
    struct Case {
        std::string file;
        std::string tail;
        std::string title, artist, album, year, comment;
    };
    for (const Case& c : {
             Case{"tagged.mp3", Tag("Song", "The Band", "First Album", "1999", "tr"), "Song", "The Band",
                  "First Album", "1999", "tr"},
             Case{"full.mp3", Tag(thirty, "x", "", "2020", std::string("memo\0\x07", 6)), thirty, "x", "",
                  "2020", "memo"},
             Case{"untagged.mp4", std::string(128, 'z'), "", "", "", "", ""},
         }) {
        const auto path = MusicFile(folder, c.file, 4000, c.tail);
        const AudioFile track{PersistenceManager::Instance(), platform::FolderItem(path)};
        EXPECT_EQ(track.Title, c.title) << c.file;
        EXPECT_EQ(track.Artist, c.artist) << c.file;
        EXPECT_EQ(track.Album, c.album) << c.file;
        EXPECT_EQ(track.Year, c.year) << c.file;
        EXPECT_EQ(track.Comment, c.comment) << c.file;
        EXPECT_TRUE(track.UserImport);
        EXPECT_EQ(track.ResourceName(), path.string());
    }
    const AudioFile tiny{PersistenceManager::Instance(),
                         platform::FolderItem(MusicFile(folder, "tiny.mp3", 0, "TAG short"))};
    EXPECT_EQ(tiny.Title, "");
    // A missing file is imported with empty texts, and the failure is logged.
    const AudioFile missing{PersistenceManager::Instance(), platform::FolderItem(folder / "gone.mp3")};
    EXPECT_EQ(missing.Title, "");
    EXPECT_TRUE(AppLog::Lines().back().find("gone.mp3") != std::string::npos);
    // The same file twice is two records of one track.
    const AudioFile again{PersistenceManager::Instance(), platform::FolderItem(folder / "tagged.mp3")};
    const AudioFile twice{PersistenceManager::Instance(), platform::FolderItem(folder / "tagged.mp3")};
    EXPECT_NE(again.Id(), twice.Id());
    EXPECT_EQ(again.ResourceName(), twice.ResourceName());
}

TEST(SlideshowTracks, TracksAreFoundByKeyOrByExactPath) {
    MemorySettings settings;
    auto imported = std::make_shared<AudioFile>(PersistenceManager::Instance());
    imported->Path = "/home/ana/Music/First Dance.mp3";
    settings.Library.push_back(imported);

    const auto builtIn = SlideshowMusic::FindTrack("SLIDESHOW_TRACK_10", settings);
    ASSERT_TRUE(builtIn);
    EXPECT_FALSE(builtIn->UserImport);
    EXPECT_EQ(builtIn->Title, SlideshowMusic::BuiltInTracks(PersistenceManager::Instance())[9]->Title);

    const auto found = SlideshowMusic::FindTrack("/home/ana/Music/First Dance.mp3", settings);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id(), imported->Id());
    // Another letter case is another file.
    EXPECT_FALSE(SlideshowMusic::FindTrack("/home/ana/music/first dance.mp3", settings));
    EXPECT_FALSE(SlideshowMusic::FindTrack("", settings));

    settings.Library.clear();
    EXPECT_FALSE(SlideshowMusic::FindTrack("/home/ana/Music/First Dance.mp3", settings));

    auto tracks = SlideshowMusic::BuiltInTracks(PersistenceManager::Instance());
    ASSERT_EQ(tracks.size(), 10u);
    tracks[0]->Title = "changed";
    EXPECT_NE(SlideshowMusic::BuiltInTracks(PersistenceManager::Instance())[0]->Title, "changed");
}

TEST(SlideshowSettings, FirstUseGivesTheDefaultsAndAsksForSettings) {
    MemorySettings settings;
    const SlideshowOptionsData options(settings);
    EXPECT_TRUE(options.SettingsPromptRequired);
    EXPECT_EQ(options.BackgroundColor, 0x000000u);
    EXPECT_EQ(options.DisplayTime, 2);
    EXPECT_EQ(options.Filter, SlideshowOptionsData::kFilterAll);
    EXPECT_EQ(options.PlaybackSequence, SlideshowOptionsData::EnumPlaybackSequence::ByName);
    EXPECT_EQ(options.TargetWindow, 0);
    EXPECT_FALSE(options.AudioTrack);
    EXPECT_FALSE(options.ShowFileNames);
}

TEST(SlideshowSettings, SavedSettingsReadBackUnchanged) {
    MemorySettings settings;
    auto imported = std::make_shared<AudioFile>(PersistenceManager::Instance());
    imported->Path = "/music/vows.mp3";
    settings.Library.push_back(imported);
    {
        SlideshowOptionsData options(settings);
        options.AudioTrack = imported;
        options.BackgroundColor = 0x203040;
        options.DisplayTime = 5;
        options.Filter = SlideshowOptionsData::kFilterFavorites;
        options.PlaybackSequence = SlideshowOptionsData::EnumPlaybackSequence::Random;
        options.TargetWindow = 1;
        options.ShowFileNames = true;
        EXPECT_TRUE(options.Save());
    }
    const SlideshowOptionsData read(settings);
    EXPECT_FALSE(read.SettingsPromptRequired);
    ASSERT_TRUE(read.AudioTrack);
    EXPECT_EQ(read.AudioTrack->Id(), imported->Id());
    EXPECT_EQ(read.BackgroundColor, 0x203040u);
    EXPECT_EQ(read.DisplayTime, 5);
    EXPECT_EQ(read.Filter, SlideshowOptionsData::kFilterFavorites);
    EXPECT_EQ(read.PlaybackSequence, SlideshowOptionsData::EnumPlaybackSequence::Random);
    EXPECT_EQ(read.TargetWindow, 1);
    EXPECT_TRUE(read.ShowFileNames);

    // A removed track is no longer found; the other settings still count as stored.
    settings.Library.clear();
    const SlideshowOptionsData removed(settings);
    EXPECT_FALSE(removed.AudioTrack);
    EXPECT_FALSE(removed.SettingsPromptRequired);
}

TEST(SlideshowSettings, NoMusicIsAChoiceThatIsKept) {
    MemorySettings settings;
    SlideshowOptionsData options(settings);
    options.AudioTrack = SlideshowMusic::BuiltInTracks(PersistenceManager::Instance())[2];
    ASSERT_TRUE(options.Save());
    options.AudioTrack = nullptr;
    ASSERT_TRUE(options.Save());
    EXPECT_FALSE(SlideshowOptionsData(settings).AudioTrack);
}

TEST(SlideshowSettings, AFailedSaveIsReported) {
    MemorySettings settings;
    settings.Broken = true;
    SlideshowOptionsData options(settings);
    options.DisplayTime = 4;
    EXPECT_FALSE(options.Save());
}
