// A photographer who keeps to the keyboard works the modules through the real window: once the
// two cards are added, a brander is made from its tile in the module bar, filled from the film
// strip, and its batch queued at two sizes and exported into a typed folder; a blog collage is
// made, filled and exported the same way; and the slideshow's options are set. Every step after
// the cards is a key: Tab to the control, its ring seen around it, then the key that works it.
#include "JourneyFixture.h"
#include "Shoot.h"

#include "app/App.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Picture;

// The slideshow options open in the middle of the screen: their display-time slider, the
// background colour's box and Save, left of Play.
constexpr At kDisplayTimeSlider{820, 592};
constexpr At kBackgroundColourBox{682, 547};
constexpr At kSaveSlideshowOptions{860, 640};

TEST_F(Journey, ABrandedBatchACollageAndTheSlideshowsOptionsByKeysAlone) {
    const auto tabTo = [&](At target, const std::string& shot, int presses = 30) {
        return TabTo(target, shot, presses);
    };
    // The folder chooser the focused Export opens on Return: the folder's whole path typed into
    // its name and Return; whether the chooser took it.
    const auto exportIntoTypedFolder = [&](const std::filesystem::path& folder, const std::string& shot) {
        const auto before = desktop.Screen();
        desktop.Key("Return");
        if (!desktop.WaitForWindow("Select Export Folder", 10s))
            return false;
        WaitForAnswer(*before, 10s);
        TypeAndWait(folder.string());
        Shot(shot);
        desktop.Key("Return");
        return desktop.WaitForNoWindow("Select Export Folder", 10s);
    };
    // The export's end: its message, answered by Return.
    const auto closeTheExportsMessage = [&](const std::string& shot) {
        WaitForMessage(120s);
        Shot(shot);
        EXPECT_TRUE(MessageBoxShown()) << "no message at the export's end" << Why();
        KeyAndWait("Return");
    };
    // A module's tile reached by Tab and pressed by Return, New in its list (where the focus
    // lands) by Return, and the name typed into the prompt; whether Tab reached the tile.
    const auto makeByKeys = [&](At tile, const std::string& name, const std::string& shot) {
        if (!tabTo(tile, shot + "-tile"))
            return false;
        KeyAndWait("Return");
        Shot(shot + "-list");
        KeyAndWait("Return");
        Shot(shot + "-prompt");
        TypeAndWait(name);
        KeyAndWait("Return", 30s);
        Shot(shot + "-made");
        return true;
    };
    // The film strip reached by Tab, all its photographs chosen and put on the design by Return;
    // the screen once they are drawn.
    const auto placeEveryPhotograph = [&](const std::string& shot) {
        EXPECT_TRUE(tabTo(kFirstFilmStripPhoto, shot + "-strip"))
            << "Tab never reached the film strip" << Why();
        KeyAndWait("ctrl+a", 5s);
        KeyAndWait("Return", 30s);
        WaitForStill(30s);
        return Capture(shot);
    };
    // The focused field's text replaced by the typing.
    const auto retype = [&](const std::string& text) {
        desktop.Key("ctrl+a");
        TypeAndWait(text);
    };

    // Two cameras' cards whose file names clash, portraits among them stored sideways. The new
    // project and the cards come from the fixture's helpers, which work the agreement, the
    // new-project panel and the file chooser with the pointer; from here on only keys.
    const auto shoot = home.Documents() / "Two cameras";
    constexpr int kPerBody = 4;
    journey::WriteCameraBodies(shoot, kPerBody);
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos("Two cameras/bodyA", "1-bodyA");
    if (HasFatalFailure())
        return;
    CloseImportSummary("1-bodyA-summary");
    AddPhotos("Two cameras/bodyB", "1-bodyB");
    if (HasFatalFailure())
        return;
    CloseImportSummary("1-bodyB-summary");

    Mark("a brander made and filled by keys");
    ASSERT_TRUE(makeByKeys(kBranderModule, "Smith Wedding", "2-brander"))
        << "Tab never reached the brander's tile" << Why();
    const auto empty = desktop.Screen();
    const auto filled = placeEveryPhotograph("2-brander-filled");
    constexpr int kTilesTop = 185;
    ASSERT_GT(MeanDifference(*empty, *filled, 308, kTilesTop, 208, 208), 10)
        << "Return in the film strip put no photograph on the planner" << Why();

    Mark("the batch queued at two sizes and exported by keys");
    const auto branded = home.Documents() / "Branded";
    std::filesystem::create_directories(branded);
    ASSERT_TRUE(tabTo(kExportIcon, "3-export-icon")) << "Tab never reached the export icon" << Why();
    // The panel a key opened takes the focus to its first field.
    ASSERT_TRUE(KeyFocuses("Return", kBatchMaxSize, "3-max-size"))
        << "the batch export opened without the focus on Max Size" << Why();
    retype("2048");
    ASSERT_TRUE(tabTo(kBatchQuality, "3-quality", 1))
        << "Tab from Max Size went elsewhere than Quality" << Why();
    retype("90");
    ASSERT_TRUE(tabTo(kAddToBatchQueue, "3-add-to-queue", 3))
        << "Tab never reached Add to Batch Queue" << Why();
    KeyAndWait("Return");
    ASSERT_TRUE(tabTo(kBatchMaxSize, "3-max-size-again")) << Why();
    retype("1024");
    ASSERT_TRUE(tabTo(kBatchQuality, "3-quality-again", 1)) << Why();
    retype("85");
    ASSERT_TRUE(tabTo(kAddToBatchQueue, "3-add-to-queue-again", 3)) << Why();
    KeyAndWait("Return");
    Shot("3-queued");
    ASSERT_TRUE(tabTo(kBatchExport, "3-export")) << "Tab never reached Export" << Why();
    ASSERT_TRUE(exportIntoTypedFolder(branded, "3-export-folder")) << "no folder chosen by keys" << Why();
    closeTheExportsMessage("3-exported");

    Mark("a collage made, filled and exported by keys");
    ASSERT_TRUE(makeByKeys(kCollageModule, "Beach", "4-collage"))
        << "Tab never reached the collage's tile" << Why();
    const auto collage = placeEveryPhotograph("4-collage-filled");
    ASSERT_FALSE(Near(collage->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "Return in the film strip put no photograph in the collage" << Why();
    ASSERT_TRUE(tabTo(kExportIcon, "5-export-icon")) << Why();
    ASSERT_TRUE(KeyFocuses("Return", kCollageWidth, "5-width"))
        << "the collage's export opened without the focus on its width" << Why();
    retype("1000");
    ASSERT_TRUE(tabTo(kCollageQuality, "5-quality", 1)) << Why();
    retype("85");
    ASSERT_TRUE(tabTo(kCollageExport, "5-export")) << "Tab never reached the collage's Export" << Why();
    ASSERT_TRUE(exportIntoTypedFolder(WebFolder(), "5-export-folder")) << "no folder chosen by keys" << Why();
    closeTheExportsMessage("5-exported");

    Mark("the slideshow's options set by keys");
    ASSERT_TRUE(tabTo(kImageBrowserButton, "6-browser-button")) << Why();
    KeyAndWait("Return", 30s);
    ASSERT_TRUE(tabTo(kSlideshowButton, "6-slideshow-button")) << Why();
    KeyAndWait("Return");
    Shot("6-options");
    // The options open with the focus on the track list: Down opens it, Down moves to the next
    // track and Return picks it.
    KeyAndWait("Down");
    KeyAndWait("Down");
    KeyAndWait("Return");
    Shot("6-track-chosen");
    ASSERT_TRUE(tabTo(kBackgroundColourBox, "6-background-colour"))
        << "Tab never reached the background colour" << Why();
    ASSERT_TRUE(tabTo(kDisplayTimeSlider, "6-display-time"))
        << "Tab never reached the display-time slider" << Why();
    // From two seconds, the default, to four.
    KeyAndWait("Right");
    KeyAndWait("Right");
    Shot("6-four-seconds");
    ASSERT_TRUE(tabTo(kSaveSlideshowOptions, "6-save")) << "Tab never reached Save" << Why();
    KeyAndWait("Return");
    Shot("6-saved");
    KeyAndWait("Escape");
    desktop.Key("ctrl+q");
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    // The brander's files: every photograph once at each size, its long side the size's.
    for (const auto& [folder, longSide] :
         {std::pair{"jpg-90-2048px", 2048}, std::pair{"jpg-85-1024px", 1024}}) {
        SCOPED_TRACE(folder);
        int files = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(branded / folder, ignored)) {
            ++files;
            const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(entry.path()));
            ASSERT_TRUE(jpeg) << entry.path();
            EXPECT_EQ(std::max(jpeg->width, jpeg->height), longSide) << entry.path();
        }
        EXPECT_EQ(files, 2 * kPerBody);
    }
    // The collage's one file at the typed width.
    const auto exported = WebFolder() / "Beach.jpg";
    ASSERT_TRUE(std::filesystem::exists(exported)) << "no collage file" << Why();
    const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(exported));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 1000);

    // The options as the program saved them, read from its database.
    App app{testsupport::Connections()};
    app.Register();
    DatabaseManager::Instance();
    SlideshowOptionsData saved(SettingsManager::Instance());
    EXPECT_EQ(saved.DisplayTime, 4) << "the slider's arrows did not hold";
    EXPECT_TRUE(saved.AudioTrack) << "the track picked by keys was not kept";
    SettingsManager::ResetForTesting();
    DatabaseManager::ResetForTesting();
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

} // namespace
