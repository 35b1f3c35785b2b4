// The photographer's first whole journey through the real program on an X server of its own,
// driven by real pointer and key events: the agreement on first start, a new project, sixty
// photographs added through "+ ADD PHOTOS", an album made by the wizard and designed
// automatically, then edited in the planner and the designer, saved, reopened after a restart,
// and exported for print. A screenshot of every step is kept in the build folder
// (tests/journey/screens/, with the program's output), and the timings of the import, the
// automatic design and the export are printed.
#include "Desktop.h"
#include "SavedAlbum.h"
#include "Shoot.h"

#include "core/config/AppConfig.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "support/RunProgram.h"
#include "support/SeededCatalogue.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::Colour;
using platform::Picture;

// Where the interface puts things on a screen of 1600 x 1000 pixels (no window manager: the
// main window covers the screen under its menu bar, other windows open at the top left).
struct At {
    int x;
    int y;
};
// Start-up, dashboard and project.
constexpr At kAgree{799, 465};
constexpr At kNewProject{459, 297};
constexpr At kProjectName{800, 474};
constexpr At kNewProjectOk{869, 604};
constexpr At kRecentProject{378, 380};
constexpr At kProjectHomeGround{800, 600};
// The file menu.
constexpr At kFileMenu{20, 8};
constexpr At kFileSave{48, 141};
constexpr At kFileQuit{51, 165};
constexpr At kEditMenu{56, 8};
constexpr At kEditUndo{84, 29};
constexpr At kEditRedo{84, 51};
// The summary bar, the image browser and the system's file chooser.
constexpr At kAddPhotos{1434, 789};
constexpr At kFirstFileInChooser{630, 324};
constexpr At kChooserAccept{1049, 612};
constexpr At kImageBrowserButton{1555, 789};
constexpr At kGridView{1413, 29};
// The album module, its wizard and its automatic design.
constexpr At kAlbumModule{649, 105};
constexpr At kNewAlbum{577, 175};
constexpr At kDesignAndExport{673, 448};
constexpr At kWizardNext{1129, 828};
constexpr At kListRow4{729, 393};
constexpr At kListRow1{727, 273};
constexpr At kListRow2{727, 313};
constexpr At kCustomCover{673, 379};
constexpr At kCoverWidth{729, 408};
constexpr At kCoverHeight{799, 408};
constexpr At kCoverDpi{879, 408};
constexpr At kAlbumName{1039, 776};
constexpr At kAutoDesign{1094, 789};
constexpr At kPagesToDesign{1044, 311};
constexpr At kDesign{1142, 719};
// The planner and the designer.
constexpr At kThirdTile{1313, 300};
constexpr At kLayouts{1310, 156};
constexpr At kOtherLayout{622, 537}; // the second of the second row, never the design it replaces
constexpr At kViewToggle{1538, 157};
// The part of the screen the designer shows a 12 x 10 inch spread in.
constexpr int kSpreadLeft = 100;
constexpr int kSpreadRight = 1500;
// Export.
constexpr At kExportIcon{1559, 46};
constexpr At kExportForPrint{1526, 153};
constexpr At kExportOptionsExport{317, 311};
constexpr At kExportCompleteOk{988, 514};
// The page export's progress window shares the importer's caption.
constexpr const char* kExportWindowTitle = "Image Importer";
constexpr const char* kComparedSpread = "002-003.jpg";

const std::filesystem::path kScreens = ORVIX_JOURNEY_SCREENS;

