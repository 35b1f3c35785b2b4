// The photographer's whole journeys through the real program on an X server of its own, driven
// by real pointer and key events, on a fresh installation with its own print-lab catalogue.
// The first: the agreement on first start, a new project, sixty photographs added through
// "+ ADD PHOTOS", an album made by the wizard for a built-in lab's size with a cover template of
// 300 pixels per inch and designed automatically, then edited in the planner and the designer,
// saved, reopened after a restart, and exported for print, the cover at its template's
// resolution. The second: two photographers' cards whose file names clash, with
// EXIF-rotated photographs, a phone's snapshot and damaged files, an album designed for a
// built-in size and exported in Adobe RGB (1998), its colours checked against LittleCMS, then a
// second album, made in the wizard with the keyboard alone, exported into the same folder, whose
// question about replacing the first album's files is cancelled. The others each go through one
// module: a blog collage, the brander's batch export, a slideshow and
// the image finder. A screenshot of every step is kept in the build folder (tests/journey/screens/<test>/,
// with the program's output), and the timings of the long steps are printed.
#include "JourneyFixture.h"
#include "SavedAlbum.h"
#include "Shoot.h"

#include "app/App.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/ColorProfiles.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/DeliveredFiles.h"
#include "support/FileModes.h"
#include "support/RunProgram.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Colour;
using platform::Picture;

