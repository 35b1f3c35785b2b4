#pragma once
// What the photographer's journeys share: where the interface puts things on the Xvfb screen of
// 1600 x 1000 pixels, comparisons of screenshots, and the fixture that starts the real program on a
// fresh temporary home and drives it (a new project, photographs added, folders chosen).
#include "Desktop.h"
#include "SavedAlbum.h"
#include "Shoot.h"

#include "app/App.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/ColorProfiles.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace journey {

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
// A point of New Project's orange ground, left of its caption, and that orange.
constexpr At kNewProjectGround{400, 297};
constexpr platform::Colour kNewProjectOrange = 0xE25F21;
constexpr At kProjectName{800, 474};
constexpr At kNewProjectOk{869, 604};
// The new-project panel over the dashboard.
constexpr platform::Rect kNewProjectPanel{549, 371, 503, 260};
constexpr At kRecentProject{378, 380};
constexpr At kProjectHomeGround{800, 600};
// The file menu.
// The start dashboard's Open Project button.
constexpr At kOpenProjectButton{649, 297};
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
// A point of the chooser's first row right of its name, and the colour of a chosen row there.
constexpr At kFirstFileChosen{700, 324};
constexpr Colour kChosenRow = 0x308DC8;
constexpr At kImageBrowserButton{1555, 789};
constexpr At kGridView{1413, 29};
// The album module, its wizard and its automatic design.
constexpr At kAlbumModule{649, 105};
constexpr At kNewAlbum{577, 175};
constexpr At kDesignAndExport{673, 448};
// The type step's radio button of Design & Export, and the focus mark's blue around a control.
constexpr At kDesignAndExportRadio{673, 475};
constexpr platform::Colour kFocusMark = 0x308DC8;
constexpr At kWizardNext{1129, 828};
// Where the program's wizards (the new album's, the image finder, the gallery's, its export and
// order, the Photoshop export) lie over the main window, and the smaller album order.
constexpr platform::Rect kWizardArea{390, 163, 820, 690};
constexpr platform::Rect kOrderAlbumWizard{402, 272, 795, 475};
// The rows of the wizard's lists, 40 pixels apart. The built-in labs, by name: H&H, Queensberry,
// The Boudoir Album, Venice, WHCC.
constexpr At ListRow(int row) {
    return At{729, 273 + 40 * (row - 1)};
}
constexpr At kCoverTemplate{673, 514};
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
// The export options open in the middle of the main window, which fills the screen: their corner
// at (1600 - 378) / 2, (1000 - 334) / 2.
constexpr At kExportOptions{611, 333};
constexpr At kExportOptionsExport{kExportOptions.x + 317, kExportOptions.y + 311};
constexpr At kAdobeRgbOption{kExportOptions.x + 36, kExportOptions.y + 179};
constexpr At kExportCompleteOk{988, 514};
// The blog collage module: its button in the module bar and the new collage in its list, the
// photographs of the film strip and a point of the empty collage's grey square, the row of
// the canvas menu (its Layouts button the last, at the canvas's right edge), the second
// alternative of the layout chooser's middle row, and the export panel's fields and button.
constexpr At kCollageModule{849, 105};
constexpr At kNewCollage{782, 175};
// The plus sign of New Collage once the collage module's menu is open, and the ground of the
// program's name prompt.
constexpr At kNewCollageSign{691, 175};
constexpr platform::Colour kNewCollageSignBlue = 0x63A7C1;
constexpr At kNamePrompt{620, 520};
constexpr platform::Colour kNamePromptGround = 0xECECEC;
constexpr At kFirstFilmStripPhoto{90, 896};
// The film strip: its photographs 160 pixels apart from the first.
constexpr int kFilmStripStep = 160;
constexpr At kEmptyCollage{700, 345};
// Where the collage is shown, whatever its width, short of the export panel and the film strip.
constexpr platform::Rect kCollageOnScreen{300, 170, 860, 590};
constexpr int kCanvasMenuRow = 165;
constexpr At kSecondAlternative{625, 538};
// The collage's styles button at the right of its top bar, and where its styles browser, scrolled
// as the brander's (kNotchesToColourBarStyle), shows "Color Bar".
constexpr At kCollageStylesButton{1572, 104};
constexpr At kCollageColourBarStyle{1430, 318};
constexpr At kCollageWidth{1559, 157};
constexpr At kCollageQuality{1559, 187};
constexpr At kCollageExport{1559, 414};
// A point of the collage's export panel below its buttons, in the panel's grey.
constexpr At kCollageExportPanel{1480, 600};
constexpr Colour kExportPanelGrey = 0x333333;
constexpr platform::Colour kEmptyCollageGrey = 0xB0B0B0;
// The gallery module's button in the module bar and the new gallery in its list; the gallery
// wizard's Design & Export choice (its radio button, dark when chosen), its one lab (the first row) and its
// name.
constexpr At kGalleryModule{749, 105};
constexpr At kNewGallery{680, 175};
constexpr At kGalleryDesignAndExport{673, 424};
constexpr Colour kChosenRadio = 0x535353;
constexpr At kGalleryName{1039, 776};
constexpr At kReviewedLab{690, 366};
// The summary bar's "+ ADD ROOM", its switches between the rooms well and the photographs, and
// the first room of the well (the project's own come first).
constexpr At kAddRoom{1284, 789};
constexpr At kRoomsWell{825, 789};
constexpr At kImagesWell{774, 789};
constexpr At kFirstRoomInWell{164, 910};
// A point of the wall, in the middle of the room shown between the top bar and the film strip.
constexpr At kWallMiddle{806, 420};
// The image brander: its button in the module bar and the new brander in its list, the place
// on the planner the film strip's photographs are dropped on, its button to the designer, the
// styles browser (scrolled two pixels a notch of the wheel, its styles 210 pixels apart; its
// fourth, "Color Bar", once scrolled to the top, shows its landscape example here), the designer's
// Apply Changes and its "...to all images", the designer's logo button, the logo picker's first
// box (which imports a logo from a file), where the colour bar shows its logo on the first
// photograph, and the batch export panel's fields and buttons.
constexpr At kBranderModule{949, 105};
constexpr At kBranderLogoButton{1022, 205};
constexpr At kAddLogoBox{110, 220};
constexpr At kBarLogo{497, 628};
constexpr At kNewBrander{916, 175};
constexpr At kBranderPlanner{700, 420};
constexpr At kApplyOrDesignStyles{1491, 159};
constexpr At kStylesBrowser{1430, 500};
constexpr int kNotchesToColourBarStyle = 3 * 210 / 2;
constexpr At kTopStyleExample{1485, 318};
constexpr At kBatchMaxSize{1544, 158};
constexpr At kBatchQuality{1544, 188};
constexpr At kAddToBatchQueue{1509, 212};
constexpr At kBatchExport{1544, 665};
// A point of the message the program shows when an export has ended, in the middle of the screen.
constexpr At kExportCompleteMessage{740, 480};
constexpr Colour kMessageGround = 0xEFEFEF;
// A point of a question the program asks in the middle of the screen.
constexpr At kQuestionMessage{800, 500};
// The image browser's slideshow button and the slideshow options: the audio track drop-down,
// the third built-in track in its list ("Golden Hour") and Play.
constexpr At kSlideshowButton{35, 29};
constexpr At kAudioTrackDropDown{845, 406};
constexpr At kThirdTrack{737, 530};
constexpr At kPlaySlideshow{999, 640};
// The slideshow options over the image browser, and the same with their open track list below.
constexpr platform::Rect kSlideshowOptions{512, 308, 576, 382};
constexpr platform::Rect kSlideshowOptionsAndTracks{512, 308, 576, 540};
constexpr const char* kChosenTrack = "Golden Hour";
// The image finder from the Images menu: its actions, the name list, the folder pages' Browse
// buttons, the review's count and the line under it, and the results' message.
constexpr At kImagesMenu{104, 8};
constexpr At kImagesFindImages{143, 254};
constexpr At kFinderTitle{640, 224};
constexpr At kCopyToFolderAction{673, 529};
constexpr At kSearchProjectFilesAction{673, 613};
constexpr At kFinderNameList{924, 550};
constexpr At kBrowseSource{1119, 369};
constexpr At kBrowseDestination{1119, 488};
constexpr At kFinderCount{662, 739};
constexpr At kFinderNotFound{662, 759};
// With every name found, the line under the count names those that found more than one file.
constexpr At kFinderFoundSeveral{662, 759};
constexpr At kFinderResult{700, 384};
// The export's progress window, not the "Export Options" window before it.
constexpr const char* kExportWindowTitle = "^Export$";
constexpr const char* kComparedSpread = "002-003.jpg";