bool Near(Colour actual, Colour expected, int tolerance = 6) {
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                     static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// The mean difference of two pictures' channels over the rectangle, 0 to 255.
double MeanDifference(const Picture& a, const Picture& b, int left, int top, int width, int height) {
    double sum = 0;
    for (int y = top; y < top + height; y += 2)
        for (int x = left; x < left + width; x += 2) {
            const Colour p = a.Pixel(x, y);
            const Colour q = b.Pixel(x, y);
            for (const int shift : {0, 8, 16})
                sum +=
                    std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        }
    return sum / (3.0 * ((width + 1) / 2) * ((height + 1) / 2));
}

// The first and the last photograph met along a line across the spread: the automatic design
// places them anew in every run. Nothing when the line crosses fewer than two.
std::optional<std::pair<At, At>> OuterFrames(const Picture& screen, int y) {
    std::vector<std::pair<int, int>> runs; // photographs' spans along the line
    int start = -1;
    for (int x = kSpreadLeft; x <= kSpreadRight; ++x) {
        const bool ground = Near(screen.Pixel(x, y), 0xFFFFFF, 24);
        if (!ground && start < 0)
            start = x;
        if ((ground || x == kSpreadRight) && start >= 0) {
            if (x - start >= 60)
                runs.emplace_back(start, x);
            start = -1;
        }
    }
    if (runs.size() < 2)
        return std::nullopt;
    return std::pair{At{(runs.front().first + runs.front().second) / 2, y},
                     At{(runs.back().first + runs.back().second) / 2, y}};
}

// Whether the rectangle of 60 x 14 pixels right of the point holds dark text.
bool HasText(const Picture& screen, At at) {
    for (int y = at.y - 7; y < at.y + 7; ++y)
        for (int x = at.x; x < at.x + 60; ++x)
            if (Near(screen.Pixel(x, y), 0x000000, 80))
                return true;
    return false;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class Journey : public testing::Test {
protected:
    Journey() {
        // The print-lab catalogue the wizard offers, in the database the program opens.
        AppConfig::SetEnvironment(AppConfig::kProduction);
        testsupport::catalogue::Seed();
        SettingsManager::ResetForTesting();
        DatabaseManager::ResetForTesting();
        const auto shootStart = std::chrono::steady_clock::now();
        journey::WriteShoot(ShootFolder());
        std::printf("the shoot written in %.1f s\n", Seconds(shootStart));
        std::filesystem::create_directories(PrintFolder());
        std::filesystem::remove_all(kScreens);
        std::filesystem::create_directories(kScreens);
    }

    std::filesystem::path ShootFolder() const { return home.Documents() / "Wedding shoot"; }
    std::filesystem::path PrintFolder() const { return home.Documents() / "Print"; }
    std::filesystem::path ProjectFile() const { return home.Documents() / "Wedding.osd"; }
    // Beside the screenshots, so that it outlives the temporary home.
    std::filesystem::path ProgramLog() const { return kScreens / "program.log"; }

    void StartProgram() { desktop.Start({ORVIX_PROGRAM}, ProgramLog()); }
    void Shot(const std::string& name) { desktop.Shot(kScreens / (name + ".png")); }
    // The screen now, kept as a screenshot too.
    std::shared_ptr<Picture> Capture(const std::string& name) {
        return desktop.Screen(kScreens / (name + ".png"));
    }
    void Click(At at) { desktop.Click(at.x, at.y); }
    void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
    void Menu(At menu, At item) {
        Click(menu);
        Pause(700ms);
        Click(item);
    }
    // Waits until the pixel shows the colour; the screen last seen.
    std::shared_ptr<Picture> WaitForColour(At at, Colour colour, std::chrono::milliseconds limit = 20s) {
        return desktop.WaitForScreen(
            [&](const Picture& screen) { return Near(screen.Pixel(at.x, at.y), colour); }, limit);
    }
    // Waits until the pixel no longer shows what it showed in `before`.
    std::shared_ptr<Picture> WaitForChange(const Picture& before, At at,
                                           std::chrono::milliseconds limit = 10s) {
        const Colour was = before.Pixel(at.x, at.y);
        return desktop.WaitForScreen(
            [&](const Picture& screen) { return !Near(screen.Pixel(at.x, at.y), was, 2); }, limit);
    }
    std::string Why() const { return "; the program's output is in " + ProgramLog().string(); }

    testsupport::TempHome home;
    testsupport::TestApplication application;
    journey::Desktop desktop;
};

TEST_F(Journey, FromAFreshInstallationToAnAlbumExportedForPrint) {
    // Where the time goes, for whoever reads the test's output.
    const auto testStart = std::chrono::steady_clock::now();
    const auto mark = [&](const char* step) {
        std::printf("%6.1f s: %s\n", Seconds(testStart), step);
        std::fflush(stdout);
    };
    // 1. The agreement on first start, then the dashboard with no recent projects.
    StartProgram();
    ASSERT_TRUE(desktop.WaitForWindow("License Agreement", 30s)) << "no agreement window" << Why();
    Shot("1-agreement");
    Click(kAgree);
    const auto dashboard = WaitForColour(kNewProject, 0xE8612C);
    Shot("1-dashboard");
    ASSERT_TRUE(desktop.ProgramRunning()) << Why();
    EXPECT_FALSE(HasText(*dashboard, kRecentProject)) << "a recent project on a fresh installation";

    mark("new project");
    // 2. A new project, named in the new-project panel; it opens in the project home view.
    Click(kNewProject);
    Pause(1500ms);
    Click(kProjectName);
    desktop.Type("Wedding");
    Shot("2-new-project");
    Click(kNewProjectOk);
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    Shot("2-project-home");
    ASSERT_TRUE(std::filesystem::exists(ProjectFile())) << Why();

    mark("adding photos");
    // 3. The shoot added through "+ ADD PHOTOS": the chooser opens in Documents, the folder is
    // entered by name and every photograph in it chosen.
    Click(kAddPhotos);
    ASSERT_TRUE(desktop.WaitForWindow("Select", 10s)) << "no file chooser" << Why();
    Pause(500ms);
    desktop.Type(ShootFolder().filename().string());
    desktop.Key("Return");
    Pause(1s);
    Click(kFirstFileInChooser); // closes the completion list
    Click(kFirstFileInChooser);
    desktop.Key("ctrl+a");
    Shot("3-choose-photos");
    const auto importStart = std::chrono::steady_clock::now();
    Click(kChooserAccept);
    ASSERT_TRUE(desktop.WaitForWindow("Image Importer", 10s)) << "the import shows no progress" << Why();
    Pause(700ms);
    Shot("3-importing");
    ASSERT_TRUE(desktop.WaitForNoWindow("Image Importer", 120s)) << "the import did not end" << Why();
    const double importSeconds = Seconds(importStart);
    // The chooser's place is painted over once the import has handed the window back.
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    Shot("3-imported");
    Click(kImageBrowserButton);
    Pause(2s);
    Click(kGridView);
    Pause(2s);
    const auto browser = Capture("3-image-browser");
    {
        // The first four rows of the grid: six thumbnails a row, in capture order, each with its
        // stars lit as the photograph's XMP rating says.
        const auto plan = journey::ShootPlan();
        for (int i = 0; i < 24; ++i) {
            const int left = 39 + (i % 6) * 197;
            const int top = 99 + (i / 6) * 197;
            SCOPED_TRACE("thumbnail " + std::to_string(i + 1));
            EXPECT_FALSE(Near(browser->Pixel(left + 90, top + 60), 0xFFFFFF, 10)) << "no picture";
            for (int star = 0; star < 5; ++star) {
                const Colour lit = browser->Pixel(left + 52 + star * 19, top + 158);
                EXPECT_EQ(star < plan[static_cast<std::size_t>(i)].rating, Near(lit, 0xF2A81E, 40))
                    << "star " << star + 1 << " is " << std::hex << lit;
            }
        }
    }
    desktop.Key("Escape");
    Pause(1s);

    mark("album wizard and automatic design");
    // 4. An album for a lab's size with a cover, through the wizard; designed automatically.
    Click(kAlbumModule);
    Pause(1500ms);
    Click(kNewAlbum);
    ASSERT_TRUE(desktop.WaitForWindow("Orvix Vuzedido", 5s));
    Pause(1500ms);
    Click(kDesignAndExport);
    Click(kWizardNext);
    Pause(1s);
    Click(kListRow4); // Gamma Prints
    Click(kWizardNext);
    Pause(1s);
    Click(kListRow1); // All Album Lines
    Click(kWizardNext);
    Pause(1s);
    Click(kListRow2); // Flush 12x10, single first and last pages
    Shot("4-wizard-size");
    Click(kWizardNext);
    Pause(1s);
    Click(kCustomCover);
    Click(kCoverWidth);
    desktop.Type("12");
    Click(kCoverHeight);
    desktop.Type("10");
    Click(kCoverDpi);
    desktop.Type("300");
    Click(kWizardNext);
    Pause(1s);
    Click(kAlbumName);
    desktop.Type("Smith Wedding");
    Shot("4-wizard-review");
    Click(kWizardNext); // Create Album
    Pause(3s);
    Shot("4-new-album");
    Click(kAutoDesign);
    Pause(1500ms);
    Click(kPagesToDesign);
    desktop.Key("End BackSpace BackSpace BackSpace");
    desktop.Type("20");
    const auto planner0 = Capture("4-auto-design");
    const auto designStart = std::chrono::steady_clock::now();
    Click(kDesign);
    WaitForChange(*planner0, kThirdTile, 60s);
    const double designSeconds = Seconds(designStart);
    Pause(3s); // the tiles' pictures
    Shot("4-planner");

    mark("designer edits");
    // One spread in the designer: a frame dragged onto the other page, undone and redone, then
    // another layout from the layout picker.
    desktop.DoubleClick(kThirdTile.x, kThirdTile.y);
    Pause(3s);
    const auto designed = Capture("4-designer");
    std::optional<std::pair<At, At>> frames;
    for (const int y : {470, 330, 610})
        if (!frames)
            frames = OuterFrames(*designed, y);
    ASSERT_TRUE(frames) << "the spread shows fewer than two photographs";
    const auto [from, to] = *frames;
    desktop.Drag(from.x, from.y, to.x, to.y);
    Pause(2s);
    const auto dragged = Capture("4-frame-dragged");
    EXPECT_GT(MeanDifference(*designed, *dragged, to.x - 20, to.y - 20, 40, 40), 10)
        << "the photograph dropped on did not change";
    Menu(kEditMenu, kEditUndo);
    Pause(1500ms);
    const auto undone = Capture("4-undone");
    // Redrawn after an edit, a photograph may fall a fraction of a pixel elsewhere: the patches
    // compare within a few levels where a photograph taken back or brought again differs by tens.
    EXPECT_LT(MeanDifference(*designed, *undone, to.x - 20, to.y - 20, 40, 40), 5.0)
        << "undo did not take the drag back";
    Menu(kEditMenu, kEditRedo);
    Pause(1500ms);
    const auto redone = Capture("4-redone");
    EXPECT_LT(MeanDifference(*dragged, *redone, 200, 180, 1180, 560), 1.0)
        << "redo did not bring the drag back";
    Click(kLayouts);
    Pause(2s);
    Shot("4-layout-picker");
    Click(kOtherLayout);
    Pause(2s);
    const auto relaid = Capture("4-new-layout");
    EXPECT_GT(MeanDifference(*redone, *relaid, 200, 180, 1180, 560), 5.0) << "the layout did not change";
    Click(kViewToggle);
    Pause(3s);
    const auto plannerBefore = Capture("4-planner-edited");

    mark("save, quit and reopen");
    // 5. Saved and quit through the File menu; started again, the dashboard lists the project,
    // which opens with its album as it was.
    Menu(kFileMenu, kFileSave);
    Pause(2s);
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();
    StartProgram();
    ASSERT_TRUE(desktop.WaitForWindow("Welcome", 30s)) << "no dashboard after the restart" << Why();
    const auto restarted = WaitForColour(kNewProject, 0xE8612C);
    Shot("5-dashboard");
    EXPECT_TRUE(HasText(*restarted, kRecentProject)) << "the project is not among the recent projects";
    Click(kRecentProject);
    // The project opens where it was left: in the album planner. Opening reads every page of
    // the file first, which takes its time on a slow machine.
    const auto sameAsBefore = [&](const Picture& screen) {
        return MeanDifference(*plannerBefore, screen, 0, 135, 1600, 620) < 1.0;
    };
    desktop.WaitForScreen(sameAsBefore, 60s);
    const auto plannerAfter = Capture("5-reopened");
    EXPECT_LT(MeanDifference(*plannerBefore, *plannerAfter, 0, 135, 1600, 620), 1.0)
        << "the reopened album looks different";

    mark("export");
    // 6. The album exported for print: a folder, the options, then one file a page.
    Click(kExportIcon);
    Pause(1500ms);
    Shot("6-export-panel");
    Click(kExportForPrint);
    ASSERT_TRUE(desktop.WaitForWindow("Select Export Folder", 10s)) << "no folder chooser" << Why();
    Pause(500ms);
    desktop.Type(PrintFolder().string());
    // The first click may only close the completion list.
    for (int click = 0; click < 3 && desktop.WindowShown("Select Export Folder"); ++click) {
        Click(kChooserAccept);
        desktop.WaitForNoWindow("Select Export Folder", 1s);
    }
    ASSERT_TRUE(desktop.WaitForWindow("Export Options", 10s)) << "no export options" << Why();
    Pause(500ms);
    Shot("6-export-options");
    const auto exportStart = std::chrono::steady_clock::now();
    Click(kExportOptionsExport);
    ASSERT_TRUE(desktop.WaitForWindow(kExportWindowTitle, 10s)) << "the export shows no progress" << Why();
    Pause(1s);
    Shot("6-exporting");
    ASSERT_TRUE(desktop.WaitForNoWindow(kExportWindowTitle, 120s)) << "the export did not end" << Why();
    const double exportSeconds = Seconds(exportStart);
    Pause(1s);
    Shot("6-export-complete");
    Click(kExportCompleteOk);
    Pause(1s);
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    mark("checks of the exported files");
    // One file a page, named as the album numbers its pages, at 300 dots per inch with the sRGB
    // profile embedded; a spread as the software context renders the saved page, within what
    // JPEG compression changes.
    const auto pages = journey::ReadSavedAlbum(ProjectFile(), kComparedSpread);
    ASSERT_EQ(pages.size(), 12u) << "a cover, two single pages and nine spreads";
    EXPECT_EQ(pages[0].fileName, "Cover.jpg");
    EXPECT_EQ(pages[1].fileName, "001.jpg");
    EXPECT_EQ(pages[2].fileName, "002-003.jpg");
    EXPECT_EQ(pages[11].fileName, "020.jpg");
    std::size_t exported = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PrintFolder()))
        exported += entry.path().extension() == ".jpg";
    EXPECT_EQ(exported, pages.size());
    for (const auto& page : pages) {
        SCOPED_TRACE(page.fileName);
        const auto file = PrintFolder() / page.fileName;
        ASSERT_TRUE(std::filesystem::exists(file));
        const auto read =
            testsupport::RunProgram({"identify", "-format", "%x %y %U|%[profile:icc]", file.string()});
        ASSERT_TRUE(read) << "identify cannot read the file";
        EXPECT_EQ(*read, "300 300 PixelsPerInch|sRGB IEC61966-2.1");
    }
    mark("comparison with the reference rendering");
    const auto spread = testsupport::ReadJpeg(testsupport::ReadFile(PrintFolder() / kComparedSpread));
    ASSERT_TRUE(spread);
    const auto reference =
        std::find_if(pages.begin(), pages.end(), [](const auto& page) { return page.rendering; });
    ASSERT_NE(reference, pages.end());
    // Kept beside the screenshots, to be looked at when the comparison fails.
    reference->rendering->Save(platform::FolderItem(kScreens / "6-reference-002-003.jpg"),
                               platform::Picture::FileFormat::JPEG, 95);
    ASSERT_EQ(spread->width, reference->rendering->Width());
    ASSERT_EQ(spread->height, reference->rendering->Height());
    EXPECT_EQ(spread->width, 7200) << "24 x 10 inches at 300 dots per inch";
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (int y = 0; y < spread->height; y += 3)
        for (int x = 0; x < spread->width; x += 3) {
            const Colour p = spread->Pixel(x, y);
            const Colour q = reference->rendering->Pixel(x, y);
            for (const int shift : {0, 8, 16}) {
                const int d =
                    std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += d;
                squares += d * d;
                ++count;
            }
        }
    // Besides the compression, the two renderers differ where they round a frame's edge to a
    // different pixel and in how they resample a photograph to its frame: a few levels on
    // average, where a misplaced photograph or crop differs by tens.
    const double psnr = 10 * std::log10(255.0 * 255.0 / std::max(squares / count, 1e-9));
    std::printf("step 6, %s against the reference rendering: mean difference %.2f, PSNR %.1f dB\n",
                kComparedSpread, sum / count, psnr);
    EXPECT_LT(sum / count, 4.0);
    EXPECT_GT(psnr, 25.0);

    std::printf("step 3, import of %d photographs: %.1f s\n", journey::kShootSize, importSeconds);
    std::printf("step 4, automatic design of 20 pages: %.1f s\n", designSeconds);
    std::printf("step 6, export of %zu pages: %.1f s\n", pages.size(), exportSeconds);
}

} // namespace