TEST_F(Journey, FromAFreshInstallationToAnAlbumExportedForPrint) {
    // 1 and 2. A fresh installation: the agreement, the dashboard and a new project.
    const auto shootStart = std::chrono::steady_clock::now();
    journey::WriteShoot(ShootFolder());
    std::printf("the shoot written in %.1f s\n", Seconds(shootStart));
    Mark("new project");
    StartAFreshInstallationWithANewProject(ForTheGuide::Yes);
    if (HasFatalFailure())
        return;

    Mark("adding photos");
    // 3. The shoot added through "+ ADD PHOTOS"; a sound shoot of one camera ends without a word.
    const auto importStart = std::chrono::steady_clock::now();
    AddPhotos(ShootFolder().filename().string(), "3", ForTheGuide::Yes);
    if (HasFatalFailure())
        return;
    const double importSeconds = Seconds(importStart);
    // The chooser's place is painted over once the import has handed the window back.
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    GuideShot("3-imported", "imported");
    EXPECT_FALSE(CloseImportSummary("3-import-summary")) << "a sound import told something";
    // The first four rows of the grid hold pictures once their thumbnails are made.
    const auto gridFilled = [](const Picture& screen) {
        for (int i = 0; i < 24; ++i)
            if (Near(screen.Pixel(39 + (i % 6) * 197 + 90, 99 + (i / 6) * 197 + 60), 0xFFFFFF, 10))
                return false;
        return true;
    };
    const auto browser = LookAtTheImageBrowsersGrid("3-image-browser", gridFilled, "image-browser");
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

    Mark("album wizard and automatic design");
    // 4. An album for a lab's size with a cover, through the wizard; designed automatically.
    OpenTheNewAlbumWizard();
    if (HasFatalFailure())
        return;
    // Without the ordering service's partner labs, a new album starts on the built-in labs.
    GuideShot("4-wizard-type", "album-wizard-type", kWizardArea);
    Click(kDesignAndExport);
    ClickAndWait(kWizardNext);
    Shot("4-wizard-labs");
    ClickAndWait(ListRow(5)); // WHCC
    ClickAndWait(kWizardNext);
    ClickAndWait(ListRow(3)); // the book line "pressbook"
    ClickAndWait(kWizardNext);
    ClickAndWait(ListRow(5)); // 10x10 pressbook: 19.75 x 10.25 inches, single first and last pages
    GuideShot("4-wizard-size", "album-wizard-size", kWizardArea);
    ClickAndWait(kWizardNext);
    // The lab's cover template: 12 x 10 inches at the 300 pixels per inch its file names.
    const auto coverTemplate = home.Documents() / "Templates" / "Pressbook cover 12x10.jpg";
    std::filesystem::create_directories(coverTemplate.parent_path());
    testsupport::FixtureJpeg cover;
    cover.width = 3600;
    cover.height = 3000;
    cover.densityUnit = 1;
    cover.xDensity = cover.yDensity = 300;
    cover.pixel = [](int x, int y) { return x / 300 % 2 == y / 300 % 2 ? 0xE8E0D0u : 0xB0A090u; };
    testsupport::WriteFixtureJpeg(coverTemplate, cover);
    ChooseTypedPath(kCoverTemplate, "Open Jpeg or PNG as Cover Template", coverTemplate);
    if (HasFatalFailure())
        return;
    GuideShot("4-wizard-cover", "album-wizard-cover", kWizardArea);
    NameAndCreateTheAlbum("Smith Wedding", ForTheGuide::Yes);
    const auto designStart = std::chrono::steady_clock::now();
    DesignAutomatically(20, ForTheGuide::Yes);
    const double designSeconds = Seconds(designStart);

    Mark("designer edits");
    // One spread in the designer: a frame dragged onto the other page, undone and redone, then
    // another layout from the layout picker.
    DoubleClickAndWait(kThirdTile, 30s);
    const auto designed = GuideShot("4-designer", "album-designer");
    std::optional<std::pair<At, At>> frames;
    for (const int y : {470, 330, 610})
        if (!frames)
            frames = OuterFrames(*designed, y);
    ASSERT_TRUE(frames) << "the spread shows fewer than two photographs";
    const auto [from, to] = *frames;
    const auto undragged = desktop.Screen();
    desktop.Drag(from.x, from.y, to.x, to.y);
    WaitForAnswer(*undragged);
    const auto dragged = GuideShot("4-frame-dragged", "album-frame-dragged");
    EXPECT_GT(MeanDifference(*designed, *dragged, to.x - 20, to.y - 20, 40, 40), 10)
        << "the photograph dropped on did not change";
    Menu(kEditMenu, kEditUndo);
    const auto undone = Capture("4-undone");
    // Redrawn after an edit, a photograph may fall a fraction of a pixel elsewhere: the patches
    // compare within a few levels where a photograph taken back or brought again differs by tens.
    EXPECT_LT(MeanDifference(*designed, *undone, to.x - 20, to.y - 20, 40, 40), 5.0)
        << "undo did not take the drag back";
    Menu(kEditMenu, kEditRedo);
    const auto redone = Capture("4-redone");
    EXPECT_LT(MeanDifference(*dragged, *redone, 200, 180, 1180, 560), 1.0)
        << "redo did not bring the drag back";
    ClickAndWait(kLayouts);
    GuideShot("4-layout-picker", "album-layout-picker");
    ClickAndWait(kOtherLayout);
    const auto relaid = Capture("4-new-layout");
    EXPECT_GT(MeanDifference(*redone, *relaid, 200, 180, 1180, 560), 5.0) << "the layout did not change";
    ClickAndWait(kViewToggle, 30s);
    const auto plannerBefore = Capture("4-planner-edited");

    Mark("save, quit and reopen");
    // 5. Saved and quit through the File menu; started again, the dashboard lists the project,
    // which opens with its album as it was, chosen through Open Project by its file's whole path
    // typed into the chooser and one press of its button.
    SaveTheProject();
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();
    StartProgram();
    ASSERT_TRUE(desktop.WaitForWindow("Welcome", 30s)) << "no dashboard after the restart" << Why();
    const auto restarted = WaitForColour(kNewProjectGround, kNewProjectOrange);
    Shot("5-dashboard");
    EXPECT_TRUE(HasText(*restarted, kRecentProject)) << "the project is not among the recent projects";
    ChooseTypedPath(kOpenProjectButton, "^Open Project$", ProjectFile());
    if (HasFatalFailure())
        return;
    // The project opens where it was left: in the album planner. Opening reads every page of
    // the file first, which takes its time on a slow machine.
    const auto sameAsBefore = [&](const Picture& screen) {
        return MeanDifference(*plannerBefore, screen, 0, 135, 1600, 620) < 1.0;
    };
    desktop.WaitForScreen(sameAsBefore, 60s);
    const auto plannerAfter = Capture("5-reopened");
    EXPECT_LT(MeanDifference(*plannerBefore, *plannerAfter, 0, 135, 1600, 620), 1.0)
        << "the reopened album looks different";

    Mark("export");
    // 6. The album exported for print: a folder, the options, then one file a page.
    OpenExportOptions(kExportForPrint, PrintFolder(), ForTheGuide::Yes);
    if (HasFatalFailure())
        return;
    GuideWindowShot("6-export-options", "export-options", "Export Options");
    const auto exportStart = std::chrono::steady_clock::now();
    Click(kExportOptionsExport);
    GoOnPastEnlargedPhotos("6-enlarged-photos");
    ASSERT_TRUE(desktop.WaitForWindow(kExportWindowTitle, 10s)) << "the export shows no progress" << Why();
    Pause(1s);
    Shot("6-exporting");
    ASSERT_TRUE(desktop.WaitForNoWindow(kExportWindowTitle, 120s)) << "the export did not end" << Why();
    const double exportSeconds = Seconds(exportStart);
    const auto complete = WaitForMessage(20s);
    GuideMessageShot("6-export-complete", "export-complete", kExportCompleteMessage);
    ASSERT_TRUE(MessageBoxShown()) << "no message at the export's end" << Why();
    KeyAndWait("Return"); // the message's OK
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    Mark("checks of the exported files");
    // One file a page, named as the album numbers its pages, at 300 dots per inch (the cover at
    // its template's, which the decoded template does not carry) with the sRGB profile embedded;
    // a spread as the software context renders the saved page, within what JPEG compression
    // changes.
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
    Mark("comparison with the reference rendering");
    const auto spread = testsupport::ReadJpeg(testsupport::ReadFile(PrintFolder() / kComparedSpread));
    ASSERT_TRUE(spread);
    const auto reference =
        std::find_if(pages.begin(), pages.end(), [](const auto& page) { return page.rendering; });
    ASSERT_NE(reference, pages.end());
    // Kept beside the screenshots, to be looked at when the comparison fails.
    reference->rendering->Save(platform::FolderItem(screens / "6-reference-002-003.jpg"),
                               platform::Picture::FileFormat::JPEG, 95);
    ASSERT_EQ(spread->width, reference->rendering->Width());
    ASSERT_EQ(spread->height, reference->rendering->Height());
    EXPECT_EQ(spread->width, 5925) << "19.75 x 10.25 inches at 300 dots per inch";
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

// Two photographers' cards whose file names clash (both write IMG_0001.JPG ...), portraits
// stored sideways, a phone's snapshot and damaged files, brought into one project; an album for a
// built-in lab's size, designed automatically and exported in Adobe RGB (1998). Nothing of the
// first card is replaced by the second's, the summaries say what happened, the damaged
// photographs are marked and not placed, and the print files hold Adobe RGB pixels as LittleCMS
// converts them from each photograph's own profile (untagged, so sRGB, or Adobe RGB). A second
// album exported into that folder asks before it replaces the first album's pages of the same
// names; cancelled, it leaves them byte for byte.
TEST_F(Journey, TwoCamerasWithClashingNamesToAnAlbumInAdobeRgb) {
    const auto shoot = home.Documents() / "Two cameras";
    journey::WriteTwoBodiesShoot(shoot);
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;

    Mark("adding the two cards and the extras");
    AddPhotos("Two cameras/bodyA", "3-bodyA");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(CloseImportSummary("3-bodyA-summary")) << "the first card's import told something";
    AddPhotos("Two cameras/bodyB", "3-bodyB");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(CloseImportSummary("3-bodyB-summary", "import-summary-clashing-names"))
        << "the clashing names went unmentioned" << Why();
    // The extras' damaged and unreadable files are logged as they are met.
    ExpectLoggedError((shoot / "extras").string());
    ExpectLoggedError("JPEGImporterMBS | Will make one additional attempt.");
    AddPhotos("Two cameras/extras", "3-extras");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(CloseImportSummary("3-extras-summary", "import-summary-damaged"))
        << "the damaged and skipped files went unmentioned";
    LookAtTheImageBrowsersGrid("3-image-browser", {}, "image-browser-damaged");

    Mark("album wizard and automatic design");
    MakeAVeniceAlbumDesignedAutomatically("Two cameras", 16);
    if (HasFatalFailure())
        return;
    SaveTheProject();

    Mark("export in Adobe RGB");
    OpenExportOptions(kExportForPrint, PrintFolder());
    if (HasFatalFailure())
        return;
    // A radio button's dot is too small a change to wait for: the screen once it is still.
    Click(kAdobeRgbOption);
    WaitForStill();
    Shot("6-export-options");
    Click(kExportOptionsExport);
    // The automatic design chooses its layouts at random and leaves photographs out when the pages
    // cannot hold them all, so whether a photograph is enlarged is only known once the project is
    // read back.
    const bool askedAboutEnlarged = GoOnPastEnlargedPhotos("6-enlarged-photos");
    ASSERT_TRUE(desktop.WaitForWindow(kExportWindowTitle, 10s)) << "the export shows no progress" << Why();
    ASSERT_TRUE(desktop.WaitForNoWindow(kExportWindowTitle, 120s)) << "the export did not end" << Why();
    const auto complete = WaitForMessage(20s);
    Shot("6-export-complete");
    ASSERT_TRUE(MessageBoxShown()) << "no message at the export's end" << Why();
    KeyAndWait("Return"); // the message's OK

    Mark("a second album, made with the keyboard, exported into the same folder");
    // The first album's print files as the lab is to receive them; the second album's pages bear
    // the same names.
    std::map<std::string, std::string> firstAlbumFiles;
    for (const auto& entry : std::filesystem::directory_iterator(PrintFolder()))
        firstAlbumFiles[entry.path().filename().string()] = testsupport::ReadFile(entry.path());
    MakeVeniceAlbumByKeyboard("Second album");
    if (HasFatalFailure())
        return;
    DesignAutomatically(8);
    OpenExportOptions(kExportForPrint, PrintFolder());
    if (HasFatalFailure())
        return;
    Click(kExportOptionsExport);
    // Past the enlarged photographs, when this design has any, to the question about the first
    // album's files, answered with its default button: Cancel.
    const bool firstQuestion = GoOnPastEnlargedPhotos("7-enlarged-photos-or-replace");
    GoOnPastEnlargedPhotos("7-replace");
    EXPECT_TRUE(firstQuestion) << "no question before the first album's files were replaced" << Why();
    EXPECT_FALSE(desktop.WaitForWindow(kExportWindowTitle, 5s)) << "the export ran after Cancel";
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();
    const std::string log = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
    EXPECT_NE(log.find("would be replaced by this export. Answered: Cancel"), std::string::npos)
        << "the replace question was not asked, or not cancelled";
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PrintFolder())) {
        const auto name = entry.path().filename().string();
        ASSERT_TRUE(firstAlbumFiles.contains(name)) << name << " was written after Cancel";
        EXPECT_EQ(testsupport::ReadFile(entry.path()), firstAlbumFiles[name]) << name << " was changed";
        ++kept;
    }
    EXPECT_EQ(kept, firstAlbumFiles.size());

    Mark("checks of the project and the exported files");
    std::vector<journey::SavedImage> images;
    const auto pages = journey::ReadSavedAlbum(ProjectFile(), "", &images, "Two cameras");
    // Both cards whole, the phone's snapshot and the two damaged photographs; the empty file, the
    // PNG and the text file are no photographs.
    ASSERT_EQ(images.size(), 2u * journey::kPhotosPerBody + 3);
    std::set<std::string> names;
    for (const auto& image : images) {
        SCOPED_TRACE(image.folderPath);
        EXPECT_TRUE(names.insert(image.fileName).second) << "two images are named " << image.fileName;
        const auto file = std::filesystem::path(image.folderPath);
        if (file.parent_path().filename() == "bodyB")
            EXPECT_EQ(image.fileName, file.stem().string() + " (2).JPG") << "not named apart";
        else
            EXPECT_EQ(image.fileName, file.filename().string());
        const int number =
            file.parent_path().filename() == "extras" ? 0 : std::stoi(file.stem().string().substr(4));
        const int orientation = number > 0 ? journey::BodyOrientation(number) : 1;
        EXPECT_EQ(image.height > image.width, orientation == 6 || orientation == 8) << "not upright";
        const bool damaged = file.filename() == "truncated.jpg" || file.filename() == "garbage-inside.jpg";
        EXPECT_EQ(image.damaged, damaged);
    }
    std::set<std::string> placed;
    for (const auto& page : pages)
        for (const auto& photo : page.photos)
            placed.insert(photo.imageName);
    EXPECT_FALSE(placed.contains("truncated.jpg")) << "a damaged photograph was placed";
    EXPECT_FALSE(placed.contains("garbage-inside.jpg")) << "a damaged photograph was placed";
    std::vector<std::string> enlarged;
    for (const auto& page : pages)
        for (const auto& photo : page.photos)
            if (photo.enlarged)
                enlarged.push_back(photo.imageName);
    EXPECT_EQ(askedAboutEnlarged, !enlarged.empty())
        << enlarged.size() << " enlarged, the first " << (enlarged.empty() ? "" : enlarged[0]);
    // Photographs laid out in rows and columns keep to their page; only a frame of its own may
    // span the fold.
    for (const auto& page : pages)
        for (const auto& zone : page.zones)
            if (zone.frames > 1) {
                EXPECT_TRUE(zone.right <= 0.5 + 1e-6 || zone.left >= 0.5 - 1e-6)
                    << page.fileName << ": " << zone.frames << " photographs in a zone across the fold";
            }

    // Every page in Adobe RGB; each flat photograph's patch as LittleCMS converts its colour from
    // its own profile: the untagged one's from sRGB, the Adobe RGB one's from Adobe RGB.
    struct Patch {
        const char* imageName;
        std::uint32_t expected;
        bool checked = false;
    };
    Patch patches[] = {
        {journey::kFlatPhoto,
         testsupport::ConvertWithLittleCms(journey::kFlatColour, SRGBProfile(), AdobeRGBProfile())},
        {journey::kFlatAdobePhoto,
         testsupport::ConvertWithLittleCms(journey::kFlatAdobeColour, AdobeRGBProfile(), AdobeRGBProfile())},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.fileName);
        const auto exported = testsupport::ReadJpeg(testsupport::ReadFile(PrintFolder() / page.fileName));
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->iccProfile, AdobeRGBProfile());
        for (const auto& photo : page.photos)
            for (auto& patch : patches) {
                if (photo.imageName != patch.imageName)
                    continue;
                SCOPED_TRACE(patch.imageName);
                const std::uint32_t actual = exported->Pixel(photo.centreX, photo.centreY);
                for (const int shift : {16, 8, 0})
                    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF),
                                static_cast<int>((patch.expected >> shift) & 0xFF), 1)
                        << std::hex << "exported " << actual << ", LittleCMS " << patch.expected;
                patch.checked = true;
            }
    }
    for (const auto& patch : patches)
        EXPECT_TRUE(patch.checked) << patch.imageName << " was not placed";
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// Ten photographs of a shoot and a camera's 100-pixel thumbnail made into a blog collage: a new
// collage set, the photographs dragged from the film strip onto its empty collage, another layout
// taken from the layout chooser, and the collage exported for the web as one JPEG file 1000 pixels
// wide named after the set, once the photographer has seen the thumbnail listed as enlarged and
// gone on.
TEST_F(Journey, TenPhotographsToABlogCollageExportedForTheWeb) {
    journey::WriteShoot(ShootFolder(), 10);
    // A camera's thumbnail among them: the export lists it as enlarged before it writes.
    journey::WriteCameraThumbnail(ShootFolder() / journey::kThumbnailName);
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos(ShootFolder().filename().string(), "c1");
    if (HasFatalFailure())
        return;
    WaitForColour(kProjectHomeGround, 0xFFFFFF);

    // A new collage set, named in the program's prompt, opens on an empty collage.
    const auto empty = MakeANewCollage("Beach");
    GuideShot("c2-empty-collage", "collage-empty");
    ASSERT_TRUE(empty && Near(empty->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "no empty collage asking for photographs" << Why();

    // All ten photographs of the film strip dropped on it.
    Click(kFirstFilmStripPhoto);
    KeyAndWait("ctrl+a", 5s);
    DragOntoTheEmptyCollage();
    // Its photographs drawn into their frames.
    WaitForStill(30s);
    const auto collage = Capture("c3-collage");
    ASSERT_FALSE(Near(collage->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "the photographs did not make a collage" << Why();

    // Another layout from the chooser: its Layouts button is the last of the canvas menu.
    std::optional<At> layouts;
    for (int x = 1599; x > 600 && !layouts; --x)
        for (int y = kCanvasMenuRow - 6; y <= kCanvasMenuRow + 6 && !layouts; ++y)
            if (Near(collage->Pixel(x, y), 0x000000, 90))
                layouts = At{x - 30, kCanvasMenuRow};
    ASSERT_TRUE(layouts) << "no canvas menu over the collage";
    ClickAndWait(*layouts, 30s);
    GuideShot("c4-layout-chooser", "collage-layout-chooser");
    ClickAndWait(kSecondAlternative, 30s);
    const auto relaid = GuideShot("c5-new-layout", "blog-collage");
    EXPECT_GT(MeanDifference(*collage, *relaid, 300, 140, 1000, 560), 3.0) << "the layout did not change";

    // A style from the styles browser becomes the collage's look, laid over it: the browser
    // scrolled to its fourth style, "Color Bar", as the brander's is.
    const auto browser = ClickAndWait(kCollageStylesButton, 30s);
    desktop.Wheel(kStylesBrowser.x, kStylesBrowser.y, kNotchesToColourBarStyle);
    WaitForAnswer(*browser);
    ClickAndWait(kCollageColourBarStyle, 30s);
    const auto styled = GuideShot("c5-colour-bar-style", "blog-collage-look");
    // The bar lies across the collage's foot. Undone, the collage is as it was: its export below
    // shows the collage without a look, whose logo's place the screen marks and no file shows.
    EXPECT_GT(ChangedFraction(*relaid, *styled, 640, 170, 320, 560), 0.01)
        << "the style did not change the collage";
    const auto unstyled = KeyAndWait("ctrl+z");
    EXPECT_LT(ChangedFraction(*relaid, *unstyled, 640, 170, 320, 560), 0.002)
        << "undo left the style on the collage";

    // A photograph's file taken away while the list of enlarged photographs is open: after Export
    // Anyway the collage is not written and the photographer is told, with nothing left over
    // the message; the file put back, the export starts again from the export icon.
    ClickAndWait(kExportIcon);
    Click(kCollageWidth);
    desktop.Type("1000");
    ChooseFolder(kCollageExport, "Select Export Folder", WebFolder());
    if (HasFatalFailure())
        return;
    std::filesystem::path taken;
    for (const auto& entry : std::filesystem::directory_iterator(ShootFolder()))
        if (entry.path().filename() != journey::kThumbnailName && (taken.empty() || entry.path() < taken))
            taken = entry.path();
    const auto away = home.Root() / taken.filename();
    const auto question = desktop.WaitForScreen(
        [&](const Picture& screen) { return MostlyMessageGround(screen, kQuestionMessage); }, 20s);
    ASSERT_TRUE(question && MostlyMessageGround(*question, kQuestionMessage))
        << "no list of enlarged photographs" << Why();
    std::filesystem::rename(taken, away);
    // The file taken away is logged as unreadable, each try of it and the export's failure.
    ExpectLoggedError(taken.string());
    ExpectLoggedError("JPEGImporterMBS | Will make one additional attempt.");
    desktop.Key("Return");
    const auto failed = WaitForMessage(30s);
    // The progress window gone before the message is looked at.
    WaitForStill(10s);
    GuideMessageShot("c7-photograph-taken-away", "export-file-not-written", kExportCompleteMessage);
    EXPECT_TRUE(MessageBoxShown()) << "no message after the export" << Why();
    EXPECT_FALSE(desktop.WindowShown(kExportWindowTitle)) << "the progress window stayed behind the message";
    EXPECT_FALSE(std::filesystem::exists(WebFolder() / "Beach.jpg")) << "a collage without its photograph";
    KeyAndWait("Return");
    std::filesystem::rename(away, taken);

    // Exported at the web's width from the export panel. The collage the file must show is the
    // screen the program settled on once it had taken the typing: one captured while it is still
    // answering (the quality not drawn yet, a frame still being drawn again) differs from any file
    // by what a busy machine had not drawn yet.
    const auto panel = ClickAndWait(kExportIcon);
    Click(kCollageWidth);
    desktop.Type("1000");
    Click(kCollageQuality);
    desktop.Type("85");
    WaitForAnswer(*panel, 20s);
    const auto onScreen = GuideShot("c6-export-panel", "collage-export-panel");
    ChooseFolder(kCollageExport, "Select Export Folder", WebFolder());
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(GoOnPastEnlargedPhotos("c7-enlarged-photos", "export-enlarged-photos"))
        << "the thumbnail's enlargement went unmentioned";
    const auto exported = WebFolder() / "Beach.jpg";
    for (int wait = 0; wait < 60 && !std::filesystem::exists(exported); ++wait)
        Pause(1s);
    const auto complete = WaitForMessage(30s);
    WaitForStill(10s);
    Shot("c7-export-complete");
    EXPECT_TRUE(MessageBoxShown()) << "no message at the export's end" << Why();
    EXPECT_FALSE(desktop.WindowShown(kExportWindowTitle)) << "the progress window stayed behind the message";
    KeyAndWait("Return");
    // The export icon answers its first click after the export: the panel opens again.
    Click(kExportIcon);
    const auto reopened = WaitForColour(kCollageExportPanel, kExportPanelGrey, 5s);
    Shot("c8-export-panel-again");
    EXPECT_TRUE(Near(reopened->Pixel(kCollageExportPanel.x, kCollageExportPanel.y), kExportPanelGrey))
        << "the first click on the export icon after the export did nothing" << Why();
    Menu(kFileMenu, kFileQuit);
    EXPECT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    ASSERT_TRUE(std::filesystem::exists(exported)) << "no collage file" << Why();
    const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(exported));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 1000);
    EXPECT_GT(jpeg->height, jpeg->width) << "a tall collage";
    EXPECT_EQ(jpeg->iccProfile, SRGBProfile());
    // The file shows the collage as the screen showed it when Export was pressed.
    EXPECT_TRUE(testsupport::DeliveredFileShows(
        exported, {.shows = testsupport::Cropped(*onScreen, ColouredBounds(*onScreen, kCollageOnScreen))}));
    std::error_code ignored;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WebFolder(), ignored), {}), 1)
        << "one file for the one collage";
}

