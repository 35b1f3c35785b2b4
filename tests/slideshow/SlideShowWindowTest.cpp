// The slideshow's window: it covers the chosen screen (the main one when that screen is gone),
// and Escape in the show closes it with its music stopped.
#include "SlideshowFixture.h"

#include "persistence/engine/PersistenceManager.h"
#include "platform/Desktop.h"
#include "platform/GuiSession.h"
#include "platform/SurfaceHost.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "slideshow/player/SlideShowWindow.h"
#include "support/FreshSingletons.h"

#include <gtest/gtest.h>

using namespace slideshowtest;

TEST(SlideshowWindow, CoversTheScreenAndClosesOnEscape) {
    platform::EnsureGuiApplication();
    testsupport::FreshSingletons singletons;
    ProjectManager::Instance().ImageRecords().SetImages(
        {Photo("A_0001.JPG", 6000, 4000, 10), Photo("B_0001.JPG", 4000, 6000, 20)});
    MemorySettings settings;
    SlideshowOptionsData options(settings);
    options.TargetWindow = 7;
    options.AudioTrack = std::make_shared<AudioFile>(PersistenceManager::Instance(), "Morning Light", "Orvix",
                                                     "slideshow_track_01");
    const auto sound = std::make_shared<FakeSound>();

    const auto window = SlideShowWindow::SlideShowWindow::Create(options, ProjectManager::Instance(),
                                                                 [&](const AudioFile&) { return sound; });
    int closed = 0;
    window->Closed = [&] { ++closed; };
    const auto screen = platform::ScreenBounds().front();
    EXPECT_EQ(SlideShowWindow::SlideShowWindow::ScreenArea(7), screen);
    EXPECT_EQ(window->MainPanel()->Width(), screen.Width);
    EXPECT_EQ(window->MainPanel()->Height(), screen.Height);
    EXPECT_TRUE(sound->Playing);

    window->Show();
    window->MainPanel()->KeyDown(KeyEvent{std::string(1, platform::KeyCodes::kEscape), {}});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sound->Playing);
}
