// Music judged by its own bytes before it joins the library: MP3, M4A and WAV files that hold a
// second of sound or more are taken whatever their names; empty, foreign and cut-off files are
// refused with why.
#include "SlideshowFixture.h"

#include "slideshow/music/PlayableMusic.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace slideshowtest;

TEST(PlayableMusic, FilesOfSoundArePlayableAndEmptyForeignOrCutOffOnesAreRefusedWithWhy) {
    testsupport::TempHome home;
    const auto mp3 = Id3v2(2000) + Mp3Sound(3);
    const auto m4a = M4aFile(180);
    const auto wav = WavFile(2);
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"First Dance.mp3", mp3, ""},
        {"Untagged.mp3", Mp3Sound(1.2), ""},
        {"Recessional.m4a", m4a, ""},
        {"Phone video.mp4", M4aFile(20, true), ""},
        {"Processional.wav", wav, ""},
        {"Named wrongly.wav", Mp3Sound(2), ""},
        {"Empty.mp3", "", SlideshowMusic::kEmptyFile},
        {"Notes.wav", "Songs for the reception:\n1. First dance\n", SlideshowMusic::kNotMusic},
        {"Cover.mp3", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'x'),
         SlideshowMusic::kNotMusic},
        {"Cut off.mp3", mp3.substr(0, 2000 + 10 + 30 * 417 + 200), SlideshowMusic::kNoSound},
        {"Tag only.mp3", Id3v2(4000), SlideshowMusic::kNoSound},
        {"A click.mp3", Mp3Sound(0.2), SlideshowMusic::kNoSound},
        {"Cut off.m4a", m4a.substr(0, 100), SlideshowMusic::kNoSound},
        {"Movie lost.mp4", M4aFile(20, true).substr(0, 4000), SlideshowMusic::kNoSound},
        {"No sound.m4a", M4aFile(0.5), SlideshowMusic::kNoSound},
        {"Cut off.wav", wav.substr(0, 30), SlideshowMusic::kNoSound},
        {"Short.wav", wav.substr(0, 44 + 8000), SlideshowMusic::kNoSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = WriteMusic(home.Root(), c.name, c.bytes);
        EXPECT_EQ(SlideshowMusic::WhyNotPlayable(platform::FolderItem(path)), c.why);
    }
    EXPECT_EQ(SlideshowMusic::WhyNotPlayable(platform::FolderItem(home.Root() / "gone.mp3")),
              SlideshowMusic::kUnreadableFile);
}

} // namespace