// Twenty photographs of two cameras (their file names clashing, portraits among them stored
// sideways) and a camera's 100-pixel thumbnail branded with the program's own "Color Bar" style,
// which lays a colour bar with the logo and a text over the photograph. Export is pressed in the
// designer before the style is applied: the program asks, and the answer applies it to all. The
// batch at two sizes lists the thumbnail as enlarged before it writes, and the photographer goes
// on: forty-two upright JPEG files in sRGB, one folder a size, the photographs each with the bar,
// the logo and the text where the style puts them.
// The studio's logo, which the brander journey chooses from a file.
constexpr Colour kStudioLogoColour = 0xC02040;

TEST_F(Journey, TwentyPhotographsBrandedAndExportedInTwoSizes) {
    // The second camera's card holds eight photographs.
    const auto shoot = home.Documents() / "Two cameras";
    journey::WriteTwoBodiesShoot(shoot);
    for (int number = 9; number <= journey::kPhotosPerBody; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.JPG", number);
        std::filesystem::remove(shoot / "bodyB" / name);
    }
    journey::WriteCameraThumbnail(shoot / "bodyB" / journey::kThumbnailName);
    const auto branded = home.Documents() / "Branded";
    std::filesystem::create_directories(branded);
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos("Two cameras/bodyA", "b1-bodyA");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(CloseImportSummary("b1-bodyA-summary")) << "the first card's import told something";
    AddPhotos("Two cameras/bodyB", "b1-bodyB");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(CloseImportSummary("b1-bodyB-summary")) << "the clashing names went unmentioned" << Why();

    Mark("a new brander with the twenty photographs");
    ClickAndWait(kBranderModule);
    Shot("b2-brander-list");
    ClickAndWait(kNewBrander);
    desktop.Type("Smith Wedding");
    KeyAndWait("Return", 30s);
    const auto emptyPlanner = Capture("b2-empty-planner");
    Click(kFirstFilmStripPhoto);
    KeyAndWait("ctrl+a", 5s);
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kBranderPlanner.x, kBranderPlanner.y);
    // The second tile of the planner shows a photograph.
    constexpr int kTilesTop = 185;
    const auto planner = desktop.WaitForScreen(
        [&](const Picture& screen) {
            return MeanDifference(*emptyPlanner, screen, 308, kTilesTop, 208, 208) > 10;
        },
        30s);
    // Every tile's photograph drawn.
    WaitForStill(30s);
    const auto filled = GuideShot("b3-planner", "brander-planner");
    ASSERT_GT(MeanDifference(*emptyPlanner, *filled, 308, kTilesTop, 208, 208), 10)
        << "the photographs did not reach the planner" << Why();

    Mark("the Color Bar style applied to all");
    ClickAndWait(kApplyOrDesignStyles, 30s);
    const auto designer = Capture("b4-designer");
    desktop.Wheel(kStylesBrowser.x, kStylesBrowser.y, kNotchesToColourBarStyle);
    WaitForAnswer(*designer);
    GuideShot("b4-styles-browser", "brander-styles");
    ClickAndWait(kTopStyleExample);
    const auto styled = Capture("b5-colour-bar-style");
    // The first photograph, a landscape, fills the canvas's width: the bar lies across its
    // bottom, with the logo at its left and the text at its right.
    EXPECT_GT(MeanDifference(*designer, *styled, 470, 610, 660, 36), 10) << "no colour bar on the canvas";

    Mark("the studio's logo chosen by its typed path");
    // The logo picker's first box asks for a file: the logo's whole path typed into the chooser
    // and one press of its button take it, and the logo replaces the bar's placeholder.
    const auto logo = home.Documents() / "Studio logo.png";
    {
        const auto picture = Picture::Create(240, 160);
        picture->Graphics()->SetForeColor(kStudioLogoColour);
        picture->Graphics()->FillRect(0, 0, 240, 160);
        const auto png = picture->Encode(Picture::FileFormat::PNG);
        testsupport::WriteFile(logo, std::string(png.begin(), png.end()));
    }
    ClickAndWait(kBranderLogoButton);
    GuideShot("b5-logo-picker", "brander-logo-picker");
    ChooseTypedPath(kAddLogoBox, "Choose a Logo", logo);
    if (HasFatalFailure())
        return;
    WaitForStill(10s);
    const auto withLogo = GuideShot("b5-logo", "image-brander");
    EXPECT_GT(MeanDifference(*styled, *withLogo, kBarLogo.x - 20, kBarLogo.y - 15, 40, 30), 10)
        << "the chosen logo is not in the bar" << Why();

    Mark("export before the style is applied: asked, and applied to all");
    Click(kExportIcon);
    ASSERT_TRUE(TakeTheDefaultAnswer("b6-unapplied-style-question", "brander-unapplied-style"))
        << "the export did not ask about the style on the screen" << Why();
    // The style applied to every photograph and the export panel open.
    WaitForStill(30s);
    const auto applied = Capture("b6-applied");
    // Every tile shown left of the export panel has its bar now: a strip across its photograph's
    // bottom.
    EXPECT_GT(ChangedFraction(*filled, *applied, 0, 130, 1300, 520), 0.01) << "the tiles show no style";

    Mark("batch export at two sizes");
    Click(kBatchMaxSize);
    desktop.Type("2048");
    Click(kBatchQuality);
    desktop.Type("90");
    ClickAndWait(kAddToBatchQueue);
    Click(kBatchMaxSize);
    desktop.Key("ctrl+a");
    desktop.Type("1024");
    Click(kBatchQuality);
    desktop.Key("ctrl+a");
    desktop.Type("85");
    ClickAndWait(kAddToBatchQueue);
    GuideShot("b7-export-sizes", "brander-export-sizes");

    Mark("into a folder that cannot be written: told why, nothing written, the panel stays");
    const auto locked = home.Documents() / "Locked for the client";
    std::filesystem::create_directories(locked);
    bool refusedLocked = false;
    {
        const testsupport::ScopedImmutable lock(locked);
        if (lock.Held()) {
            ExpectLoggedError("The folder \"" + locked.string() + "\" cannot be written to");
            ChooseFolder(kBatchExport, "Select Export Folder", locked);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(GoOnPastEnlargedPhotos("b7-locked-enlarged-photos"));
            const auto refusal = WaitForMessage(20s);
            GuideMessageShot("b7-locked-folder", "export-folder-refused", kExportCompleteMessage);
            EXPECT_FALSE(desktop.WindowShown(kExportWindowTitle))
                << "an export started into the locked folder";
            refusedLocked = MessageBoxShown();
            EXPECT_TRUE(refusedLocked) << "no message about the locked folder" << Why();
            KeyAndWait("Return");
            ASSERT_TRUE(desktop.ProgramRunning()) << "the program ended at the locked folder" << Why();
            EXPECT_TRUE(std::filesystem::is_empty(locked));
        }
    }
    const auto exportStart = std::chrono::steady_clock::now();
    ChooseFolder(kBatchExport, "Select Export Folder", branded);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(GoOnPastEnlargedPhotos("b7-enlarged-photos"))
        << "the thumbnail's enlargement went unmentioned";
    ASSERT_TRUE(desktop.WaitForWindow(kExportWindowTitle, 10s)) << "the export shows no progress" << Why();
    // Ctrl+Q once the progress window shows. On every core the files may all be written before the
    // key is taken, so the journey answers nothing and checks what the program defines for the
    // order it came in. Taken while the files are written: the program asks about the export, in
    // words, and the export's end answers the question; taken after the last file: nothing is
    // asked. Either way the program quits at the export's end by itself, its message of the end
    // left unread, whether it stood in front or was yet to come when the key was pressed.
    desktop.Key("ctrl+q");
    if (WaitUntil([&] { return MessageBoxShown() || !desktop.ProgramRunning(); }, 10s))
        Shot("b8-exporting-quit-asked");
    ASSERT_TRUE(desktop.WaitForProgramEnd(120s)) << "the program did not quit at the export's end" << Why();
    const double exportSeconds = Seconds(exportStart);
    const auto logged = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
    const std::string question = "QuitDuringWork | The export of 42 files into \"" + branded.string() +
                                 "\" is still at work. Quit when it has ended?";
    const bool asked = logged.find(question) != std::string::npos;
    // Any question asked names this export, and none was answered but by the export's end.
    EXPECT_EQ(logged.find("QuitDuringWork | ") == std::string::npos, !asked)
        << "the question did not name the export";
    if (asked)
        EXPECT_NE(logged.find(question + " The work ended first."), std::string::npos)
            << "the question was not answered by the export's end";
    std::printf("Ctrl+Q during the batch export: %s\n", asked ? "taken while the files were written, asked"
                                                              : "taken after the last file, nothing asked");

    if (refusedLocked) {
        // The message named the folder and why: the run logs what it told.
        const auto log = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
        EXPECT_NE(
            log.find("The export did not start: The folder \"" + locked.string() + "\" cannot be written to"),
            std::string::npos);
    }

    Mark("checks of the exported files");
    // Every photograph once in each size's folder, named after its image in the project.
    std::map<std::string, bool> portraits; // by exported name
    for (const char body : {'A', 'B'})
        for (int number = 1; number <= (body == 'A' ? journey::kPhotosPerBody : 8); ++number) {
            char name[32];
            std::snprintf(name, sizeof name, body == 'A' ? "IMG_%04d.jpg" : "IMG_%04d (2).jpg", number);
            const int orientation = journey::BodyOrientation(number);
            portraits[name] = orientation == 6 || orientation == 8;
        }
    ASSERT_EQ(portraits.size(), 20u);
    int written = 0;
    for (const auto& [folder, longSide] :
         {std::pair{"jpg-90-2048px", 2048}, std::pair{"jpg-85-1024px", 1024}}) {
        SCOPED_TRACE(folder);
        std::set<std::string> files;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(branded / folder, ignored))
            files.insert(entry.path().filename().string());
        std::set<std::string> expected;
        for (const auto& [name, portrait] : portraits)
            expected.insert(name);
        expected.insert(journey::kThumbnailName);
        EXPECT_EQ(files, expected);
        // The thumbnail, enlarged as the photographer agreed, in the size's long side.
        if (const auto thumbnail =
                testsupport::ReadJpeg(testsupport::ReadFile(branded / folder / journey::kThumbnailName))) {
            ++written;
            EXPECT_EQ(thumbnail->width, longSide);
            EXPECT_NEAR(thumbnail->height, longSide * journey::kThumbnailHeight / journey::kThumbnailWidth,
                        1);
        } else {
            ADD_FAILURE() << "no thumbnail file";
        }
        for (const auto& [name, portrait] : portraits) {
            SCOPED_TRACE(name);
            const auto file = branded / folder / name;
            if (!std::filesystem::exists(file))
                continue;
            ++written;
            const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(file));
            ASSERT_TRUE(jpeg);
            // Upright: a portrait stored sideways is taller than wide, and the file says so.
            EXPECT_EQ(std::max(jpeg->width, jpeg->height), longSide);
            EXPECT_EQ(jpeg->height > jpeg->width, portrait) << jpeg->width << " x " << jpeg->height;
            const auto orientation =
                testsupport::RunProgram({"identify", "-format", "%[EXIF:Orientation]", file.string()});
            ASSERT_TRUE(orientation);
            EXPECT_TRUE(orientation->empty() || *orientation == "1") << "EXIF orientation " << *orientation;
            EXPECT_EQ(jpeg->iccProfile, SRGBProfile());
            // The style's bar: a tenth of two thirds of the long side high, a twentieth of it
            // above the bottom, lightening the photograph under it; the studio's red logo at its
            // left, and the black text at its right, the only dark pixels in it.
            const double scale = 2.0 / 3.0 * longSide;
            const int barTop = jpeg->height - static_cast<int>(0.15 * scale) + 3;
            const int barBottom = jpeg->height - static_cast<int>(0.05 * scale) - 3;
            const auto brightness = [&](int y) {
                double sum = 0;
                for (int x = jpeg->width / 3; x < jpeg->width * 2 / 3; x += 4) {
                    const Colour c = jpeg->Pixel(x, y);
                    sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
                }
                return sum / (jpeg->width / 12);
            };
            const double inBar = brightness((barTop + barBottom) / 2);
            EXPECT_GT(inBar, brightness(barBottom + static_cast<int>(0.03 * scale)) + 60) << "no colour bar";
            EXPECT_GT(inBar, brightness(barTop - static_cast<int>(0.03 * scale)) + 60) << "no colour bar";
            int logo = 0;
            int text = 0;
            for (int y = barTop; y < barBottom; ++y)
                for (int x = 0; x < jpeg->width; ++x) {
                    const Colour c = jpeg->Pixel(x, y);
                    logo += x < 0.2 * scale && Near(c, kStudioLogoColour, 40);
                    text += x > jpeg->width - 0.35 * scale && ((c >> 16) & 0xFF) < 70 &&
                            ((c >> 8) & 0xFF) < 70 && (c & 0xFF) < 70;
                }
            EXPECT_GT(logo, longSide / 8) << "no logo in the bar";
            EXPECT_GT(text, longSide / 20) << "no text in the bar";
        }
    }
    EXPECT_EQ(written, 42);
    std::printf("batch export of 21 photographs in 2 sizes (%d files): %.1f s\n", written, exportSeconds);
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// A shoot played as a slideshow from the image browser, with a built-in track chosen in the
// options, on the screen that holds the program's window: the show covers the whole screen,
// plays the photographs one after the other (an EXIF-rotated portrait upright among them), and
// Escape ends it before its end, back in the image browser. The chosen track is kept for the next
// show.
TEST_F(Journey, AShootPlayedAsASlideshowWithATrackUntilEscape) {
    const auto shoot = home.Documents() / "Two cameras";
    journey::WriteTwoBodiesShoot(shoot);
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos("Two cameras/bodyA", "s1");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(CloseImportSummary("s1-import-summary"));

    ClickAndWait(kImageBrowserButton);
    GuideShot("s2-image-browser", "image-browser-review");
    ClickAndWait(kSlideshowButton);
    GuideShot("s3-slideshow-options", "slideshow-options", kSlideshowOptions);
    ClickAndWait(kAudioTrackDropDown);
    GuideShot("s3-tracks", "slideshow-tracks", kSlideshowOptionsAndTracks);
    ClickAndWait(kThirdTrack);
    Shot("s3-track-chosen");
    Click(kPlaySlideshow);

    // The show's black covers every corner of the screen, the menu bar too, around the photograph.
    const auto covering = [](const Picture& screen) {
        for (const auto& corner : {At{3, 3}, At{1596, 3}, At{3, 996}, At{1596, 996}})
            if (!Near(screen.Pixel(corner.x, corner.y), 0x000000, 8))
                return false;
        return !Near(screen.Pixel(800, 500), 0x000000, 8);
    };
    const auto first = desktop.WaitForScreen(covering, 20s);
    const auto playStart = std::chrono::steady_clock::now();
    desktop.Shot(screens / "s4-playing.png");
    ASSERT_TRUE(covering(*first)) << "the show does not cover the screen" << Why();
    // A landscape fills the screen's width but for a margin, a portrait only its middle: the
    // bodies' photographs 1 to 3 are landscapes, the fourth a portrait stored sideways.
    const auto landscape = [&](const Picture& screen) {
        return covering(screen) && !Near(screen.Pixel(300, 500), 0x000000, 8);
    };
    const auto portrait = [&](const Picture& screen) {
        return covering(screen) && Near(screen.Pixel(300, 500), 0x000000, 8) &&
               !Near(screen.Pixel(700, 500), 0x000000, 8);
    };
    EXPECT_TRUE(landscape(*first)) << "the first photograph is no landscape";
    const auto upright = desktop.WaitForScreen(portrait, 40s);
    desktop.Shot(screens / "s5-portrait.png");
    EXPECT_TRUE(portrait(*upright)) << "no upright portrait among the photographs shown";
    const auto later = desktop.WaitForScreen(
        [&](const Picture& screen) {
            return landscape(screen) && MeanDifference(*first, screen, 200, 100, 1200, 800) > 5;
        },
        20s);
    desktop.Shot(screens / "s6-next-photograph.png");
    EXPECT_GT(MeanDifference(*first, *later, 200, 100, 1200, 800), 5) << "the show stays on one photograph";
    const double played = Seconds(playStart);

    // Twelve photographs of two seconds each and their cross-fades take longer than this: Escape
    // ends the show, and the image browser is back.
    desktop.Key("Escape");
    const auto escaped = std::chrono::steady_clock::now();
    const auto ended = desktop.WaitForScreen([&](const Picture& screen) { return !covering(screen); }, 10s);
    desktop.Shot(screens / "s7-ended.png");
    EXPECT_FALSE(covering(*ended)) << "Escape did not end the show" << Why();
    EXPECT_LT(Seconds(escaped), 5.0) << "the show ended only by itself";
    EXPECT_LT(played, 40.0);
    EXPECT_TRUE(desktop.ProgramRunning()) << Why();
    KeyAndWait("Escape");
    Shot("s8-project");
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    // The options the show played with, as the next show starts with them.
    // The application database as the program left it.
    App app{testsupport::Connections()};
    app.Register();
    DatabaseManager::Instance();
    SlideshowOptionsData options(SettingsManager::Instance());
    ASSERT_TRUE(options.AudioTrack) << "no track kept";
    EXPECT_EQ(options.AudioTrack->Title, kChosenTrack);
    EXPECT_TRUE(SlideshowMusic::OpenTrack(*options.AudioTrack)) << "the track has no sound to play";
    SettingsManager::ResetForTesting();
    DatabaseManager::ResetForTesting();
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// A client's list of thirty file names, typed as clients send them (some without their
// extension, some in other letter case, one a line or separated by commas), two of them not in
// the shoot: the image finder marks the project's 28 photographs as favourites, then copies the
// 28 files from the shoot's folder to the client's folder; both reviews name the two missing.
TEST_F(Journey, AClientsListFoundMarkedAsFavouritesAndCopied) {
    constexpr std::size_t kShot = 30;
    journey::WriteShoot(ShootFolder(), kShot);
    const auto plan = journey::ShootPlan();
    // Every photograph but the fourth and the ninth, and two the shoot lacks.
    std::vector<std::string> lines;
    std::set<std::string> wanted;
    for (std::size_t i = 0; i < kShot; ++i) {
        if (i == 3 || i == 8)
            continue;
        const std::string& name = plan[i].name;
        wanted.insert(name);
        const std::string stem = name.substr(0, name.find('.'));
        if (i % 3 == 0)
            lines.push_back(stem);
        else if (i % 7 == 0)
            lines.push_back("dsc" + name.substr(3));
        else
            lines.push_back(name);
    }
    const std::vector<std::string> missing{"DSC_1047", "DSC_1052.jpg"};
    lines.insert(lines.begin() + 10, missing[0]);
    lines.push_back(missing[1]);
    ASSERT_EQ(lines.size(), 30u);
    ASSERT_EQ(wanted.size(), 28u);
    const auto typeTheList = [&](const std::vector<std::string>& names) {
        // Five names a line, separated by commas.
        Click(kFinderNameList);
        for (std::size_t i = 0; i < names.size(); i += 5) {
            std::string line;
            for (std::size_t j = i; j < std::min(i + 5, names.size()); ++j)
                line += (j == i ? "" : ", ") + names[j];
            desktop.Type(line);
            if (i + 5 < names.size())
                desktop.Key("Return");
        }
    };
    const auto selects = home.Documents() / "Client selects";
    std::filesystem::create_directories(selects);
    const auto chooseFolder = [&](At browse, const std::string& title, const std::filesystem::path& folder) {
        ChooseFolder(browse, "^" + title + "$", folder);
    };
    // The client's list unless other names are given; the steps kept as the guide's pictures when
    // asked.
    const auto finderShot = [&](const std::string& shot, const std::string& picture, ForTheGuide guide) {
        if (guide == ForTheGuide::Yes)
            GuideShot(shot, picture, kWizardArea);
        else
            Shot(shot);
    };
    const auto openTheFinder = [&](At action, const std::string& shot,
                                   const std::optional<std::vector<std::string>>& names = std::nullopt,
                                   ForTheGuide guide = ForTheGuide::No) {
        OpenTheImageFinder();
        if (HasFatalFailure())
            return;
        ClickAndWait(action);
        finderShot(shot + "-action", "finder-action", guide);
        ClickAndWait(kWizardNext);
        typeTheList(names ? *names : lines);
        WaitForStill(10s);
        finderShot(shot + "-name-list", "finder-name-list", guide);
    };
    // The review's count, and under it the line naming the two missing names, which only a
    // search that has ended shows.
    const auto review = [&](const std::string& shot, ForTheGuide guide = ForTheGuide::No) {
        const auto reviewed = desktop.WaitForScreen(
            [&](const Picture& screen) {
                return HasText(screen, kFinderCount) && HasText(screen, kFinderNotFound);
            },
            60s);
        finderShot(shot + "-review", "image-finder", guide);
        EXPECT_TRUE(HasText(*reviewed, kFinderCount)) << "the search did not end" << Why();
        EXPECT_TRUE(HasText(*reviewed, kFinderNotFound)) << "the missing names are not told" << Why();
    };

    Mark("new project and the shoot");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos(ShootFolder().filename().string(), "f1");
    if (HasFatalFailure())
        return;
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    EXPECT_FALSE(CloseImportSummary("f1-import-summary"));

    Mark("the project's photographs of the list marked as favourites");
    openTheFinder(kSearchProjectFilesAction, "f2", std::nullopt, ForTheGuide::Yes);
    if (HasFatalFailure())
        return;
    const auto favouritesSearchStart = std::chrono::steady_clock::now();
    Click(kWizardNext); // straight on to the review: no folder is needed
    review("f3", ForTheGuide::Yes);
    const double favouritesSearch = Seconds(favouritesSearchStart);
    const auto favouritesStart = std::chrono::steady_clock::now();
    Click(kWizardNext);
    const auto marked =
        desktop.WaitForScreen([&](const Picture& screen) { return HasText(screen, kFinderResult); }, 30s);
    const double favouritesSeconds = Seconds(favouritesStart);
    WaitForStill(10s);
    finderShot("f4-marked", "finder-marked", ForTheGuide::Yes);
    EXPECT_TRUE(HasText(*marked, kFinderResult)) << "no result" << Why();
    ClickAndWait(kWizardNext); // Finish

    Mark("the list's files copied from the shoot to the client's folder");
    openTheFinder(kCopyToFolderAction, "f5");
    if (HasFatalFailure())
        return;
    ClickAndWait(kWizardNext);
    chooseFolder(kBrowseSource, "Source", ShootFolder());
    if (HasFatalFailure())
        return;
    chooseFolder(kBrowseDestination, "Destination", selects);
    if (HasFatalFailure())
        return;
    finderShot("f6-location", "finder-location", ForTheGuide::Yes);
    const auto copySearchStart = std::chrono::steady_clock::now();
    Click(kWizardNext);
    review("f7");
    const double copySearch = Seconds(copySearchStart);
    const auto copyStart = std::chrono::steady_clock::now();
    Click(kWizardNext);
    const auto copied =
        desktop.WaitForScreen([&](const Picture& screen) { return HasText(screen, kFinderResult); }, 60s);
    const double copySeconds = Seconds(copyStart);
    WaitForStill(10s);
    finderShot("f8-copied", "finder-copied", ForTheGuide::Yes);
    EXPECT_TRUE(HasText(*copied, kFinderResult)) << "no result" << Why();
    ClickAndWait(kWizardNext);
    Shot("f9-project");

    Mark("a second camera's photograph of a name, found by the name the camera gave it");
    // Both bodies wrote IMG_0005.JPG: the import adds the second beside the first as
    // "IMG_0005 (2).JPG", and the client's line, typed as clients type it, finds both.
    journey::WriteTwoBodiesShoot(home.Documents() / "Two cameras");
    AddPhotos("Two cameras/bodyA", "f10-bodyA");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(CloseImportSummary("f10-bodyA-summary"));
    AddPhotos("Two cameras/bodyB", "f11-bodyB");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(CloseImportSummary("f11-bodyB-summary")) << "the clashing names went unmentioned" << Why();
    const std::string clashing = "IMG_0005";
    openTheFinder(kSearchProjectFilesAction, "f12", std::vector<std::string>{clashing + ".jpg"});
    if (HasFatalFailure())
        return;
    Click(kWizardNext);
    const auto both = desktop.WaitForScreen(
        [&](const Picture& screen) {
            return HasText(screen, kFinderCount) && HasText(screen, kFinderFoundSeveral);
        },
        60s);
    desktop.Shot(screens / "f13-review.png");
    EXPECT_TRUE(HasText(*both, kFinderFoundSeveral))
        << "the line that found two photographs is not told" << Why();
    Click(kWizardNext);
    const auto markedBoth =
        desktop.WaitForScreen([&](const Picture& screen) { return HasText(screen, kFinderResult); }, 30s);
    WaitForStill(10s);
    Shot("f14-marked");
    EXPECT_TRUE(HasText(*markedBoth, kFinderResult)) << "no result" << Why();
    ClickAndWait(kWizardNext); // Finish
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    Mark("checks of the project and the copies");
    std::set<std::string> favourites;
    const auto images = journey::ReadSavedImages(ProjectFile());
    EXPECT_EQ(images.size(), kShot + 2 * journey::kPhotosPerBody);
    for (const auto& image : images)
        if (image.favourite)
            favourites.insert(image.fileName);
    auto wantedWithBoth = wanted;
    wantedWithBoth.insert({clashing + ".JPG", clashing + " (2).JPG"});
    EXPECT_EQ(favourites, wantedWithBoth);
    std::set<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(selects)) {
        copies.insert(entry.path().filename().string());
        EXPECT_EQ(testsupport::ReadFile(entry.path()),
                  testsupport::ReadFile(ShootFolder() / entry.path().filename()))
            << entry.path().filename() << " is no whole copy";
    }
    EXPECT_EQ(copies, wanted);
    // As the journey sees them: each from its click to the screen that shows its end.
    std::printf("image finder, 30 names among the project's %zu photographs: found in %.1f s, 28 marked as "
                "favourites in %.1f s\n",
                kShot, favouritesSearch, favouritesSeconds);
    std::printf("image finder, 30 names in the shoot's folder: found in %.1f s, 28 copied in %.1f s\n",
                copySearch, copySeconds);
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// The finder copying 1,200 photographs of a phone's cards into the client's folder: Ctrl+Q a moment
// into the copy asks, naming the copy, instead of ending the program under it; Escape keeps the
// program and the copy going; Ctrl+Q again and Return (Quit When It Ends) quits once the last
// photograph is copied, every copy whole and under its own name, nothing left for the next start.
TEST_F(Journey, CtrlQDuringTheFindersCopyOfTwelveHundredPhotographsAsksAndQuitsWhenItEnds) {
    constexpr int kCopied = 1200;
    const auto cards = home.Documents() / "Phone cards";
    {
        const auto card = home.Root() / "card";
        journey::WritePhoneCard(card, 40);
        std::vector<std::filesystem::path> snapshots;
        for (const auto& entry : std::filesystem::directory_iterator(card))
            snapshots.push_back(entry.path());
        std::sort(snapshots.begin(), snapshots.end());
        std::filesystem::create_directories(cards);
        for (int i = 0; i < kCopied; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "PXL_%04d.jpg", i + 1);
            std::filesystem::copy_file(snapshots[static_cast<std::size_t>(i) % snapshots.size()],
                                       cards / name);
        }
    }
    const auto selects = home.Documents() / "Client selects";
    std::filesystem::create_directories(selects);

    Mark("new project, the finder's copy of every photograph of the cards");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    OpenTheImageFinder();
    if (HasFatalFailure())
        return;
    ClickAndWait(kCopyToFolderAction);
    ClickAndWait(kWizardNext);
    // No names: every photograph.
    ClickAndWait(kWizardNext);
    ChooseFolder(kBrowseSource, "^Source$", cards);
    if (HasFatalFailure())
        return;
    ChooseFolder(kBrowseDestination, "^Destination$", selects);
    if (HasFatalFailure())
        return;
    Click(kWizardNext);
    const auto reviewed =
        desktop.WaitForScreen([&](const Picture& screen) { return HasText(screen, kFinderCount); }, 60s);
    WaitForStill(20s);
    Shot("c1-review");
    ASSERT_TRUE(HasText(*reviewed, kFinderCount)) << "the search did not end" << Why();

    Mark("Ctrl+Q a moment into the copy asks; Escape keeps copying");
    Click(kWizardNext);
    Pause(300ms);
    // The question: a window of its own over the middle of the screen.
    const auto questionShown = [&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!desktop.MessageBoxOver(kQuestionMessage.x, kQuestionMessage.y))
            if (std::chrono::steady_clock::now() > deadline || !desktop.ProgramRunning())
                return false;
        return true;
    };
    desktop.Key("ctrl+q");
    const bool asked = questionShown();
    Shot("c2-asked");
    ASSERT_TRUE(asked) << "Ctrl+Q asked nothing" << Why();
    ASSERT_TRUE(desktop.ProgramRunning()) << "the program ended under the copy" << Why();
    desktop.Key("Escape");
    Pause(500ms);
    ASSERT_TRUE(desktop.ProgramRunning()) << "Cancel quit" << Why();

    Mark("Ctrl+Q again: Quit When It Ends");
    desktop.Key("ctrl+q");
    // Asked again while the copy runs; a copy that ended meanwhile quits at once.
    if (questionShown()) {
        Shot("c3-asked-again");
        desktop.Key("Return");
    }
    ASSERT_TRUE(desktop.WaitForProgramEnd(180s)) << "the program did not quit at the copy's end" << Why();

    Mark("checks of the copies");
    int whole = 0;
    for (const auto& entry : std::filesystem::directory_iterator(selects)) {
        const auto name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".")) << name << " was left beside the copies";
        EXPECT_EQ(testsupport::ReadFile(entry.path()), testsupport::ReadFile(cards / name)) << name;
        ++whole;
    }
    EXPECT_EQ(whole, kCopied) << "the program quit before the copy's end";
    EXPECT_TRUE(!std::filesystem::exists(home.AppData() / "RunningWork") ||
                std::filesystem::is_empty(home.AppData() / "RunningWork"))
        << "work was left for the next start";
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// An album of a shoot and a phone's card of mostly small photographs, taken the morning before,
// exported for the web through the real window: the automatic design leaves the phone's small
// copies out, says so, and leaves no page blank; the export ends with its word, "Export
// Complete", and writes one file a spread, 1000 pixels high, each showing the spread it is named
// after, and none blank on either of its pages. Exported again into another folder, the shoot's card is
// pulled while the export's options are open (a card reader unplugged): the export lists the missing
// photographs before it writes; answered Export Anyway, no spread is delivered with empty frames under
// "Export Complete", the end says how many files could not be written, and the log names each with the
// photograph it lost.
TEST_F(Journey, AnAlbumExportedForTheWebAndAgainWhileItsCardIsPulled) {
    constexpr At kExportForWeb{1526, 235}; // the third option, under Print and Proofer
    constexpr int kPhoneSnapshots = 36;
    journey::WriteShoot(ShootFolder(), 24);
    journey::WritePhoneCard(home.Documents() / "Phone", kPhoneSnapshots);
    Mark("new project and the shoot");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    AddPhotos(ShootFolder().filename().string(), "w3");
    if (HasFatalFailure())
        return;
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    CloseImportSummary("w3-import-summary");
    AddPhotos("Phone", "w3-phone");
    if (HasFatalFailure())
        return;
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    CloseImportSummary("w3-phone-import-summary");

    Mark("album wizard and automatic design");
    MakeAVeniceAlbumDesignedAutomatically("Web album", 8);
    if (HasFatalFailure())
        return;
    // The messenger's copies are too small for any frame of the album: left out, and said so.
    EXPECT_TRUE(WaitForLogLine(std::to_string(kPhoneSnapshots - kPhoneSnapshots / 6) +
                                   " photographs left out: too small to print sharp",
                               20s))
        << "the design did not leave the phone's small copies out" << Why();
    SaveTheProject();

    // A message box of any length covers the middle of the screen, mostly in its ground where
    // the planner shows photographs and white; it is a window of its own there, not what a closed
    // question left on a main window that has not drawn itself again yet.
    const auto messageShown = [&](const Picture& screen) {
        int ground = 0;
        for (int y = 400; y < 440; ++y)
            for (int x = 730; x < 860; ++x)
                ground += Near(screen.Pixel(x, y), kMessageGround) ? 1 : 0;
        return ground > 40 * 130 * 4 / 10 && desktop.MessageBoxOver(795, 420);
    };
    // The export panel's web export into `folder`, `beforeExport` run while its options are open;
    // past the question about photographs when `asked`; returns once the export has ended. A short
    // export may show its progress and end between two looks at the screen, so its end is waited
    // for, not its progress window.
    const auto exportForTheWeb = [&](const std::filesystem::path& folder, const std::string& shot, bool asked,
                                     const std::function<void()>& beforeExport) {
        OpenExportOptions(kExportForWeb, folder);
        if (HasFatalFailure())
            return;
        Shot(shot + "-options");
        if (beforeExport)
            beforeExport();
        Click(kExportOptionsExport);
        ASSERT_TRUE(desktop.WaitForNoWindow("Export Options", 20s)) << "the options stay open" << Why();
        if (asked) {
            ASSERT_TRUE(GoOnPastEnlargedPhotos(shot + "-photographs"))
                << "the export did not list the photographs it cannot read" << Why();
            // The answer is taken once the question has closed: any message box from then on is
            // the end's.
            ASSERT_TRUE(WaitForLogLine("Photographs told of: Export Anyway", 20s))
                << "the question did not take Export Anyway" << Why();
        }
        ASSERT_TRUE(desktop.WaitForNoWindow(kExportWindowTitle, 120s)) << "the export did not end" << Why();
    };

    Mark("export for the web");
    // None of the shoot's photographs is enlarged at the web's size, and none is damaged.
    exportForTheWeb(WebFolder(), "w6", false, {});
    if (HasFatalFailure())
        return;
    const auto complete = desktop.WaitForScreen(messageShown, 120s);
    Shot("w6-export-complete");
    EXPECT_TRUE(complete && messageShown(*complete)) << "the web export ended without a word" << Why();
    // Nothing failed before that word.
    EXPECT_EQ(testsupport::ReadFile(home.AppData() / AppLog::kLogFileName).find("could not be"),
              std::string::npos)
        << "the web export failed files" << Why();
    KeyAndWait("Return");
    std::vector<std::string> webFiles;
    for (const auto& entry : std::filesystem::directory_iterator(WebFolder()))
        webFiles.push_back(entry.path().filename().string());
    std::sort(webFiles.begin(), webFiles.end());

    Mark("again, the card pulled while the options are open");
    const auto again = WebFolder() / "Again";
    std::filesystem::create_directories(again);
    const auto pulled = home.Documents() / "Pulled card";
    // Every photograph read while the card is out is logged as unreadable where it was.
    ExpectLoggedError(ShootFolder().string());
    ExpectLoggedError("JPEGImporterMBS | Will make one additional attempt.");
    exportForTheWeb(again, "w7", true, [&] { std::filesystem::rename(ShootFolder(), pulled); });
    if (HasFatalFailure())
        return;
    const auto told = desktop.WaitForScreen(messageShown, 120s);
    Shot("w7-export-end");
    EXPECT_TRUE(told && messageShown(*told)) << "no message at the export's end" << Why();
    KeyAndWait("Return");
    std::filesystem::rename(pulled, ShootFolder());
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    Mark("checks of the delivered files");
    const auto pages = journey::ReadSavedAlbum(ProjectFile(), "001-002.jpg", nullptr, "Web album");
    ASSERT_EQ(pages.size(), 4u) << "eight pages in four spreads";
    std::vector<std::string> names;
    for (const auto& page : pages)
        names.push_back(page.fileName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(webFiles, names) << "one file a spread";
    ASSERT_TRUE(pages[0].rendering);
    EXPECT_TRUE(testsupport::DeliveredFileShows(WebFolder() / "001-002.jpg", {.shows = pages[0].rendering}));
    for (const auto& name : webFiles) {
        const auto read = testsupport::ReadDeliveredFile(WebFolder() / name);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->height, 1000) << name;
        // Each page of the spread shows photographs: a tenth of it at least is far from the
        // page's white.
        for (const int half : {0, 1}) {
            int shown = 0;
            int looked = 0;
            for (int y = 0; y < read->height; y += 4)
                for (int x = half * read->width / 2; x < (half + 1) * read->width / 2; x += 4) {
                    shown += Near(read->picture->Pixel(x, y), 0xFFFFFF, 40) ? 0 : 1;
                    ++looked;
                }
            EXPECT_GT(shown * 10, looked)
                << name << ": its " << (half == 0 ? "left" : "right") << " page is blank";
        }
    }
    // Every spread that lost its photographs is named in the log and was not written.
    const std::string log = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
    int lost = 0;
    for (const auto& name : names) {
        const bool named =
            log.find(name + ": the photograph \"" + ShootFolder().string()) != std::string::npos;
        EXPECT_NE(named, std::filesystem::exists(again / name)) << name;
        lost += named ? 1 : 0;
    }
    EXPECT_GT(lost, 0) << "no spread lost its photographs";
    std::printf("%6.1f s: done, %d of %zu spreads lost their photographs\n", Seconds(testStart), lost,
                names.size());
}

} // namespace
