// The slideshow player: which images play in which order, the timing of images and cross-fades
// on the program's clock, the keys, the music and the end of the show.
#include "SlideshowFixture.h"

#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/SurfaceHost.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "slideshow/player/SlideshowPanel.h"
#include "support/FakeClock.h"
#include "support/FreshSingletons.h"

#include <gtest/gtest.h>

using namespace slideshowtest;
using Sequence = SlideshowOptionsData::EnumPlaybackSequence;

namespace {

constexpr int kTick = 15;

class SlideshowPlayer : public testing::Test {
protected:
    // Twenty photographs of a wedding, from two cameras and in no order of name or time.
    void TwentyPhotos() {
        ProjectManager::ImageList images;
        for (int i = 0; i < 20; ++i) {
            const int number = (i * 7) % 20;
            images.push_back(Photo((i % 2 ? "B_" : "A_") + std::to_string(1000 + number) + ".JPG",
                                   i % 3 ? 6000 : 4000, i % 3 ? 4000 : 6000, 1'600'000'000 + (i * 13) % 20));
        }
        ProjectManager::Instance().ImageRecords().SetImages(images);
    }

    std::shared_ptr<SlideshowPanel> Play(SlideshowPanel::TrackOpener opener = nullptr) {
        auto panel = std::make_shared<SlideshowPanel>(mOptions, ProjectManager::Instance(),
                                                      platform::Size{1024, 768}, std::move(opener));
        panel->CloseRequest().Add([this](SlideshowPanel&) { ++mCloseRequests; });
        return panel;
    }
    std::shared_ptr<SlideshowPanel> PlayWithMusic() {
        mOptions.AudioTrack = std::make_shared<AudioFile>(PersistenceManager::Instance(), "Morning Light",
                                                          "Orvix", "slideshow_track_01");
        return Play([this](const AudioFile&) { return mSound; });
    }

    // The clock and the root's ticks move on together.
    void Run(SlideshowPanel& panel, int milliseconds) {
        for (int spent = 0; spent < milliseconds; spent += kTick) {
            mPump.Advance(kTick);
            panel.Tick(kTick);
        }
    }
    static void Key(SlideshowPanel& panel, char key) { panel.KeyDown(KeyEvent{std::string(1, key), {}}); }

    testsupport::TimerPump mPump;
    MemorySettings mSettings;
    SlideshowOptionsData mOptions{mSettings};
    std::shared_ptr<FakeSound> mSound = std::make_shared<FakeSound>();
    int mCloseRequests = 0;
    testsupport::FreshSingletons mSingletons;
};

} // namespace

TEST_F(SlideshowPlayer, ImagesFollowTheChosenOrderWhileTheProjectKeepsItsOwn) {
    TwentyPhotos();
    const auto before = ProjectManager::Instance().Images();
    ProjectManager::Instance().Images()[3]->SetCaptureDate(std::nullopt);

    mOptions.PlaybackSequence = Sequence::ByName;
    const auto byName = Play();
    for (std::size_t i = 1; i < byName->Images().size(); ++i)
        EXPECT_LE(byName->Images()[i - 1]->FileName(), byName->Images()[i]->FileName());

    mOptions.PlaybackSequence = Sequence::ByDate;
    const auto byDate = Play();
    EXPECT_EQ(byDate->Images().back(), before[3]) << "undated images play last";
    for (std::size_t i = 1; i + 1 < byDate->Images().size(); ++i)
        EXPECT_LE(byDate->Images()[i - 1]->CaptureDate()->UnixSeconds(),
                  byDate->Images()[i]->CaptureDate()->UnixSeconds());

    mOptions.PlaybackSequence = Sequence::Random;
    EXPECT_EQ(Play()->Images().size(), 20u);

    EXPECT_EQ(ProjectManager::Instance().Images(), before);
    EXPECT_FALSE(before[3]->CaptureDate()) << "sorting gives no image a date";
}

TEST_F(SlideshowPlayer, FilterChoosesFavouritesOrTheOthers) {
    TwentyPhotos();
    const auto& images = ProjectManager::Instance().Images();
    for (int i : {2, 5, 11})
        images[static_cast<std::size_t>(i)]->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    mOptions.Filter = SlideshowOptionsData::kFilterFavorites;
    EXPECT_EQ(Play()->Images().size(), 3u);
    mOptions.Filter = SlideshowOptionsData::kFilterNonFavorites;
    EXPECT_EQ(Play()->Images().size(), 17u);
    mOptions.Filter = 7;
    EXPECT_EQ(Play()->Images().size(), 20u);
}

TEST_F(SlideshowPlayer, ImagesFitTheScreenHeightFirstAndNeverGrow) {
    ProjectManager::Instance().ImageRecords().SetImages({Photo("a.jpg", 10, 10, 1)});
    const auto panel = std::make_shared<SlideshowPanel>(mOptions, ProjectManager::Instance(),
                                                        platform::Size{1920, 1080}, nullptr);
    struct Case {
        int width, height, shownWidth, shownHeight;
    };
    for (const Case c :
         {Case{6000, 4000, 1620, 1080}, Case{4000, 6000, 720, 1080}, Case{3000, 1000, 1920, 640},
          Case{2000, 1100, 1920, 1056}, Case{800, 600, 800, 600}}) {
        const auto image = Photo("x.jpg", c.width, c.height, 1, false);
        EXPECT_EQ(panel->CalculateImageSize(*image), (platform::Size{c.shownWidth, c.shownHeight}))
            << c.width;
    }
}

TEST_F(SlideshowPlayer, EachImageStaysItsTimeThenTheNextFadesInOverTwoSeconds) {
    TwentyPhotos();
    mOptions.DisplayTime = 2;
    const auto panel = Play();
    // The first image shows at once, without cross-fade.
    EXPECT_EQ(panel->ActiveImageIndex(), 0);
    ASSERT_TRUE(panel->ActivePicture());
    EXPECT_EQ(panel->TransitionImageTransparency(), 100);

    Run(*panel, 1995);
    EXPECT_EQ(panel->ActiveImageIndex(), 0);
    Run(*panel, 15);
    EXPECT_EQ(panel->ActiveImageIndex(), 1);
    EXPECT_EQ(panel->PreviousPicture() != nullptr, true);
    EXPECT_FALSE(panel->DisplayTimerRunning());
    Run(*panel, 990);
    EXPECT_NEAR(panel->TransitionImageTransparency(), 50, 2);
    Run(*panel, 1020);
    EXPECT_GE(panel->TransitionImageTransparency(), 100);
    EXPECT_TRUE(panel->DisplayTimerRunning());
    // From now on a new cross-fade every four seconds.
    Run(*panel, 4005);
    EXPECT_EQ(panel->ActiveImageIndex(), 2);
    Run(*panel, 4005);
    EXPECT_EQ(panel->ActiveImageIndex(), 3);
}

TEST_F(SlideshowPlayer, KeysStepPauseAndChangeTheVolume) {
    TwentyPhotos();
    {
        const auto panel = PlayWithMusic();
        EXPECT_TRUE(mSound->Playing);
        EXPECT_TRUE(mSound->Looping);
        Key(*panel, platform::KeyCodes::kLeft);
        EXPECT_EQ(panel->ActiveImageIndex(), 19) << "back from the first image is the last";
        Key(*panel, platform::KeyCodes::kRight);
        EXPECT_TRUE(panel->Fadeout()) << "forward from the last image ends the show";
    }

    const auto again = PlayWithMusic();
    for (int i = 0; i < 3; ++i)
        Key(*again, platform::KeyCodes::kDown);
    EXPECT_EQ(mSound->Volume(), 70);
    Key(*again, platform::KeyCodes::kUp);
    Key(*again, platform::KeyCodes::kUp);
    Key(*again, platform::KeyCodes::kUp);
    Key(*again, platform::KeyCodes::kUp);
    EXPECT_EQ(mSound->Volume(), 100);

    Key(*again, ' ');
    EXPECT_TRUE(again->Paused());
    EXPECT_FALSE(mSound->Playing);
    Run(*again, 10000);
    EXPECT_EQ(again->ActiveImageIndex(), 0) << "nothing moves while paused";
    Key(*again, ' ');
    EXPECT_TRUE(mSound->Playing);
    EXPECT_EQ(again->ActiveImageIndex(), 1) << "resuming fades to the next image";

    Key(*again, platform::KeyCodes::kEscape);
    EXPECT_FALSE(mSound->Playing);
    EXPECT_EQ(mCloseRequests, 1);
    // What was typed stays out of the log.
    for (const auto& line : AppLog::Lines())
        EXPECT_EQ(line.find("INFO: SlideshowPanel"), std::string::npos) << line;
}

TEST_F(SlideshowPlayer, TheEndFadesPictureAndMusicOutThenCloses) {
    ProjectManager::Instance().ImageRecords().SetImages({Photo("only.jpg", 3000, 2000, 5)});
    mOptions.DisplayTime = 1;
    const auto panel = PlayWithMusic();
    Run(*panel, 1005);
    EXPECT_TRUE(panel->Fadeout());
    EXPECT_FALSE(panel->ActivePicture());
    EXPECT_TRUE(panel->PreviousPicture());
    Run(*panel, 100 * 100);
    EXPECT_EQ(mCloseRequests, 0);
    EXPECT_EQ(mSound->Volume(), 0);
    Run(*panel, 120);
    EXPECT_EQ(mCloseRequests, 1);
    EXPECT_FALSE(mSound->Playing);
}

TEST_F(SlideshowPlayer, WithoutMusicTheEndFadeStillCloses) {
    ProjectManager::Instance().ImageRecords().SetImages({Photo("only.jpg", 3000, 2000, 5)});
    mOptions.DisplayTime = 1;
    const auto panel = Play();
    Run(*panel, 1005 + 99 * 100);
    EXPECT_EQ(mCloseRequests, 0);
    Run(*panel, 200);
    EXPECT_EQ(mCloseRequests, 1);
}

TEST_F(SlideshowPlayer, PicturesThatCannotBeLoadedArePassedOverEitherWay) {
    ProjectManager::Instance().ImageRecords().SetImages(
        {Photo("a.jpg", 3000, 2000, 1), Photo("b.jpg", 3000, 2000, 2, false), Photo("c.jpg", 3000, 2000, 3)});
    const auto panel = Play();
    Key(*panel, platform::KeyCodes::kRight);
    EXPECT_EQ(panel->ActiveImageIndex(), 2);
    Key(*panel, platform::KeyCodes::kLeft);
    EXPECT_EQ(panel->ActiveImageIndex(), 0);

    // No picture at all: stepping back gives up after one pass instead of looping for ever.
    ProjectManager::Instance().ImageRecords().SetImages(
        {Photo("x.jpg", 3000, 2000, 1, false), Photo("y.jpg", 3000, 2000, 2, false)});
    const auto empty = Play();
    EXPECT_TRUE(empty->Fadeout());
    Key(*empty, platform::KeyCodes::kLeft);
    EXPECT_FALSE(empty->ActivePicture());
}

TEST_F(SlideshowPlayer, NoImagesShowsThePanelUntilEscape) {
    ProjectManager::Instance().ImageRecords().SetImages({});
    const auto panel = PlayWithMusic();
    EXPECT_TRUE(panel->Images().empty());
    EXPECT_FALSE(panel->ActivePicture());
    Key(*panel, platform::KeyCodes::kRight);
    Key(*panel, platform::KeyCodes::kLeft);
    EXPECT_EQ(mCloseRequests, 0);
    Key(*panel, platform::KeyCodes::kEscape);
    EXPECT_EQ(mCloseRequests, 1);
}