inline const std::filesystem::path kScreens = ORVIX_JOURNEY_SCREENS;

inline bool Near(Colour actual, Colour expected, int tolerance = 6) {
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                     static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Whether most of a small square around the point shows the program's message ground: a message
// box is drawn there, whichever of its lines of text crosses the point itself (a box is as wide as
// its longest line, so where its text lies depends on what it says).
inline bool MostlyMessageGround(const Picture& screen, At at) {
    int ground = 0;
    int all = 0;
    for (int y = at.y - 15; y <= at.y + 15; y += 3)
        for (int x = at.x - 15; x <= at.x + 15; x += 3) {
            ++all;
            ground += Near(screen.Pixel(x, y), 0xEFEFEF);
        }
    return ground * 2 >= all;
}

// The mean difference of two pictures' channels over the rectangle, 0 to 255.
inline double MeanDifference(const Picture& a, const Picture& b, int left, int top, int width, int height) {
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

// The mean of the rectangle's channels, 0 (black) to 255 (white).
inline double Brightness(const Picture& screen, int left, int top, int width, int height) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < top + height; y += 2)
        for (int x = left; x < left + width; x += 2) {
            const Colour p = screen.Pixel(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            count += 3;
        }
    return count > 0 ? sum / count : 0;
}

// The share of the rectangle's pixels that differ in the two pictures by more than a faint
// change (compression, a repaint): 0 to 1.
inline double ChangedFraction(const Picture& a, const Picture& b, int left, int top, int width, int height) {
    int changed = 0;
    int count = 0;
    for (int y = top; y < top + height; y += 2)
        for (int x = left; x < left + width; x += 2) {
            changed += !Near(a.Pixel(x, y), b.Pixel(x, y), 40);
            ++count;
        }
    return count > 0 ? static_cast<double>(changed) / count : 0;
}

// The first and the last photograph met along a line across the spread: the automatic design
// places them anew in every run. Nothing when the line crosses fewer than two.
inline std::optional<std::pair<At, At>> OuterFrames(const Picture& screen, int y) {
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
// Where the photographs of a page are shown within `area` of the screen: the bounds of its
// coloured pixels (the shoot's photographs are coloured; the ground, the gaps and the controls
// around a canvas are white, grey or black).
inline platform::Rect ColouredBounds(const Picture& screen, platform::Rect area) {
    int left = area.Left + area.Width, top = area.Top + area.Height, right = area.Left, bottom = area.Top;
    for (int y = area.Top; y < area.Top + area.Height; ++y)
        for (int x = area.Left; x < area.Left + area.Width; ++x) {
            const Colour c = screen.Pixel(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (std::max({r, g, b}) - std::min({r, g, b}) < 40)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

inline bool HasText(const Picture& screen, At at) {
    for (int y = at.y - 7; y < at.y + 7; ++y)
        for (int x = at.x; x < at.x + 60; ++x)
            if (Near(screen.Pixel(x, y), 0x000000, 80))
                return true;
    return false;
}

// Where in a journey a wait was asked for, so a wait that ran out names its step.
struct Caller {
    const char* file;
    unsigned line;
    static Caller Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Whether a step shared by the journeys keeps its screens as the guide's pictures too: only the one
// journey whose pictures the guide shows asks it.
enum class ForTheGuide : bool { No, Yes };

class Journey : public testing::Test {
protected:
    Journey() {
        // The project file is read back in this process, from the production folders.
        AppConfig::SetEnvironment(AppConfig::kProduction);
        std::filesystem::create_directories(PrintFolder());
        std::filesystem::create_directories(WebFolder());
        std::filesystem::remove_all(screens);
        std::filesystem::create_directories(screens);
    }
    // The program's own log outlives the temporary home beside the screenshots, written out whole
    // by the program's end. An error the program logged that the journey does not expect fails it:
    // an error on an ordinary path is found by the journey that meets it, not by reading a log.
    void TearDown() override {
        desktop.StopProgram();
        const auto log = home.AppData() / AppLog::kLogFileName;
        std::error_code ignored;
        std::filesystem::copy_file(log, screens / "application-log.txt",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        if (!std::filesystem::exists(log))
            return;
        const auto unexpected = UnexpectedErrors(testsupport::ReadFile(log));
        std::string listed;
        for (const auto& line : unexpected)
            listed += "\n  " + line;
        EXPECT_TRUE(unexpected.empty()) << "the program logged errors the journey does not expect:" << listed;
    }
    ~Journey() override { desktop.StopProgram(); }

    // An error the journey's broken files or pulled card make the program log, by a part of its
    // line (ExpectLoggedError("Unable to read the image file")).
    void ExpectLoggedError(std::string part) { expectedErrors.push_back(std::move(part)); }
    // The ERROR lines of the application log that no expected error names.
    std::vector<std::string> UnexpectedErrors(const std::string& log) const {
        std::vector<std::string> unexpected;
        std::size_t start = 0;
        while (start < log.size()) {
            auto end = log.find('\n', start);
            if (end == std::string::npos)
                end = log.size();
            const auto line = log.substr(start, end - start);
            start = end + 1;
            if (line.find("] ERROR: ") == std::string::npos)
                continue;
            if (std::none_of(expectedErrors.begin(), expectedErrors.end(),
                             [&](const std::string& part) { return line.find(part) != std::string::npos; }))
                unexpected.push_back(line);
        }
        return unexpected;
    }

    std::filesystem::path ShootFolder() const { return home.Documents() / "Wedding shoot"; }
    std::filesystem::path WebFolder() const { return home.Documents() / "Web"; }
    std::filesystem::path PrintFolder() const { return home.Documents() / "Print"; }
    std::filesystem::path ProjectFile() const { return home.Documents() / "Wedding.osd"; }
    // Beside the screenshots, so that it outlives the temporary home.
    std::filesystem::path ProgramLog() const { return screens / "program.log"; }

    void StartProgram() { desktop.Start({ORVIX_PROGRAM}, ProgramLog()); }
    void Shot(const std::string& name) { desktop.Shot(screens / (name + ".png")); }
    // The screen now, kept as a screenshot too.
    std::shared_ptr<Picture> Capture(const std::string& name) {
        return desktop.Screen(screens / (name + ".png"));
    }
    // A screenshot that the user guide shows as docs/<picture>.png, kept as the screenshot `name`;
    // the screen once it holds still. When ORVIX_GUIDE_PICTURES names a folder (`make guide-pictures`), the
    // picture is written there as the guide shows it: the whole screen at half its size, or the area of it (a
    // window over the main window) as it is.
    std::shared_ptr<Picture> GuideShot(const std::string& name, const std::string& picture,
                                       std::optional<platform::Rect> area = std::nullopt) {
        // What the guide shows is the step drawn whole: the last key typed, the last tile filled.
        WaitForStill(5s);
        const auto shot = screens / (name + ".png");
        auto screen = desktop.Screen(shot);
        const char* folder = std::getenv("ORVIX_GUIDE_PICTURES");
        if (!folder || !*folder)
            return screen;
        const auto file = std::filesystem::path(folder) / (picture + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::vector<std::string> convert{"convert", shot.string()};
        if (area)
            convert.insert(convert.end(),
                           {"-crop",
                            std::to_string(area->Width) + "x" + std::to_string(area->Height) + "+" +
                                std::to_string(area->Left) + "+" + std::to_string(area->Top),
                            "+repage"});
        else
            convert.insert(convert.end(), {"-resize", "50%"});
        // Without the dates ImageMagick stamps in, a picture made again of the same screen is the
        // same file.
        convert.insert(convert.end(), {"-strip", file.string()});
        EXPECT_TRUE(testsupport::RunProgram(convert))
            << "the guide's picture " << picture << " was not written";
        return screen;
    }
    // The same of the window whose title contains `title` alone.
    std::shared_ptr<Picture> GuideWindowShot(const std::string& name, const std::string& picture,
                                             const std::string& title) {
        const auto area = desktop.WindowArea(title);
        EXPECT_TRUE(area) << "no window " << title << " for the guide's picture " << picture;
        return GuideShot(name, picture, area);
    }
    // The same of the message or question shown over the point alone.
    std::shared_ptr<Picture> GuideMessageShot(const std::string& name, const std::string& picture,
                                              At over = {800, 500}) {
        const auto area = desktop.MessageBoxAreaOver(over.x, over.y);
        EXPECT_TRUE(area) << "no message for the guide's picture " << picture;
        return GuideShot(name, picture, area);
    }
    void Click(At at) { desktop.Click(at.x, at.y); }
    void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
    // The menu opened, its item chosen once the menu is drawn, and the screen once the program
    // has answered the item.
    std::shared_ptr<Picture> Menu(At menu, At item) {
        const auto open = ClickAndWait(menu, 5s);
        Click(item);
        return WaitForAnswer(*open);
    }
    // Images > Find Images; returns once the finder shows, drawn whole.
    void OpenTheImageFinder() {
        Menu(kImagesMenu, kImagesFindImages);
        ASSERT_TRUE(
            desktop.WaitForScreen([&](const Picture& screen) { return HasText(screen, kFinderTitle); }, 10s))
            << "no image finder" << Why();
        WaitForStill(10s);
    }
    // Saved through the File menu; returns once the project's file has been written.
    void SaveTheProject() {
        const auto saved = std::filesystem::last_write_time(ProjectFile());
        Menu(kFileMenu, kFileSave);
        EXPECT_TRUE(WaitForFileWritten(ProjectFile(), saved, 30s)) << "the project was not saved" << Why();
    }
    // The screen once the program has answered what was done since `before` was captured: it has
    // changed from `before` and then held still over three captures in a row, however long the
    // program takes to draw its answer, up to `limit`. The last screen seen; it may show no
    // change when none came.
    std::shared_ptr<Picture> WaitForAnswer(const Picture& before, std::chrono::milliseconds limit = 20s,
                                           Caller where = Caller::Here()) {
        return WaitUntilStill(&before, limit, where);
    }
    // The screen once the program has stopped drawing: it held still over three captures in a row,
    // up to `limit`.
    std::shared_ptr<Picture> WaitForStill(std::chrono::milliseconds limit = 20s,
                                          Caller where = Caller::Here()) {
        return WaitUntilStill(nullptr, limit, where);
    }
    // The screen once it has changed from `before` (any change when there is none) and then held
    // still over three captures in a row, up to `limit`. On a busy machine a program can pause
    // that long in the middle of drawing its answer: while its main thread is still at work the
    // screen must hold still for longer (six captures).
    std::shared_ptr<Picture> WaitUntilStill(const Picture* before, std::chrono::milliseconds limit,
                                            const Caller& where) {
        // A text cursor blinking changes far less than this; a control drawn, far more.
        constexpr double kStill = 0.02;
        // The main thread's ticks (of 10 ms) between two captures of a program at rest.
        constexpr long long kQuietTicks = 2;
        std::shared_ptr<Picture> last;
        bool changed = before == nullptr;
        int still = 0;
        long long ticks = desktop.ProgramMainThreadTicks();
        const auto start = std::chrono::steady_clock::now();
        auto screen = desktop.WaitForScreen(
            [&](const Picture& screen) {
                const auto whole = [&](const Picture& other) {
                    return MeanDifference(other, screen, 0, 0, screen.Width(), screen.Height());
                };
                const long long now = desktop.ProgramMainThreadTicks();
                const bool quiet = now < 0 || ticks < 0 || now - ticks <= kQuietTicks;
                ticks = now;
                changed = changed || whole(*before) > kStill;
                still = last && whole(*last) <= kStill ? still + 1 : 0;
                last = screen.Clone();
                return changed && still >= (quiet ? 2 : 5);
            },
            limit);
        // A wait that ran out is either a slow answer or a step that had none; the test's output
        // tells which step it was, so a click that misses its control shows at once.
        if (!changed || still < 2)
            std::printf("%6.1f s: %s within %.1f s (%s:%u)\n", Seconds(testStart),
                        changed ? "the screen did not settle" : "no answer on the screen",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        std::filesystem::path(where.file).filename().c_str(), where.line);
        return screen;
    }
    // Clicks (or double-clicks) and waits for the program's answer (see WaitForAnswer).
    std::shared_ptr<Picture> ClickAndWait(At at, std::chrono::milliseconds limit = 20s,
                                          Caller where = Caller::Here()) {
        const auto before = desktop.Screen();
        Click(at);
        return WaitForAnswer(*before, limit, where);
    }
    std::shared_ptr<Picture> DoubleClickAndWait(At at, std::chrono::milliseconds limit = 20s,
                                                Caller where = Caller::Here()) {
        const auto before = desktop.Screen();
        desktop.DoubleClick(at.x, at.y);
        return WaitForAnswer(*before, limit, where);
    }
    // Drags from one point to the other and waits for the program's answer.
    std::shared_ptr<Picture> DragAndWait(At from, At to, std::chrono::milliseconds limit = 20s,
                                         Caller where = Caller::Here()) {
        const auto before = desktop.Screen();
        desktop.Drag(from.x, from.y, to.x, to.y);
        return WaitForAnswer(*before, limit, where);
    }
    // The photographs of a strip or list from `first` to `last` chosen with a click and a
    // shift-click; returns once the choice is drawn.
    std::shared_ptr<Picture> ChooseFromTheFilmStrip(At first, At last) {
        // The shift-click reaches from the first only once the first is drawn chosen.
        const auto before = ClickAndWait(first, 10s);
        testsupport::RunProgram({"xdotool", "keydown", "shift"});
        Click(last);
        testsupport::RunProgram({"xdotool", "keyup", "shift"});
        return WaitForAnswer(*before, 10s);
    }
    // Types the text and waits until the program has drawn it. A few characters typed into a field
    // change too little of the screen to be told from a caret's blink, so this waits for the screen
    // to hold still with the program at rest rather than for a change.
    std::shared_ptr<Picture> TypeAndWait(const std::string& text, std::chrono::milliseconds limit = 10s,
                                         Caller where = Caller::Here()) {
        desktop.Type(text);
        return WaitForStill(limit, where);
    }
    // Presses the keys and waits for the program's answer (see WaitForAnswer).
    std::shared_ptr<Picture> KeyAndWait(const std::string& keys, std::chrono::milliseconds limit = 20s,
                                        Caller where = Caller::Here()) {
        const auto before = desktop.Screen();
        desktop.Key(keys);
        return WaitForAnswer(*before, limit, where);
    }
    // Waits until the program's log holds a line with the text, up to `limit`; whether it did.
    bool WaitForLogLine(const std::string& text, std::chrono::milliseconds limit) {
        const auto file = home.AppData() / AppLog::kLogFileName;
        const auto deadline = DeadlineAfter(limit);
        std::error_code failed;
        while (!std::filesystem::exists(file, failed) ||
               testsupport::ReadFile(file).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Pause(200ms);
        }
        return true;
    }
    // Waits until the file's content has been written anew since `since` (its modification time
    // later), up to `limit`; whether it was.
    bool WaitForFileWritten(const std::filesystem::path& file, std::filesystem::file_time_type since,
                            std::chrono::milliseconds limit) {
        const auto deadline = DeadlineAfter(limit);
        std::error_code failed;
        while (std::filesystem::last_write_time(file, failed) <= since || failed) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Pause(200ms);
        }
        return true;
    }
    // Waits until the pixel shows the colour; the screen last seen.
    std::shared_ptr<Picture> WaitForColour(At at, Colour colour, std::chrono::milliseconds limit = 20s) {
        return desktop.WaitForScreen(
            [&](const Picture& screen) { return Near(screen.Pixel(at.x, at.y), colour); }, limit);
    }
    // Whether one of the program's messages (an export's end, a refusal) is shown in the middle of
    // the screen, over a wizard or not: a window of its own there, whatever the width its text
    // gives it.
    bool MessageBoxShown() {
        return desktop.MessageBoxOver(kExportCompleteMessage.x, kExportCompleteMessage.y);
    }
    // Looks every few tenths of a second until `done` answers true (true) or `limit` passes.
    static bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto deadline = DeadlineAfter(limit);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }
    // Whether the focus ring drawn in `after` lies around the point: the mark's blue that was not
    // there in `before` surrounds it.
    static bool RingAround(const Picture& before, const Picture& after, At target) {
        int left = after.Width(), top = after.Height(), right = -1, bottom = -1;
        for (int y = 0; y < after.Height(); ++y)
            for (int x = 0; x < after.Width(); ++x)
                if (Near(after.Pixel(x, y), kFocusMark, 30) && !Near(before.Pixel(x, y), kFocusMark, 30)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return left <= target.x && target.x <= right && top <= target.y && target.y <= bottom;
    }
    // Tab pressed until the focus ring is drawn around the point, one press at a time; whether it
    // came within `presses`.
    bool TabTo(At target, const std::string& shot, int presses = 30) {
        for (int press = 0; press < presses; ++press) {
            const auto before = desktop.Screen();
            desktop.Key("Tab");
            // A ring moved is a small change: the screen once it is still, not once it changed.
            if (RingAround(*before, *WaitForStill(5s), target)) {
                Shot(shot);
                return true;
            }
        }
        Shot(shot);
        return false;
    }
    // The key pressed (the Return that opens a panel) and whether the focus went to the point with
    // it, its ring drawn there.
    bool KeyFocuses(const std::string& keys, At target, const std::string& shot) {
        const auto before = desktop.Screen();
        desktop.Key(keys);
        const bool ringed = RingAround(*before, *WaitForAnswer(*before), target);
        Shot(shot);
        return ringed;
    }
    // Waits for such a message, then for it to be drawn whole; the last capture.
    std::shared_ptr<Picture> WaitForMessage(std::chrono::milliseconds limit) {
        desktop.WaitForScreen([&](const Picture&) { return MessageBoxShown(); }, limit);
        return WaitForStill(5s);
    }
    // Waits until the pixel no longer shows what it showed in `before`.
    std::shared_ptr<Picture> WaitForChange(const Picture& before, At at,
                                           std::chrono::milliseconds limit = 10s) {
        const Colour was = before.Pixel(at.x, at.y);
        return desktop.WaitForScreen(
            [&](const Picture& screen) { return !Near(screen.Pixel(at.x, at.y), was, 2); }, limit);
    }
    // Where the time goes, for whoever reads the test's output: the step about to start, after the
    // seconds since the test began.
    void Mark(const char* step) const {
        std::printf("%6.1f s: %s\n", Seconds(testStart), step);
        std::fflush(stdout);
    }
    // Where to look, and, the first time in a test, the last lines the program printed and
    // logged: a failure on a build machine leaves no screens to read.
    std::string Why() const {
        std::string why = "; the program's output is in " + ProgramLog().string();
        if (std::exchange(toldLogs, true))
            return why;
        const auto tail = [](const std::filesystem::path& file, std::size_t lines) {
            std::error_code failed;
            if (!std::filesystem::exists(file, failed))
                return std::string("(none)\n");
            const std::string text = testsupport::ReadFile(file);
            std::size_t from = text.size();
            for (std::size_t seen = 0; from > 0 && seen <= lines; --from)
                if (text[from - 1] == '\n')
                    ++seen;
            return text.substr(from);
        };
        why += "\n--- the program's output, last lines:\n" + tail(ProgramLog(), 30);
        why += "--- the application log, last lines:\n" + tail(home.AppData() / AppLog::kLogFileName, 30);
        return why;
    }

    // The agreement on first start, the dashboard with no recent projects, then the new project
    // "Wedding", named in the new-project panel; it opens in the project home view.
    void StartAFreshInstallationWithANewProject(ForTheGuide guide = ForTheGuide::No) {
        StartProgram();
        ASSERT_TRUE(desktop.WaitForWindow("License Agreement", 30s)) << "no agreement window" << Why();
        Shot("1-agreement");
        Click(kAgree);
        const auto dashboard = WaitForColour(kNewProjectGround, kNewProjectOrange);
        if (guide == ForTheGuide::Yes)
            GuideShot("1-dashboard", "dashboard");
        else
            Shot("1-dashboard");
        ASSERT_TRUE(desktop.ProgramRunning()) << Why();
        EXPECT_FALSE(HasText(*dashboard, kRecentProject)) << "a recent project on a fresh installation";
        ClickAndWait(kNewProject);
        Click(kProjectName);
        desktop.Type("Wedding");
        if (guide == ForTheGuide::Yes)
            GuideShot("2-new-project", "new-project", kNewProjectPanel);
        else
            Shot("2-new-project");
        Click(kNewProjectOk);
        WaitForColour(kProjectHomeGround, 0xFFFFFF);
        Shot("2-project-home");
        ASSERT_TRUE(std::filesystem::exists(ProjectFile())) << Why();
    }

    // Every file of the folder (a path below Documents) added through "+ ADD PHOTOS": the
    // chooser opens in the folder of the photographs added last (Documents the first time), so
    // the folder is entered by its whole path and all of it chosen. Returns once the import
    // window has gone; `shot` names the screenshots.
    void AddPhotos(const std::string& folder, const std::string& shot, ForTheGuide guide = ForTheGuide::No) {
        // Pressed once the program has drawn what came before (the photographs of an import just
        // ended), which a busy machine takes its time over.
        const auto before = WaitForStill(30s);
        Click(kAddPhotos);
        ASSERT_TRUE(desktop.WaitForWindow("Select", 30s)) << "no file chooser" << Why();
        // The chooser takes the keys once it is drawn; the first file is chosen once the folder
        // is listed.
        WaitForAnswer(*before, 10s);
        TypeAndWait((home.Documents() / folder).string());
        KeyAndWait("Return", 10s);
        ASSERT_TRUE(ChooseEveryFileListed()) << "the chooser listed no photographs to choose" << Why();
        if (guide == ForTheGuide::Yes)
            GuideShot(shot + "-choose-photos", "import-choose-photos");
        else
            Shot(shot + "-choose-photos");
        Click(kChooserAccept);
        ASSERT_TRUE(desktop.WaitForNoWindow("Select", 30s))
            << "the chooser did not take the photographs" << Why();
        ASSERT_TRUE(desktop.WaitForWindow("Image Importer", 30s)) << "the import shows no progress" << Why();
        Pause(700ms);
        Shot(shot + "-importing");
        ASSERT_TRUE(desktop.WaitForNoWindow("Image Importer", 120s)) << "the import did not end" << Why();
    }

    // Every file the chooser lists chosen: the first pressed, then all of them. The chooser lists
    // a folder on a thread of its own, which a busy machine can hold up after the screen has
    // answered the typed path: a press on a list still empty chooses nothing, and the chooser's
    // button then takes nothing. So the presses are made again until the list shows its first
    // file chosen; whether it did within the limit.
    bool ChooseEveryFileListed(std::chrono::milliseconds limit = 30s) {
        const auto deadline = DeadlineAfter(limit);
        for (bool again = false;; again = true) {
            if (again)
                Mark("the chooser shows nothing chosen yet: pressed again");
            Click(kFirstFileInChooser);
            desktop.Key("ctrl+a");
            const auto seen = WaitForColour(kFirstFileChosen, kChosenRow, 2s);
            if (seen && Near(seen->Pixel(kFirstFileChosen.x, kFirstFileChosen.y), kChosenRow))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
    }

    // Opens the chooser of a folder or a file (its window's title pattern) with the button, enters
    // the folder or file by its whole path and accepts it with one press of its button, which
    // takes it at once; returns once the chooser has gone.
    void ChooseTypedPath(At button, const std::string& window, const std::filesystem::path& path) {
        const auto before = desktop.Screen();
        Click(button);
        ASSERT_TRUE(desktop.WaitForWindow(window, 10s)) << "no chooser " << window << Why();
        // The chooser takes the keys once it is drawn, and the button the typed path once it
        // shows.
        WaitForAnswer(*before, 10s);
        TypeAndWait(path.string());
        Click(kChooserAccept);
        ASSERT_TRUE(desktop.WaitForNoWindow(window, 2s))
            << window << " did not take the typed path when its button was pressed" << Why();
    }
    void ChooseFolder(At button, const std::string& window, const std::filesystem::path& folder) {
        ChooseTypedPath(button, window, folder);
    }

    // The import's summary, which the program shows in the middle of the screen when it has
    // anything to tell: kept as a screenshot (and as the guide's picture, when one is named) and
    // closed. False when none came.
    bool CloseImportSummary(const std::string& shot, const std::string& guidePicture = {}) {
        // A long summary reaches above the first point, a short one covers the second.
        constexpr At kMessageBox{800, 345};
        constexpr At kShortMessageBox{800, 420};
        const auto shown = [&](const Picture& screen) {
            return MostlyMessageGround(screen, kMessageBox) || MostlyMessageGround(screen, kShortMessageBox);
        };
        const auto seen = desktop.WaitForScreen(shown, 5s);
        if (!seen || !shown(*seen))
            return false;
        if (guidePicture.empty())
            Shot(shot);
        else
            GuideMessageShot(shot, guidePicture,
                             MostlyMessageGround(*seen, kMessageBox) ? kMessageBox : kShortMessageBox);
        desktop.Key("Return");
        WaitForColour(kProjectHomeGround, 0xFFFFFF);
        return true;
    }

    // A fresh installation with a new project and the first camera's card of the two-camera shoot
    // ("Two cameras" in Documents) imported, its summary closed. A caller checks HasFatalFailure().
    void StartWithTheFirstCardImported() {
        journey::WriteTwoBodiesShoot(home.Documents() / "Two cameras");
        Mark("new project");
        StartAFreshInstallationWithANewProject();
        if (HasFatalFailure())
            return;
        AddPhotos("Two cameras/bodyA", "1-card");
        if (HasFatalFailure())
            return;
        CloseImportSummary("1-import-summary");
    }

    // A new collage of the collage module, named in the program's prompt; the screen once the empty
    // collage asks for photographs, its grey in the middle.
    std::shared_ptr<Picture> MakeANewCollage(const std::string& name) {
        Click(kCollageModule);
        WaitForColour(kNewCollageSign, kNewCollageSignBlue);
        WaitForStill(5s);
        Click(kNewCollage);
        WaitForColour(kNamePrompt, kNamePromptGround);
        // The prompt takes the keys once it is drawn.
        WaitForStill(5s);
        desktop.Type(name);
        desktop.Key("Return");
        return WaitForColour(kEmptyCollage, kEmptyCollageGrey);
    }
    // The photographs chosen in the film strip dragged, by the first, onto the empty collage; the
    // screen once the collage no longer shows its grey (the last seen when it still does).
    std::shared_ptr<Picture> DragOntoTheEmptyCollage() {
        desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kEmptyCollage.x, kEmptyCollage.y);
        return desktop.WaitForScreen(
            [&](const Picture& screen) {
                return !Near(screen.Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey);
            },
            20s);
    }

    // The new-album wizard's last steps from its cover step: on to the review, the album named
    // there, and Create Album, each screen kept as the album journeys' step 4.
    void NameAndCreateTheAlbum(const std::string& name, ForTheGuide guide = ForTheGuide::No) {
        ClickAndWait(kWizardNext);
        Click(kAlbumName);
        desktop.Type(name);
        if (guide == ForTheGuide::Yes)
            GuideShot("4-wizard-review", "album-wizard-review", kWizardArea);
        else
            Shot("4-wizard-review");
        ClickAndWait(kWizardNext, 30s); // Create Album
        Shot("4-new-album");
    }

    // A new gallery of the wall gallery module, named `name`, through its wizard: Design & Export
    // files for the lab of the built-in canvas wraps, the first in the list.
    void MakeAGalleryForTheBuiltInLab(const std::string& name) {
        ClickAndWait(kGalleryModule);
        ClickAndWait(kNewGallery);
        Click(kGalleryDesignAndExport);
        ClickAndWait(kWizardNext);
        ClickAndWait(ListRow(1));
        ClickAndWait(kWizardNext);
        Click(kGalleryName);
        desktop.Type(name);
        ClickAndWait(kWizardNext, 30s); // Finish
    }

    // A question the program puts in the middle of the screen, kept as a screenshot (and as the
    // guide's picture, when one is named) and given its default answer (its first button). False
    // when none came.
    bool TakeTheDefaultAnswer(const std::string& shot, const std::string& guidePicture = {}) {
        constexpr At kQuestion{800, 500};
        const auto seen = desktop.WaitForScreen(
            [&](const Picture& screen) { return MostlyMessageGround(screen, kQuestion); }, 10s);
        if (!seen || !MostlyMessageGround(*seen, kQuestion))
            return false;
        if (guidePicture.empty())
            Shot(shot);
        else
            GuideMessageShot(shot, guidePicture, kQuestion);
        desktop.Key("Return");
        return true;
    }

    // After an export's Export: the list of photographs the export would enlarge or finds
    // damaged, when the program shows it, is kept as a screenshot (and as the guide's picture, when
    // one is named) and answered "Export Anyway". True when it was shown.
    bool GoOnPastEnlargedPhotos(const std::string& shot, const std::string& guidePicture = {}) {
        constexpr At kQuestion{800, 500};
        // The export options, where they were open, take the press on Export before anything
        // comes: their own ground lies where the question would.
        desktop.WaitForNoWindow("Export Options", 20s);
        // The project's save comes first, on the main window's thread: on a busy machine the main
        // window can leave the question's grey where the question would be, with its menu bar
        // beside it, for the whole save (the closed options' ground or its save panel not yet
        // painted). The question is a window of its own over that point, drawn.
        const auto isQuestion = [&](const Picture& screen) {
            return MostlyMessageGround(screen, kQuestion) && desktop.MessageBoxOver(kQuestion.x, kQuestion.y);
        };
        const auto seen = desktop.WaitForScreen(
            [&](const Picture& screen) {
                return isQuestion(screen) || desktop.WindowShown(kExportWindowTitle);
            },
            20s);
        if (desktop.WindowShown(kExportWindowTitle) || !seen || !isQuestion(*seen))
            return false;
        if (guidePicture.empty())
            Shot(shot);
        else
            GuideMessageShot(shot, guidePicture, kQuestion);
        desktop.Key("Return");
        return true;
    }

    // The image browser's grid, kept as a screenshot once it is drawn (and shows what `shown`
    // looks for, when given; as the guide's picture too, when one is named), then the browser
    // closed again.
    std::shared_ptr<Picture> LookAtTheImageBrowsersGrid(const std::string& shot,
                                                        const std::function<bool(const Picture&)>& shown = {},
                                                        const std::string& guidePicture = {}) {
        ClickAndWait(kImageBrowserButton);
        ClickAndWait(kGridView, 30s);
        if (shown)
            desktop.WaitForScreen(shown, 30s);
        auto grid = guidePicture.empty() ? Capture(shot) : GuideShot(shot, guidePicture);
        KeyAndWait("Escape");
        return grid;
    }

    // The album module and its new-album wizard, once the wizard is drawn over it.
    void OpenTheNewAlbumWizard() {
        ClickAndWait(kAlbumModule);
        const auto module = desktop.Screen();
        Click(kNewAlbum);
        // The wizard darkens the module around it.
        const auto wizard = WaitForAnswer(*module);
        ASSERT_LT(Brightness(*wizard, 0, 70, 1600, 60), Brightness(*module, 0, 70, 1600, 60) - 10)
            << "no new-album wizard" << Why();
    }

    // A new album through the wizard for the built-in lab Venice's 8x8 album (spreads of 15.55 x
    // 7.8 inches at 254 dots per inch, no cover), named `name`.
    void MakeVeniceAlbum(const std::string& name) {
        OpenTheNewAlbumWizard();
        if (HasFatalFailure())
            return;
        ClickAndWait(kWizardNext);
        ClickAndWait(ListRow(4)); // Venice
        ClickAndWait(kWizardNext);
        ClickAndWait(ListRow(1)); // its one book line, "Album"
        ClickAndWait(kWizardNext);
        ClickAndWait(ListRow(6)); // 8x8 Album
        Shot("4-wizard-size");
        ClickAndWait(kWizardNext); // no cover
        ClickAndWait(kWizardNext);
        Click(kAlbumName);
        desktop.Type(name);
        ClickAndWait(kWizardNext, 30s); // Create Album
    }

    // A Venice album named `name` (as MakeVeniceAlbum) designed automatically over `pages` pages.
    // A caller checks HasFatalFailure().
    void MakeAVeniceAlbumDesignedAutomatically(const std::string& name, int pages) {
        MakeVeniceAlbum(name);
        if (HasFatalFailure())
            return;
        DesignAutomatically(pages);
    }

    // The same album made with the keyboard alone once the wizard is open, as a photographer who
    // keeps to the keys makes it: the type step opens with the focus mark on its chosen type,
    // Return presses Next, the arrows go down the lists, and Return in the album name's field
    // presses Create Album.
    void MakeVeniceAlbumByKeyboard(const std::string& name) {
        OpenTheNewAlbumWizard();
        if (HasFatalFailure())
            return;
        const auto type = WaitForStill(10s);
        GuideShot("7-wizard-keys-type", "keys-focus-ring", kWizardArea);
        int marked = 0;
        for (int y = kDesignAndExportRadio.y - 14; y <= kDesignAndExportRadio.y + 14; ++y)
            for (int x = kDesignAndExportRadio.x - 14; x <= kDesignAndExportRadio.x + 14; ++x)
                marked += Near(type->Pixel(x, y), kFocusMark, 30);
        EXPECT_GT(marked, 20) << "no focus mark on the chosen album type";
        KeyAndWait("Return");
        KeyAndWait("Down Down Down Down"); // Venice
        Shot("7-wizard-keys-labs");
        KeyAndWait("Return");
        KeyAndWait("Down"); // its one book line, "Album"
        KeyAndWait("Return");
        KeyAndWait("Down Down Down Down Down Down"); // 8x8 Album
        Shot("7-wizard-keys-size");
        KeyAndWait("Return"); // no cover
        KeyAndWait("Return");
        TypeAndWait(name);
        Shot("7-wizard-keys-review");
        const auto created = KeyAndWait("Return", 30s); // Create Album
        Shot("7-wizard-keys-created");
        EXPECT_GE(Brightness(*created, 0, 70, 1600, 60), Brightness(*type, 0, 70, 1600, 60) + 10)
            << "Return in the album name's field did not create the album" << Why();
    }

    // The automatic design of the album's pages; returns once the planner shows it.
    void DesignAutomatically(int pages, ForTheGuide guide = ForTheGuide::No) {
        ClickAndWait(kAutoDesign);
        Click(kPagesToDesign);
        desktop.Key("End BackSpace BackSpace BackSpace");
        desktop.Type(std::to_string(pages));
        // The count typed drawn in its field.
        WaitForStill(5s);
        const auto planner = guide == ForTheGuide::Yes ? GuideShot("4-auto-design", "album-auto-design")
                                                       : Capture("4-auto-design");
        Click(kDesign);
        // The spreads' tiles fill the planner, then their pictures come.
        WaitForAnswer(*planner, 60s);
        if (guide == ForTheGuide::Yes)
            GuideShot("4-planner", "album-planner");
        else
            Shot("4-planner");
    }

    // Opens the export panel, chooses the kind of export (its button on the panel) into the folder
    // and stops in the export options once they are drawn.
    void OpenExportOptions(At kind, const std::filesystem::path& folder,
                           ForTheGuide guide = ForTheGuide::No) {
        const auto panel = ClickAndWait(kExportIcon);
        if (guide == ForTheGuide::Yes)
            GuideShot("6-export-panel", "album-export-panel");
        else
            Shot("6-export-panel");
        ChooseFolder(kind, "Select Export Folder", folder);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(desktop.WaitForWindow("Export Options", 10s)) << "no export options" << Why();
        WaitForAnswer(*panel, 10s);
    }

    const std::chrono::steady_clock::time_point testStart = std::chrono::steady_clock::now();
    testsupport::TempHome home;
    testsupport::TestApplication application;
    journey::Desktop desktop;
    const std::filesystem::path screens =
        kScreens / testing::UnitTest::GetInstance()->current_test_info()->name();
    // Whether a failure has printed the logs' last lines already.
    mutable bool toldLogs = false;
    std::vector<std::string> expectedErrors;
};

} // namespace journey
