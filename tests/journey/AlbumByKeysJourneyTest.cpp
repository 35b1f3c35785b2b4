// An album made, designed and exported by a photographer who keeps to the keyboard once the
// photographs are in: the wizard opened from the module bar by Tab, a custom size in millimetres
// chosen in its Units drop-down, the album named on the review, the automatic design and the
// print export reached by Tab, the export's folder typed into its chooser. The album keeps its
// size in millimetres; the print files are one a spread at that size and its resolution, none of
// their pages blank, the first showing its spread as the project saved it.
#include "JourneyFixture.h"
#include "SavedAlbum.h"

#include "support/DeliveredFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Picture;

// A spread of 300 x 150 millimetres at 254 dots per inch: ten pixels a millimetre.
constexpr int kSpreadWidthMm = 300;
constexpr int kSpreadHeightMm = 150;
constexpr int kDpi = 254;
constexpr int kPrintFileWidth = 3000;
constexpr int kPrintFileHeight = 1500;
constexpr int kPages = 6;

// The number of pixels of the focus ring's blue in the box of half-sides `reach` round `at`.
int RingPixels(const Picture& screen, At at, At reach) {
    int ring = 0;
    for (int y = at.y - reach.y; y <= at.y + reach.y; ++y)
        for (int x = at.x - reach.x; x <= at.x + reach.x; ++x)
            ring += Near(screen.Pixel(x, y), kFocusMark, 30) ? 1 : 0;
    return ring;
}

