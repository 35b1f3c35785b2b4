// The main window on a real X server: the OpenGL surface fills the window and shows the top bar
// over the project home, and follows the window's size.
#include "app/mainwindow/MainFrame.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "model/project/ThumbnailLoader.h"
#include "modules/chrome/ModuleTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class MainWindowGL : public testsupport::AppWindowTest {};

TEST_F(MainWindowGL, TheSurfaceShowsTheTopBarOverTheProjectHome) {
    const auto frame = MainFrame::Instance();
    ASSERT_TRUE(frame->IsVisible());
    ASSERT_TRUE(frame->GLSurface());
    EXPECT_EQ(frame->GLSurface()->FlatUI(), frame->FlatUI());
    EXPECT_TRUE(frame->GLSurface()->Control().IsVisible()) << "shown with the window";
    // The desktop maximises the shown window in its own time.
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->GLSurface()->Width() == frame->ContentSize().Width; });
    const auto shown = frame->GLSurface()->Control().Grab();
    ASSERT_TRUE(shown);
    if (const char* keep = std::getenv("ORVIX_KEEP_MAIN_WINDOW_FRAME"))
        shown->Save(platform::FolderItem(keep), platform::Picture::FileFormat::PNG);
    const auto size = frame->ContentSize();
    EXPECT_EQ(frame->GLSurface()->Width(), size.Width);
    EXPECT_EQ(frame->GLSurface()->Height(), size.Height);
    EXPECT_EQ(shown->Pixel(5, 5), MainTopBar::kBackColor);
    EXPECT_EQ(shown->Pixel(size.Width - 5, MainTopBar::kHeight - 2), MainTopBar::kBackColor);
    EXPECT_EQ(shown->Pixel(5, MainTopBar::kHeight + 5), ModuleTopBar::kBackColor)
        << "the home view's own top bar";
    EXPECT_EQ(shown->Pixel(5, MainTopBar::kHeight + ModuleTopBar::kHeight + 5), 0xFFFFFFu)
        << "the home view's white";
}

// The thumbnails of a project just opened are read once the window has shown it: until its first
// frame of the project is on the screen the reading is held, so its threads leave the cores to that
// frame; the first frame presented releases it.
TEST_F(MainWindowGL, AProjectJustOpenedReadsItsThumbnailsOnceItsFirstFrameIsShown) {
    app.SetSuppressDashboard(true);
    const auto frame = MainFrame::Instance();
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->GLSurface()->Width() == frame->ContentSize().Width; });
    auto& surface = frame->GLSurface()->Control();
    auto& projects = ProjectManager::Instance();
    int frames = 0;
    bool heldAfterTheFirst = true;
    const auto windows = surface.OnPresented;
    surface.OnPresented = [&] {
        if (windows)
            windows();
        if (++frames == 1)
            heldAfterTheFirst = projects.Thumbnails().Held();
    };
    std::filesystem::create_directories(home.Documents());
    projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"));
    ASSERT_TRUE(projects.CurrentProject());
    EXPECT_TRUE(projects.Thumbnails().Held()) << "the reading started before the window showed the project";
    EXPECT_EQ(frames, 0);
    testsupport::ProcessDesktopEventsUntil([&] { return frames > 0; });
    surface.OnPresented = windows;
    ASSERT_GT(frames, 0) << "the window presented no frame";
    EXPECT_FALSE(heldAfterTheFirst) << "the first frame left the reading held";
}

// The window coming to the front while a project just opened awaits its first frame starts no
// check of its files ahead of that frame: the open's check and the activation's start as one
// once the frame is shown.
TEST_F(MainWindowGL, AnActivationDuringAnOpenChecksTheFilesOnceTheFirstFrameIsShown) {
    app.SetSuppressDashboard(true);
    const auto frame = MainFrame::Instance();
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->GLSurface()->Width() == frame->ContentSize().Width; });
    auto& surface = frame->GLSurface()->Control();
    const auto* check = frame->FileCheck();
    ASSERT_TRUE(check);
    const int before = check->ChecksStarted();
    int frames = 0;
    int startedAtTheFirst = -1;
    const auto windows = surface.OnPresented;
    surface.OnPresented = [&] {
        if (++frames == 1)
            startedAtTheFirst = check->ChecksStarted() - before;
        if (windows)
            windows();
    };
    std::filesystem::create_directories(home.Documents());
    auto& projects = ProjectManager::Instance();
    projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"));
    ASSERT_TRUE(projects.CurrentProject());
    frame->Window().OnActivated();
    EXPECT_EQ(check->ChecksStarted(), before) << "a check started before the window showed the project";
    testsupport::ProcessDesktopEventsUntil([&] { return frames > 0; });
    surface.OnPresented = windows;
    ASSERT_GT(frames, 0) << "the window presented no frame";
    EXPECT_EQ(startedAtTheFirst, 0) << "a check started ahead of the first frame";
    EXPECT_EQ(check->ChecksStarted(), before + 1);
}

} // namespace
