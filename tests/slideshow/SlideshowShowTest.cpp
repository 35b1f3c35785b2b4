// A whole show as the program plays it: twenty photographs of a wedding from two cameras, in the
// order they were taken, with a track the photographer imported, in a window over the screen the
// options name. Each photograph stays its time, the next one cross-fades in over two seconds, and
// after the last the picture and the music fade out and the window closes. The program's clock
// and timers are the test's, the root's ticks included. Also run on a desktop of two screens,
// where the show takes the second.
#include "SlideshowFixture.h"

#include "persistence/engine/PersistenceManager.h"
#include "platform/Desktop.h"
#include "platform/GuiSession.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "slideshow/player/SlideShowWindow.h"
#include "support/FakeClock.h"
#include "support/FreshSingletons.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace slideshowtest;

namespace slideshow_show_test {

// The track as the program opens it, with what the show asks of it kept: the machine that runs
// the tests may have no sound device, and then the real player stays silent.
class RecordedTrack final : public platform::SoundPlayer {
public:
    explicit RecordedTrack(std::shared_ptr<platform::SoundPlayer> real) : mReal(std::move(real)) {}
    void Play(bool looping) override {
        mReal->Play(looping);
        Playing = true;
        Looping = looping;
    }
    void Stop() override {
        mReal->Stop();
        Playing = false;
    }
    bool IsPlaying() const override { return Playing; }
    int Volume() const override { return mReal->Volume(); }
    void SetVolume(int volume) override { mReal->SetVolume(volume); }

    bool Playing = false;
    bool Looping = false;

private:
    std::shared_ptr<platform::SoundPlayer> mReal;
};

// The flat colour of a shown picture.
platform::Colour Shown(const SlideshowPanel::PictureRef& picture) {
    if (!picture)
        return 0xFF000000;
    const auto host = picture->GetHostPicture();
    return host ? host->Pixel(host->Width() / 2, host->Height() / 2) : 0xFF000000;
}

TEST(SlideshowShow, TwentyPhotographsPlayInTurnWithTheirTrackOnTheChosenScreen) {
    platform::EnsureGuiApplication();
    testsupport::TempHome home;
    // Before the window: its root ticks on the test's clock.
    testsupport::TimerPump pump;
    testsupport::FreshSingletons singletons;

    // Both cameras number from IMG_1001, the second's clock 7 seconds ahead; imported camera by
    // camera, every third photograph upright.
    ProjectManager::ImageList images;
    std::vector<std::pair<std::int64_t, platform::Colour>> taken;
    for (const int camera : {0, 1})
        for (int i = 0; i < 10; ++i) {
            const std::int64_t when = 1'718'000'000 + 20 * i + (camera ? 7 : 0);
            const bool upright = (i + camera) % 3 == 0;
            images.push_back(Photo("IMG_" + std::to_string(1001 + i) + ".JPG", upright ? 4000 : 6000,
                                   upright ? 6000 : 4000, when));
            taken.emplace_back(when, images.back()->ProxyPicture()->Pixel(0, 0));
        }
    ProjectManager::Instance().ImageRecords().SetImages(images);
    std::sort(taken.begin(), taken.end());

    const auto song = home.Root() / "First Dance.wav";
    testsupport::WriteToneWav(song, 3000);
    MemorySettings settings;
    SlideshowOptionsData options(settings);
    options.PlaybackSequence = SlideshowOptionsData::EnumPlaybackSequence::ByDate;
    options.DisplayTime = 1;
    options.AudioTrack =
        std::make_shared<AudioFile>(PersistenceManager::Instance(), platform::FolderItem(song));
    const auto screens = platform::ScreenBounds();
    ASSERT_FALSE(screens.empty());
    options.TargetWindow = static_cast<int>(screens.size()) - 1;

    std::shared_ptr<RecordedTrack> track;
    const auto window = SlideShowWindow::SlideShowWindow::Create(
        options, ProjectManager::Instance(),
        [&](const AudioFile& chosen) -> std::shared_ptr<platform::SoundPlayer> {
            auto opened = SlideshowMusic::OpenTrack(chosen);
            if (!opened)
                return nullptr;
            track = std::make_shared<RecordedTrack>(std::move(opened));
            return track;
        });
    int closed = 0;
    window->Closed = [&] { ++closed; };
    window->Show();
    const auto& screen = screens.back();
    EXPECT_EQ(window->Bounds(), screen);
    const auto& panel = window->MainPanel();
    EXPECT_EQ(panel->Width(), screen.Width);
    EXPECT_EQ(panel->Height(), screen.Height);
    ASSERT_TRUE(track) << "the imported track is opened from its file";
    EXPECT_TRUE(track->Playing);
    EXPECT_TRUE(track->Looping);
    EXPECT_EQ(track->Volume(), 100);

    // Milliseconds of the clock until `done` answers true, at most `limit`.
    const auto until = [&](const std::function<bool()>& done, int limit) {
        int spent = 0;
        while (!done() && spent < limit) {
            pump.Advance(1);
            ++spent;
        }
        return spent;
    };

    ASSERT_EQ(panel->Images().size(), 20u);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE("photograph " + std::to_string(k + 1));
        ASSERT_EQ(panel->ActiveImageIndex(), k);
        const auto shown = panel->Images()[static_cast<std::size_t>(k)];
        ASSERT_TRUE(shown->CaptureDate());
        EXPECT_EQ(shown->CaptureDate()->UnixSeconds(), taken[static_cast<std::size_t>(k)].first);
        EXPECT_EQ(Shown(panel->ActivePicture()), taken[static_cast<std::size_t>(k)].second);
        if (k == 0) {
            EXPECT_EQ(panel->TransitionImageTransparency(), 100) << "the first shows at once";
        } else {
            // The photograph before fades out under it over two seconds of the clock.
            EXPECT_EQ(Shown(panel->PreviousPicture()), taken[static_cast<std::size_t>(k - 1)].second);
            EXPECT_LE(panel->TransitionImageTransparency(), 1);
            pump.Advance(1000);
            EXPECT_NEAR(panel->TransitionImageTransparency(), 50, 2);
            const int rest = until([&] { return panel->TransitionImageTransparency() >= 100; }, 3000);
            EXPECT_NEAR(1000 + rest, 2000, 15);
        }
        ASSERT_TRUE(panel->DisplayTimerRunning());
        const int stayed = until([&] { return panel->ActiveImageIndex() != k || panel->Fadeout(); }, 5000);
        EXPECT_EQ(stayed, options.DisplayTime * 1000);
    }

    // After the last photograph its picture and the music fade out together, one step a tenth of
    // a second, and the window closes once the music is quiet.
    EXPECT_TRUE(panel->Fadeout());
    EXPECT_FALSE(panel->ActivePicture());
    EXPECT_EQ(Shown(panel->PreviousPicture()), taken.back().second);
    pump.Advance(50 * 100);
    EXPECT_EQ(track->Volume(), 50);
    EXPECT_EQ(panel->TransitionImageTransparency(), 50);
    EXPECT_EQ(closed, 0);
    const int faded = until([&] { return closed > 0; }, 20000);
    EXPECT_EQ(faded, 51 * 100);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(track->Playing);
    EXPECT_EQ(track->Volume(), 0);
}

} // namespace slideshow_show_test