TEST_F(Journey, AnAlbumInMillimetresMadeDesignedAndExportedByKeys) {
    // "AUTO DESIGN" and the export icon, each with the box its ring is drawn in.
    constexpr At kAutoDesignRing{85, 28};
    constexpr At kExportIconRing{30, 25};
    Mark("new project and the first card");
    // The photographs come in as every journey adds them, through "+ ADD PHOTOS" and a press on
    // the chooser's list; from there on nothing is clicked.
    StartWithTheFirstCardImported();
    if (HasFatalFailure())
        return;
    const auto project = WaitForStill(30s);

    // Keys whose answer changes a few pixels (a ring, a digit, a highlight): pressed, then the
    // screen waited for to hold still.
    const auto press = [&](const std::string& keys) {
        desktop.Key(keys);
        WaitForStill(5s);
    };
    const auto type = [&](const std::string& text) {
        desktop.Type(text);
        WaitForStill(5s);
    };
    // Tab pressed until the ring shows round the control, as a photographer watches it go round
    // the window; whether it got there within a round or two of the window's stops.
    const auto tabTo = [&](At control, At reach) {
        const int unfocused = RingPixels(*desktop.Screen(), control, reach);
        const auto ringed = [&](const Picture& screen) {
            return RingPixels(screen, control, reach) > unfocused + 2 * (reach.x + reach.y);
        };
        for (int presses = 0; presses < 40; ++presses) {
            desktop.Key("Tab");
            if (const auto seen = desktop.WaitForScreen(ringed, 2s); seen && ringed(*seen))
                return true;
        }
        return false;
    };

    Mark("the album wizard from the module bar");
    // The first stop of the project's window is the album module; Space opens its list with
    // the focus on New Album, and Space again opens the wizard.
    press("Tab");
    KeyAndWait("space");
    Shot("k1-album-list");
    const auto wizard = KeyAndWait("space");
    Shot("k1-wizard-type");
    ASSERT_LT(Brightness(*wizard, 0, 70, 1600, 60), Brightness(*project, 0, 70, 1600, 60) - 10)
        << "no new-album wizard" << Why();

    Mark("a custom size in millimetres");
    // The type step opens on the built-in labs; the custom size is the next choice.
    press("Down");
    KeyAndWait("Return");
    Shot("k2-wizard-size");
    // The spreads' row: width, height, resolution, then the Units drop-down, opened by Down on
    // Inches, its highlight moved to Millimeters and picked by Return, which leaves the wizard on
    // this step; then back to the width.
    press("Tab Tab Tab Tab");
    press("Down");
    Shot("k2-units-open");
    press("Down");
    press("Return");
    Shot("k2-units-picked");
    press("shift+Tab shift+Tab shift+Tab");
    type(std::to_string(kSpreadWidthMm));
    press("Tab");
    type(std::to_string(kSpreadHeightMm));
    press("Tab");
    type(std::to_string(kDpi));
    Shot("k2-size-typed");
    KeyAndWait("Return");
    Shot("k3-wizard-cover");
    KeyAndWait("Return"); // no cover
    type("Smith Wedding");
    Shot("k4-wizard-review");
    const auto created = KeyAndWait("Return", 30s); // Create Album
    Shot("k4-album-created");
    ASSERT_GE(Brightness(*created, 0, 70, 1600, 60), Brightness(*wizard, 0, 70, 1600, 60) + 10)
        << "the wizard did not create the album" << Why();

    Mark("automatic design by Tab");
    ASSERT_TRUE(tabTo(kAutoDesign, kAutoDesignRing)) << "Tab never reached AUTO DESIGN" << Why();
    KeyAndWait("space");
    Shot("k5-auto-design-panel");
    // The panel opens with the focus in its count of pages to design.
    press("End BackSpace BackSpace BackSpace");
    type(std::to_string(kPages));
    const auto asked = desktop.Screen();
    Shot("k5-auto-design");
    desktop.Key("Return");
    WaitForAnswer(*asked, 60s);
    Shot("k5-planner");

    Mark("print export by Tab");
    ASSERT_TRUE(tabTo(kExportIcon, kExportIconRing)) << "Tab never reached the export icon" << Why();
    KeyAndWait("space");
    Shot("k6-export-panel");
    // The panel opens with the focus on its first kind of export, Print.
    desktop.Key("space");
    ASSERT_TRUE(desktop.WaitForWindow("Select Export Folder", 10s)) << "no export folder chooser" << Why();
    WaitForStill(10s);
    type(PrintFolder().string());
    desktop.Key("Return");
    ASSERT_TRUE(desktop.WaitForNoWindow("Select Export Folder", 10s))
        << "the chooser did not take the typed folder" << Why();
    ASSERT_TRUE(desktop.WaitForWindow("Export Options", 10s)) << "no export options" << Why();
    WaitForStill(10s);
    Shot("k6-export-options");
    desktop.Key("Return"); // Export
    ASSERT_TRUE(desktop.WaitForNoWindow("Export Options", 20s)) << "Return did not export" << Why();
    // The cameras' photographs of 3000 x 2000 pixels fill any frame of a page of 1500 pixels
    // sharp: no question comes before the files are written, and the one message is the end's.
    WaitForMessage(120s);
    Shot("k6-export-complete");
    ASSERT_TRUE(MessageBoxShown()) << "no message at the export's end" << Why();
    KeyAndWait("Return");
    // The export saved the project before it wrote. The menus' keys (Ctrl+Q) wait for a window
    // manager to give the main window back the keyboard once the message has closed, and this
    // server runs none: the program is ended as a session ends it.
    desktop.StopProgram();

    Mark("checks of the album and its files");
    SavedPrintSize size;
    const auto pages = ReadSavedAlbum(ProjectFile(), "001-002.jpg", nullptr, "Smith Wedding", &size);
    EXPECT_EQ(size.units, "Millimeters");
    EXPECT_DOUBLE_EQ(size.width, kSpreadWidthMm);
    EXPECT_DOUBLE_EQ(size.height, kSpreadHeightMm);
    EXPECT_EQ(size.dpi, kDpi);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages / 2)) << "the pages designed, in spreads";
    std::vector<std::string> names;
    for (const auto& page : pages) {
        EXPECT_FALSE(page.photos.empty()) << page.fileName << " was left without photographs";
        names.push_back(page.fileName);
    }
    std::vector<std::string> exported;
    for (const auto& entry : std::filesystem::directory_iterator(PrintFolder()))
        exported.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, names) << "one file a spread";
    ASSERT_TRUE(pages.front().rendering);
    EXPECT_TRUE(testsupport::DeliveredFileShows(
        PrintFolder() / "001-002.jpg",
        {.shows = pages.front().rendering, .size = {kPrintFileWidth, kPrintFileHeight}, .dpi = kDpi}));
    for (const auto& name : exported) {
        SCOPED_TRACE(name);
        const auto read = testsupport::ReadDeliveredFile(PrintFolder() / name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, kPrintFileWidth);
        EXPECT_EQ(read->height, kPrintFileHeight);
        // Each page of the spread shows photographs: a tenth of it at least is far from white.
        for (const int half : {0, 1}) {
            int shown = 0;
            int looked = 0;
            for (int y = 0; y < read->height; y += 8)
                for (int x = half * read->width / 2; x < (half + 1) * read->width / 2; x += 8) {
                    shown += Near(read->picture->Pixel(x, y), 0xFFFFFF, 40) ? 0 : 1;
                    ++looked;
                }
            EXPECT_GT(shown * 10, looked) << (half == 0 ? "the left" : "the right") << " page is blank";
        }
    }
}

} // namespace
