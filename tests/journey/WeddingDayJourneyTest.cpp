// A wedding day's work through every module, as a photographer does it in one sitting: two camera
// bodies' cards of several hundred photographs with clashing names added, two albums designed
// automatically, a brander of the whole shoot, a blog collage and a wall of canvases; then saved,
// quit and reopened where it was left. What the program holds at rest after the day is compared
// with what the same project holds reopened on the same screen: what a module or sub-project keeps
// for its views goes when it is left, or stays bounded, instead of piling up until a restart.
#include "JourneyFixture.h"
#include "Shoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace journey;

constexpr int kPhotosPerCard = 150;
// At most this many times what the reopened project holds on the same screen. The day held 1.53
// times as much while the thumbnails every module drew stayed decoded up to the cache's capacity,
// and 1.26 to 1.34 times then; since the open project's previews read their fifteen thumbnails
// only when one is shown (every module's top bar made one at the open, about 75 MB in all), the
// reopened project holds 282 MB instead of 356 and the day, unchanged at 450-470 MB, 1.66 times
// as much. Blocks of 4 MB and more kept on pages of their own, the day's pictures freed on the main
// thread no longer stay resident in its pool: 390-395 MB against 271-273 MB reopened, 1.44-1.46
// (1.61 before, same machine). Most of what is left comes with the new wall (its room photograph
// was seen held twice: as the room the wall was made with and as the project's own copy). The
// pages the day's save read stayed cached on the main thread's connections for the next save (up
// to 32 MB); given back once the saves and switches have rested, the day rests at 336-342 MB
// against 266-268 MB reopened, 1.26-1.27 (the goal is 1.3); the bound leaves room for the spread
// between runs.
constexpr double kMostAfterTheDay = 1.4;

TEST_F(Journey, AWeddingDayThroughEveryModuleHoldsNoMoreAtRestThanTheProjectReopened) {
    // The program's memory once it has settled: drawn, its writes done and its caches trimmed
    // (an idle program gives back what it freed after a second).
    const auto atRest = [&](const char* step) {
        WaitForStill(60s);
        std::this_thread::sleep_for(3s);
        const std::size_t bytes = desktop.ProgramResidentBytes();
        std::printf("at rest: %-28s %7.1f MiB\n", step, static_cast<double>(bytes) / (1 << 20));
        return bytes;
    };
    const auto cards = home.Documents() / "Wedding day";
    journey::WriteCameraBodies(cards, kPhotosPerCard);
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos("Wedding day/bodyA", "d1-bodyA");
    if (HasFatalFailure())
        return;
    CloseImportSummary("d1-bodyA-summary");
    AddPhotos("Wedding day/bodyB", "d1-bodyB");
    if (HasFatalFailure())
        return;
    // The second card's names clash with the first's: the summary says so.
    EXPECT_TRUE(CloseImportSummary("d1-bodyB-summary")) << "the clashing names went unmentioned" << Why();
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    atRest("imported");

    Mark("two albums designed automatically");
    MakeVeniceAlbum("Ceremony");
    if (HasFatalFailure())
        return;
    DesignAutomatically(40);
    atRest("first album's planner");
    MakeVeniceAlbum("Reception");
    if (HasFatalFailure())
        return;
    DesignAutomatically(40);
    atRest("second album's planner");

    Mark("a brander of the whole shoot");
    ClickAndWait(kBranderModule);
    ClickAndWait(kNewBrander);
    desktop.Type("Smith Wedding");
    KeyAndWait("Return", 30s);
    const auto emptyPlanner = Capture("d3-empty-brander");
    Click(kFirstFilmStripPhoto);
    KeyAndWait("ctrl+a", 5s);
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kBranderPlanner.x, kBranderPlanner.y);
    const auto branded = desktop.WaitForScreen(
        [&](const Picture& screen) { return MeanDifference(*emptyPlanner, screen, 308, 185, 208, 208) > 10; },
        60s);
    Shot("d3-brander");
    EXPECT_GT(MeanDifference(*emptyPlanner, *branded, 308, 185, 208, 208), 10)
        << "the photographs did not reach the brander" << Why();
    atRest("brander");

    Mark("a blog collage");
    Click(kCollageModule);
    WaitForColour(kNewCollageSign, kNewCollageSignBlue);
    WaitForStill(5s);
    Click(kNewCollage);
    WaitForColour(kNamePrompt, kNamePromptGround);
    WaitForStill(5s);
    desktop.Type("Getting ready");
    desktop.Key("Return");
    WaitForColour(kEmptyCollage, kEmptyCollageGrey);
    const At lastForCollage{kFirstFilmStripPhoto.x + 7 * kFilmStripStep, kFirstFilmStripPhoto.y};
    ChooseFromTheFilmStrip(kFirstFilmStripPhoto, lastForCollage);
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kEmptyCollage.x, kEmptyCollage.y);
    const auto collage = desktop.WaitForScreen(
        [&](const Picture& screen) {
            return !Near(screen.Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey);
        },
        20s);
    Shot("d4-collage");
    EXPECT_FALSE(Near(collage->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "the photographs did not make a collage" << Why();
    atRest("collage");

    Mark("a wall of canvases");
    MakeAGalleryForTheBuiltInLab("Living room");
    ClickAndWait(kImagesWell);
    const At lastHung{kFirstFilmStripPhoto.x + 4 * kFilmStripStep, kFirstFilmStripPhoto.y};
    ChooseFromTheFilmStrip(kFirstFilmStripPhoto, lastHung);
    const auto emptyWall = Capture("d5-empty-wall");
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kWallMiddle.x, kWallMiddle.y);
    const auto hung = desktop.WaitForScreen(
        [&](const Picture& screen) { return ChangedFraction(*emptyWall, screen, 430, 210, 740, 500) > 0.01; },
        20s);
    Shot("d5-wall");
    EXPECT_GT(ChangedFraction(*emptyWall, *hung, 430, 210, 740, 500), 0.01)
        << "no canvases on the wall" << Why();
    atRest("wall");

    Mark("saved, quit and reopened");
    SaveTheProject();
    const std::size_t afterTheDay = atRest("the day's work saved");
    const auto dayScreen = Capture("d6-saved");
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(60s)) << "the program did not quit" << Why();
    StartProgram();
    ASSERT_TRUE(desktop.WaitForWindow("Welcome", 30s)) << "no dashboard after the restart" << Why();
    WaitForColour(kNewProjectGround, kNewProjectOrange);
    ChooseTypedPath(kOpenProjectButton, "^Open Project$", ProjectFile());
    if (HasFatalFailure())
        return;
    // The project opens where it was left: on the wall.
    desktop.WaitForScreen(
        [&](const Picture& screen) { return MeanDifference(*dayScreen, screen, 0, 135, 1600, 620) < 2.0; },
        60s);
    const auto reopenedScreen = Capture("d7-reopened");
    EXPECT_LT(MeanDifference(*dayScreen, *reopenedScreen, 0, 135, 1600, 620), 2.0)
        << "the project did not reopen on the wall" << Why();
    const std::size_t reopened = atRest("reopened on the same screen");
    ASSERT_GT(reopened, 0u) << Why();
    EXPECT_LE(static_cast<double>(afterTheDay), kMostAfterTheDay * static_cast<double>(reopened))
        << "after the day the program holds " << afterTheDay / (1 << 20) << " MiB, the project reopened "
        << reopened / (1 << 20) << " MiB";
}

} // namespace
