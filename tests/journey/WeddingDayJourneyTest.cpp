// A wedding day's work through every module, as a photographer does it in one sitting: two camera
// bodies' cards of several hundred photographs with clashing file names added and scrolled
// through whole in the image browser, two albums designed automatically, a brander of the whole
// shoot, a blog collage, a wall of canvases and the gallery's planner of many rooms, left for the
// brander and back; then saved, quit and reopened where it was left. What the program holds at
// rest after the day is compared with what the same project holds reopened on the same screen:
// what a module, planner or window keeps for its views goes when it is left, or stays bounded,
// instead of piling up until a restart.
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
// against 266-268 MB reopened, 1.26-1.27. The day now scrolls the browser through the whole shoot
// (its grid keeps the thumbnails of a few screenfuls, and its close lets go of what it drew) and
// ends on the gallery's planner of eight rooms, left for the brander and back: 481 MiB against
// 438 MiB reopened on that planner, 1.10.
constexpr double kMostAfterTheDay = 1.3;
// The gallery planner's pages, four a row: the centre of page `index` (from 0), the first the
// gallery's own wall, the last the blank page; two rows show whole between the bars.
constexpr At PlannerPage(int index) {
    return {218 + index % 4 * 387, 295 + index / 4 * 274};
}
constexpr int kRoomsAdded = 7;
// The browser's grid shows the two cards' photographs six a row; a notch of the wheel scrolls a
// third of a row.
constexpr int kNotchesAtATime = 6;
constexpr int kNotchesThroughTheShoot = 3 * (2 * kPhotosPerCard / 6);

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

    Mark("the whole shoot in the image browser");
    ClickAndWait(kImageBrowserButton);
    ClickAndWait(kGridView);
    const auto gridTop = Capture("d1-browser-grid");
    // Down to the last photograph a few rows at a time, each screenful drawn before the next.
    for (int notches = 0; notches < kNotchesThroughTheShoot; notches += kNotchesAtATime) {
        desktop.Wheel(800, 500, kNotchesAtATime);
        WaitForStill(10s);
    }
    const auto gridEnd = Capture("d1-browser-end");
    EXPECT_GT(MeanDifference(*gridTop, *gridEnd, 0, 100, 1600, 800), 5) << "the grid did not scroll" << Why();
    KeyAndWait("Escape");
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    atRest("image browser closed");

    Mark("two albums designed automatically");
    MakeAVeniceAlbumDesignedAutomatically("Ceremony", 40);
    if (HasFatalFailure())
        return;
    atRest("first album's planner");
    MakeAVeniceAlbumDesignedAutomatically("Reception", 40);
    if (HasFatalFailure())
        return;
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
    MakeANewCollage("Getting ready");
    const At lastForCollage{kFirstFilmStripPhoto.x + 7 * kFilmStripStep, kFirstFilmStripPhoto.y};
    ChooseFromTheFilmStrip(kFirstFilmStripPhoto, lastForCollage);
    const auto collage = DragOntoTheEmptyCollage();
    Shot("d4-collage");
    EXPECT_FALSE(Near(collage->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "the photographs did not make a collage" << Why();
    atRest("collage");

    Mark("a wall of canvases");
    MakeAGalleryForTheBuiltInLab("Living room");
    // A new gallery already shows the photographs' well: the click may change nothing.
    Click(kImagesWell);
    WaitForStill();
    const At lastHung{kFirstFilmStripPhoto.x + 4 * kFilmStripStep, kFirstFilmStripPhoto.y};
    ChooseFromTheFilmStrip(kFirstFilmStripPhoto, lastHung);
    const auto emptyWall = Capture("d5-empty-wall");
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kWallMiddle.x, kWallMiddle.y);
    const auto hung = desktop.WaitForScreen(
        [&](const Picture& screen) { return ChangedFraction(*emptyWall, screen, 430, 210, 740, 500) > 0.01; },
        20s);
    GuideShot("d5-wall", "wall-gallery");
    EXPECT_GT(ChangedFraction(*emptyWall, *hung, 430, 210, 740, 500), 0.01)
        << "no canvases on the wall" << Why();
    atRest("wall");

    Mark("the gallery's planner of many rooms");
    // Each room of the rooms well dropped on the planner's blank page makes a wall in that room;
    // the blank page moves on to the next place.
    ClickAndWait(kViewToggle, 30s);
    ClickAndWait(kRoomsWell);
    for (int room = 0; room < kRoomsAdded; ++room) {
        const At blankPage = PlannerPage(room + 1);
        const auto before = Capture("d5-planner-" + std::to_string(room + 1));
        desktop.Drag(kFirstRoomInWell.x + room * kFilmStripStep, kFirstRoomInWell.y, blankPage.x,
                     blankPage.y);
        const auto added = desktop.WaitForScreen(
            [&](const Picture& screen) {
                return MeanDifference(*before, screen, blankPage.x - 100, blankPage.y - 60, 200, 120) > 10;
            },
            20s);
        ASSERT_GT(MeanDifference(*before, *added, blankPage.x - 100, blankPage.y - 60, 200, 120), 10)
            << "room " << room + 1 << " made no wall" << Why();
        WaitForStill(10s);
    }
    GuideShot("d5-gallery-planner", "gallery-planner");
    atRest("gallery planner of many rooms");

    Mark("back on the brander, then on the gallery's planner");
    // What the gallery's planner drew goes when it is left, and comes again when it is back.
    ClickAndWait(kBranderModule, 30s);
    Shot("d5-brander-again");
    atRest("brander again");
    ClickAndWait(kGalleryModule, 30s);
    Shot("d5-gallery-planner-again");
    atRest("gallery planner again");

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
    // The project opens where it was left: on the gallery's planner.
    desktop.WaitForScreen(
        [&](const Picture& screen) { return MeanDifference(*dayScreen, screen, 0, 135, 1600, 620) < 2.0; },
        60s);
    const auto reopenedScreen = Capture("d7-reopened");
    EXPECT_LT(MeanDifference(*dayScreen, *reopenedScreen, 0, 135, 1600, 620), 2.0)
        << "the project did not reopen on the gallery's planner" << Why();
    const std::size_t reopened = atRest("reopened on the same screen");
    ASSERT_GT(reopened, 0u) << Why();
    EXPECT_LE(static_cast<double>(afterTheDay), kMostAfterTheDay * static_cast<double>(reopened))
        << "after the day the program holds " << afterTheDay / (1 << 20) << " MiB, the project reopened "
        << reopened / (1 << 20) << " MiB";
}

} // namespace
