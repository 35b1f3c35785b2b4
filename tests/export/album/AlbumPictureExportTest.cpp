// The album picture exports: the dialogue from the folder to the run, what each target hands to
// the page export run, the page range, the colour profile, the autosave around the run, and the
// messages at the end.
#include "ExportPanelFixture.h"

#include "canvas/design/FramesAtPrintSize.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "export/album/AlbumExportTimer.h"
#include "export/album/AlbumFileNames.h"
#include "export/album/ExportOptionsWindow.h"
#include "export/run/ExportRun.h"
#include "export/run/PhotoWarnings.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/ProfileDescription.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Timer.h"
#include "support/CameraPhotos.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/styled/TextMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

using namespace exportpanelfixtures;
namespace fs = std::filesystem;

namespace {

constexpr platform::Point kRangeField{120, 80};
constexpr platform::Point kAdobeRgb{40, 181};
constexpr platform::Point kMatchImages{40, 205};
constexpr platform::Point kExportButton{318, 312};

// The album with a title on each page, so that no page is written blank.
std::shared_ptr<Album> Titled(std::shared_ptr<Album> album) {
    for (const auto& page : album->Pages) {
        auto title = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        title->SetCentre(0.5, 0.5, {});
        title->SetWidthPercent(0.9, {});
        title->SetText("Anna & Tom", {});
        page->AddChild(title, {});
    }
    return album;
}

class AlbumPictureExportTest : public ExportPanelTest {
protected:
    AlbumPictureExportTest() {
        fs::create_directories(Folder());
        // Reports every page (writing a small file under each name when asked to), or the first
        // alone when the photographer stops the run.
        panelServices.RunPages = [this](const PageExportRun& run) {
            runs.push_back(run);
            autosaveDuringRun = ProjectManager::Instance().Autosave().Timer().GetMode();
            if (runFails)
                throw FException("render failed");
            if (runWrites)
                for (const auto& file :
                     AlbumExportTimer::AlbumFiles(*run.Folder, run.Pages, {run.HasCover, run.HasSingle},
                                                  run.SplitSpreads, run.ProoferAdjustments))
                    testsupport::WriteFile(file.NativePath(), "picture");
            ExportRun::WriteReport report;
            for (const auto& page : run.Pages) {
                report.Files.push_back(
                    {AlbumFileNames{run.HasCover, run.HasSingle}.PageFileName(*page), {}, {}});
                if (runStops) {
                    report.Stopped = true;
                    break;
                }
            }
            return report;
        };
        autosaveBefore = ProjectManager::Instance().Autosave().Timer().GetMode();
    }

    fs::path Folder() const { return home.Root() / "Exports"; }

    // The folder is chosen, then the user does `inOptions` in the options window and exports.
    void ChooseFolderAndExport(std::function<void(testsupport::SyntheticInput&)> inOptions = {}) {
        dialogs->QueueFile(Folder().string());
        dialogs->QueueModal([inOptions] {
            testsupport::SyntheticInput input(ExportOptionsWindow::kExportOptions);
            if (inOptions)
                inOptions(input);
            input.Click(kExportButton);
        });
    }
    static std::function<void(testsupport::SyntheticInput&)> TypeRange(const std::string& range) {
        return [range](testsupport::SyntheticInput& input) {
            input.Click(kRangeField);
            for (const char c : range)
                input.Type(c);
        };
    }
    std::vector<std::shared_ptr<CanvasContent>> PagesOf(const Album& album,
                                                        const std::vector<int>& positions) {
        std::vector<std::shared_ptr<CanvasContent>> pages;
        for (const int position : positions)
            pages.push_back(album.Pages.at(static_cast<std::size_t>(position)));
        return pages;
    }
    static std::string ShortDisclaimerFor(const std::string& profile) {
        return Extensions::ReplaceFirst(ABExporterPanel::kDisclaimerShortTxt, "$PROFILE_NAME",
                                        "the " + ProfileDescription(profile));
    }

    std::vector<PageExportRun> runs;
    bool runWrites = false;
    bool runStops = false;
    bool runFails = false;
    platform::Timer::Mode autosaveBefore{};
    platform::Timer::Mode autosaveDuringRun{};
};

TEST_F(AlbumPictureExportTest, APrintExportHandsEveryPageToTheRunAtFullSizeAndEndsWithTheDisclaimer) {
    const auto album = OpenAlbum("CSDDS");
    const auto panel = OpenPanel();
    ChooseFolderAndExport();
    panel->ExportJpg(ABExporterPanel::kPrintMode);

    ASSERT_EQ(runs.size(), 1u);
    const auto& run = runs[0];
    EXPECT_EQ(run.Pages, album->GetPages());
    EXPECT_TRUE(run.HasCover);
    EXPECT_TRUE(run.HasSingle);
    EXPECT_EQ(run.Folder->NativePath(), Folder());
    EXPECT_EQ(run.Exporter->Quality, 100);
    EXPECT_EQ(run.Exporter->ColorProfile, SRGBProfile());
    EXPECT_EQ(run.FixedWidth, -1);
    EXPECT_EQ(run.FixedHeight, -1);
    EXPECT_FALSE(run.SplitSpreads);
    EXPECT_FALSE(run.ProoferAdjustments);
    EXPECT_FALSE(run.ExportFileNames);
    EXPECT_TRUE(Shown(ShortDisclaimerFor(SRGBProfile())));
    EXPECT_EQ(SettingsManager::Instance().GetPreference(ABExporterPanel::kExportFolderPreference).ToText(),
              Folder().string());
}

// Before any export writes, the photographs its files would show enlarged beyond what looks
// sharp (the designer's badge threshold) are listed with the page they land on, at the size each
// file is written: a web or proofer page is 1000 pixels high where the print is 1800, so a
// photograph enlarged at print size can be sharp on the web. Just below the threshold nothing is
// asked; just above, Cancel exports nothing and Export Anyway goes on.
TEST_F(AlbumPictureExportTest, PhotographsEnlargedBeyondSharpAtTheSizeWrittenAreListedBeforeTheExport) {
    const auto album = OpenAlbum("D"); // 12 x 6 inches at 300 dpi: 3600 x 1800 pixels
    const auto& page = album->Pages[0];
    // One photograph filling the page: its frame's print size, whatever the photograph.
    const auto placeOnPage = [&](const std::shared_ptr<Image>& photo) {
        page->SetChildren({}, {});
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        zone->AddImage(photo, {});
        page->AddChild(zone, {});
    };
    placeOnPage(
        testsupport::CameraPhoto(home.Root(), "phone", "PXL_20260612_101530.jpg", 0x3366CC, 300, 150));
    double frameWidth = 0;
    double frameHeight = 0;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone&, const PlacedFrame& frame) {
        frameWidth = frame.Width() * frame.Frame()->Scale();
        frameHeight = frame.Height() * frame.Frame()->Scale();
    });
    ASSERT_GT(frameWidth, 1000);
    struct Case {
        const char* mode;
        double enlargedAtPrint;    // the photograph's enlargement in the print file
        std::optional<int> answer; // to the question, when one is asked
        const char* heading;
        std::vector<std::string> files{"001-002.jpg"}; // where the question says it lands
    };
    const char* printHeading = AlbumPictureExport::kEnlargedPhotosTxt;
    const char* webHeading = "Some photographs are too small for pages 1000 px high and will be enlarged:";
    const double toWeb = 1800.0 / 1000.0; // a photograph enlarged so at print is sharp on the web
    const Case cases[] = {
        {ABExporterPanel::kPrintMode, 1.34, std::nullopt, nullptr},
        {ABExporterPanel::kPrintMode, 1.36, 1, printHeading},
        {ABExporterPanel::kPrintMode, 1.36, 0, printHeading},
        // The photograph spans the fold: it lands on both pages of the split spread.
        {ABExporterPanel::kSplitsMode, 1.36, 1, printHeading, {"001.jpg", "002.jpg"}},
        {ABExporterPanel::kWebMode, 1.34 * toWeb, std::nullopt, nullptr},
        {ABExporterPanel::kWebMode, 1.36 * toWeb, 1, webHeading},
        {ABExporterPanel::kWebMode, 1.36 * toWeb, 0, webHeading},
        {ABExporterPanel::kProoferMode, 1.36 * toWeb, 1, webHeading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' at " + std::to_string(c.enlargedAtPrint) +
                     (c.answer ? " answered " + std::to_string(*c.answer) : ""));
        // A photograph of the frame's shape, that many times smaller than the frame prints.
        const int number = static_cast<int>(&c - cases);
        placeOnPage(testsupport::CameraPhoto(home.Root(), "phone",
                                             "PXL_20260612_10153" + std::to_string(number) + ".jpg", 0x3366CC,
                                             static_cast<int>(std::ceil(frameWidth / c.enlargedAtPrint)),
                                             static_cast<int>(std::ceil(frameHeight / c.enlargedAtPrint))));
        runs.clear();
        const auto asked = dialogs->ShownDialogs().size();
        if (c.answer)
            dialogs->QueueAnswer(*c.answer);
        ChooseFolderAndExport();
        OpenPanel()->ExportJpg(c.mode);
        EXPECT_EQ(runs.size(), c.answer == 1 ? 0u : 1u);
        const auto shown = dialogs->ShownDialogs();
        const auto question =
            std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(asked), shown.end(), [](const auto& d) {
                return d.buttons == std::vector<std::string>{"Export Anyway", "Cancel"};
            });
        ASSERT_EQ(question != shown.end(), c.answer.has_value());
        if (question == shown.end())
            continue;
        EXPECT_EQ(question->message, c.heading);
        const std::string name = "PXL_20260612_10153" + std::to_string(number) + ".jpg";
        std::string lines;
        for (const auto& file : c.files)
            lines += file + ": " + name + " enlarged 1.4 times\n";
        EXPECT_TRUE(question->explanation.starts_with(lines + "\n")) << question->explanation;
    }
}

// A page that would be written with nothing but its background, or a blank half of a spread
// written as two pages, is listed in the question before the export; a page with a photograph or
// a written text anywhere on it is not.
TEST_F(AlbumPictureExportTest, APageThatWouldBeWrittenBlankIsListedBeforeTheExport) {
    const auto album = OpenAlbum("D");
    const auto& page = album->Pages[0];
    const auto photo = testsupport::CameraPhoto(home.Root(), "Body A", "IMG_0001.JPG", 0x3366CC, 3000, 2000);
    struct Case {
        const char* name;
        const char* mode;
        std::function<void()> design;
        std::vector<std::string> blank; // the files listed as blank
    };
    const auto zoneOn = [&](double left, double width) {
        auto zone = DropZone::Create(page->Engine(), left, 0.1, width, 0.8, page->Id());
        zone->AddImage(photo, {});
        page->AddChild(zone, {});
    };
    const auto textAt = [&](double x, const std::string& words) {
        auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        text->SetCentre(x, 0.5, {});
        text->SetWidthPercent(0.2, {});
        text->SetText(words, {});
        page->AddChild(text, {});
    };
    const Case cases[] = {
        {"nothing on the page", ABExporterPanel::kPrintMode, [] {}, {"001-002.jpg"}},
        {"an empty frame and blanks for a text",
         ABExporterPanel::kPrintMode,
         [&] {
             page->AddChild(DropZone::Create(page->Engine(), 0.1, 0.1, 0.8, 0.8, page->Id()), {});
             textAt(0.5, "  ");
         },
         {"001-002.jpg"}},
        {"a photograph on the left page", ABExporterPanel::kPrintMode, [&] { zoneOn(0.05, 0.4); }, {}},
        {"a title on the right page", ABExporterPanel::kPrintMode, [&] { textAt(0.75, "Anna & Tom"); }, {}},
        {"split, a photograph on the left page",
         ABExporterPanel::kSplitsMode,
         [&] { zoneOn(0.05, 0.4); },
         {"002.jpg"}},
        {"split, a title on the right page",
         ABExporterPanel::kSplitsMode,
         [&] { textAt(0.75, "Anna & Tom"); },
         {"001.jpg"}},
        {"split, a photograph across the fold", ABExporterPanel::kSplitsMode, [&] { zoneOn(0.2, 0.6); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->SetChildren({}, {});
        c.design();
        runs.clear();
        const auto asked = dialogs->ShownDialogs().size();
        if (!c.blank.empty())
            dialogs->QueueAnswer(1); // Cancel
        ChooseFolderAndExport();
        OpenPanel()->ExportJpg(c.mode);
        const auto shown = dialogs->ShownDialogs();
        const auto question =
            std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(asked), shown.end(), [](const auto& d) {
                return d.buttons == std::vector<std::string>{"Export Anyway", "Cancel"};
            });
        if (c.blank.empty()) {
            EXPECT_EQ(question, shown.end()) << question->message << "\n" << question->explanation;
            EXPECT_EQ(runs.size(), 1u);
            continue;
        }
        ASSERT_NE(question, shown.end());
        EXPECT_EQ(question->message, PhotoWarnings::kBlankPagesTxt);
        std::string lines;
        for (const auto& file : c.blank)
            lines += file + "\n";
        EXPECT_EQ(question->explanation, lines + "\n" + PhotoWarnings::kBlankPagesHint);
        EXPECT_TRUE(runs.empty()) << "written after Cancel";
    }
}

// Another album's print files in the chosen folder ("Cover.jpg", "002-003.jpg"): nothing runs
// before the photographer answers; Cancel keeps them, Choose Another Folder asks for a folder
// again, Replace exports into this one. A file the export does not write is not counted.
TEST_F(AlbumPictureExportTest, PrintFilesOfTheSameNamesInTheFolderAreReplacedOnlyWhenTheAnswerIsReplace) {
    Titled(OpenAlbum("CSDDS")); // Cover.jpg, 001.jpg, 002-003.jpg, 004-005.jpg, 006.jpg
    for (const char* name : {"Cover.jpg", "002-003.jpg", "Notes.txt"})
        testsupport::WriteFile(Folder() / name, "album A");
    const auto other = home.Root() / "Album B";
    fs::create_directories(other);
    struct Case {
        int answer;
        std::optional<fs::path> into;
    };
    const Case cases[] = {{0, std::nullopt}, {1, other}, {2, Folder()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        runs.clear();
        const auto asked = dialogs->ShownDialogs().size();
        dialogs->QueueAnswer(c.answer);
        ChooseFolderAndExport();
        if (c.answer == 1)
            dialogs->QueueFile(other.string());
        OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
        ASSERT_EQ(runs.size(), c.into ? 1u : 0u);
        if (c.into) {
            EXPECT_EQ(runs[0].Folder->NativePath(), *c.into);
        }
        const auto shown = dialogs->ShownDialogs();
        const auto question =
            std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(asked), shown.end(), [](const auto& d) {
                return d.message.find("would be replaced") != std::string::npos;
            });
        ASSERT_NE(question, shown.end());
        EXPECT_EQ(question->message,
                  "2 files in \"" + Folder().string() + "\" would be replaced by this export.");
        EXPECT_TRUE(question->explanation.starts_with("Cover.jpg\n002-003.jpg\n\n")) << question->explanation;
    }
    EXPECT_EQ(testsupport::ReadFile(Folder() / "Cover.jpg"), "album A");
}

TEST_F(AlbumPictureExportTest, EachTargetSetsItsSizeQualityAndProoferAdjustments) {
    struct Case {
        const char* mode;
        std::shared_ptr<PrintSize> size;
        int fixedWidth;
        int fixedHeight;
        int quality;
        bool split;
        bool proofer;
    };
    auto stacked = Size(12, 12);
    stacked->SingleHeight = 6; // pages one above the other: fitted by width
    auto nearlyStacked = Size(12, 12);
    nearlyStacked->SingleHeight = 12 * 0.55;
    const Case cases[] = {
        {ABExporterPanel::kSplitsMode, Size(12, 6), -1, -1, 100, true, false},
        {ABExporterPanel::kWebMode, Size(8, 2), -1, 600, 85, false, false},
        {ABExporterPanel::kWebMode, Size(20, 10), -1, 1000, 85, false, false},
        {ABExporterPanel::kProoferMode, Size(12, 6), -1, 1000, 85, false, true},
        {ABExporterPanel::kProoferMode, stacked, 1800, -1, 85, false, true},
        {ABExporterPanel::kProoferMode, nearlyStacked, -1, 1000, 85, false, true},
    };
    for (const auto& c : cases) {
        runs.clear();
        OpenAlbum("CDD", c.size);
        ChooseFolderAndExport();
        OpenPanel()->ExportJpg(c.mode);
        ASSERT_EQ(runs.size(), 1u) << c.mode;
        EXPECT_EQ(runs[0].FixedWidth, c.fixedWidth) << c.mode;
        EXPECT_EQ(runs[0].FixedHeight, c.fixedHeight) << c.mode;
        EXPECT_EQ(runs[0].Exporter->Quality, c.quality) << c.mode;
        EXPECT_EQ(runs[0].SplitSpreads, c.split) << c.mode;
        EXPECT_EQ(runs[0].ProoferAdjustments, c.proofer) << c.mode;
    }
    int disclaimers = 0;
    for (const auto& shown : dialogs->ShownDialogs())
        disclaimers += shown.message == ShortDisclaimerFor(SRGBProfile()) ? 1 : 0;
    EXPECT_EQ(disclaimers, 1) << "only the splits export, at quality 100";
}

TEST_F(AlbumPictureExportTest, TheTypedRangeChoosesPagesInItsOrder) {
    // Cover, single page 1, spread 2-3, spread 4-5, single page 6.
    const auto album = OpenAlbum("CSDDS");
    ChooseFolderAndExport(TypeRange("6, 2-4, 0"));
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Pages, PagesOf(*album, {4, 2, 3, 0}));
}

TEST_F(AlbumPictureExportTest, ARangeThatIsNoPageNumberIsRefusedWithAMessageBeforeAnythingIsSaved) {
    OpenAlbum("CDD");
    ChooseFolderAndExport(TypeRange("1-2-3"));
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    EXPECT_TRUE(runs.empty());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().message.find("1-2-3"), std::string::npos) << shown.back().message;

    ChooseFolderAndExport(TypeRange("9-12"));
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, ABExporterPanel::kInvalidRangeTxt);
}

TEST_F(AlbumPictureExportTest, CancellingTheOptionsExportsNothingButRemembersTheFolder) {
    OpenAlbum("CDD");
    dialogs->QueueFile(Folder().string());
    dialogs->QueueModal([] {}); // closed without Export
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(SettingsManager::Instance().GetPreference(ABExporterPanel::kExportFolderPreference).ToText(),
              Folder().string());
    EXPECT_EQ(ProjectManager::Instance().Autosave().Timer().GetMode(), autosaveBefore);
}

TEST_F(AlbumPictureExportTest, ThePrintExportStartsOnTheColourProfileChosenLast) {
    OpenAlbum("CDD");
    ChooseFolderAndExport([](testsupport::SyntheticInput& input) { input.Click(kAdobeRgb); });
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    // A web export offers sRGB alone and leaves the choice; the next print export starts on it.
    ChooseFolderAndExport();
    OpenPanel()->ExportJpg(ABExporterPanel::kWebMode);
    ChooseFolderAndExport();
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Exporter->ColorProfile, AdobeRGBProfile());
    EXPECT_EQ(runs[1].Exporter->ColorProfile, SRGBProfile());
    EXPECT_EQ(runs[2].Exporter->ColorProfile, AdobeRGBProfile());
}

TEST_F(AlbumPictureExportTest, MatchImagesWithoutImagesExportsInSRGBAndSaysSo) {
    OpenAlbum("CDD");
    ChooseFolderAndExport([](testsupport::SyntheticInput& input) { input.Click(kMatchImages); });
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Exporter->ColorProfile, SRGBProfile());
    EXPECT_TRUE(Shown(ABExporterPanel::kMatchImagesWithoutImages));
    EXPECT_TRUE(Shown(ShortDisclaimerFor(SRGBProfile())));
}

TEST_F(AlbumPictureExportTest, TheAutosaveIsPausedForTheRunAndComesBackHoweverItEnds) {
    ASSERT_NE(autosaveBefore, platform::Timer::Mode::Off);
    OpenAlbum("CDD");
    struct Case {
        bool stops;
        bool fails;
    };
    for (const auto& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        runStops = c.stops;
        runFails = c.fails;
        ChooseFolderAndExport();
        OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
        EXPECT_EQ(autosaveDuringRun, platform::Timer::Mode::Off);
        EXPECT_EQ(ProjectManager::Instance().Autosave().Timer().GetMode(), autosaveBefore);
    }
}

// Every album export ends with one message: "Export Complete" and how many files went where only
// when every file was written (a print export at a quality above 95 with the disclaimer that
// names its profile; the web and the proofer, at 85, too, never just by the progress window
// going away), otherwise what happened.
TEST_F(AlbumPictureExportTest, EveryAlbumExportEndsWithOneMessageThatSaysWhatWasWritten) {
    struct Case {
        const char* mode;
        const char* layout;
        bool stops;
        bool fails;
        std::string message;
        std::string explanation;
    };
    const std::string in = " written in \"" + Folder().string() + "\".";
    const Case cases[] = {
        {ABExporterPanel::kPrintMode, "CDD", false, false, ShortDisclaimerFor(SRGBProfile()),
         "3 files were" + in},
        {ABExporterPanel::kWebMode, "CDD", false, false, "Export Complete", "3 files were" + in},
        {ABExporterPanel::kWebMode, "D", false, false, "Export Complete", "1 file was" + in},
        // The proofer's grey back cover beside the cover and the spread.
        {ABExporterPanel::kProoferMode, "CD", false, false, "Export Complete", "3 files were" + in},
        {ABExporterPanel::kWebMode, "CDD", true, false, "The export was stopped after 1 of 3 files.",
         "1 file was" + in},
        {ABExporterPanel::kPrintMode, "CDD", false, true, "The export could not run: render failed", ""},
    };
    runWrites = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.layout);
        Titled(OpenAlbum(c.layout));
        runStops = c.stops;
        runFails = c.fails;
        const auto before = dialogs->ShownDialogs().size();
        ChooseFolderAndExport();
        OpenPanel()->ExportJpg(c.mode);
        const auto shown = dialogs->ShownDialogs();
        // The folder chooser and the options window, then the end alone.
        ASSERT_EQ(shown.size(), before + 3);
        EXPECT_EQ(shown.back().message, c.message);
        if (!c.explanation.empty()) {
            EXPECT_EQ(shown.back().explanation, c.explanation);
        }
        fs::remove_all(Folder());
    }
}

// The options window opens where its maker places the export's windows (over the main window),
// not in the screen's corner.
TEST_F(AlbumPictureExportTest, TheOptionsWindowOpensWhereTheMainWindowPlacesIt) {
    std::vector<platform::Size> asked;
    panelServices.DialogPosition = [&asked](platform::Size size) -> std::optional<platform::Point> {
        asked.push_back(size);
        return platform::Point{611, 333};
    };
    OpenAlbum("CDD");
    ChooseFolderAndExport();
    OpenPanel()->ExportJpg(ABExporterPanel::kWebMode);
    EXPECT_EQ(asked, std::vector<platform::Size>{ExportOptionsWindow::kSize});
    const auto shown = dialogs->ShownDialogs();
    const auto window = std::find_if(shown.begin(), shown.end(), [](const auto& d) {
        return d.message == ExportOptionsWindow::kExportOptions;
    });
    ASSERT_NE(window, shown.end());
    EXPECT_EQ(window->bounds.Left, 611);
    EXPECT_EQ(window->bounds.Top, 333);
}

TEST_F(AlbumPictureExportTest, MissingImagesAreListedSixAtMost) {
    const auto pathsOf = [](int count) {
        std::vector<std::string> paths;
        for (int i = 1; i <= count; ++i)
            paths.push_back("/photos/" + std::to_string(i) + ".jpg");
        return paths;
    };
    const std::string head =
        "Cancelling Export.  Please update image paths using \u2018ReSync Images\u2019 from the "
        "\u2018Images\u2019 menu.\n\nCould not find ({0}) original images:\n";
    std::string five;
    for (int i = 1; i <= 5; ++i)
        five += "  --/photos/" + std::to_string(i) + ".jpg\n";
    const std::string six = five + "  --/photos/6.jpg\n";
    EXPECT_EQ(ABExporterPanel::MissingImagesMessage(pathsOf(5)),
              Extensions::ReplaceFirst(head, "{0}", "5") + five);
    EXPECT_EQ(ABExporterPanel::MissingImagesMessage(pathsOf(6)),
              Extensions::ReplaceFirst(head, "{0}", "6") + six + "  ...and (0) more.");
    EXPECT_EQ(ABExporterPanel::MissingImagesMessage(pathsOf(7)),
              Extensions::ReplaceFirst(head, "{0}", "7") + six + "  ...and (1) more.");
}

TEST_F(AlbumPictureExportTest, TheDisclaimerNamesAShippedProfileAndCallsAnyOtherUnknown) {
    ABExporterPanel::Disclaimer(AdobeRGBProfile());
    ABExporterPanel::Disclaimer("");
    ABExporterPanel::Disclaimer("not a profile");
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].message, ShortDisclaimerFor(AdobeRGBProfile()));
    EXPECT_NE(shown[0].message.find("using the Adobe RGB"), std::string::npos) << shown[0].message;
    const auto unknown =
        Extensions::ReplaceFirst(ABExporterPanel::kDisclaimerTxt, "$PROFILE_NAME", "an unknown");
    EXPECT_EQ(shown[1].message, unknown);
    EXPECT_EQ(shown[2].message, unknown);
}

// The whole dialogue through the shown windows: the range typed in the options window selects the
// pages the page export window writes.
TEST_F(AlbumPictureExportTest, AnAlbumExportsTheRangeTypedInTheOptionsWindow) {
    panelServices.RunPages = nullptr;
    panelServices.OpenFolder = [](const platform::FolderItem&) {};
    OpenAlbum("CDD", Size(2, 1));
    ChooseFolderAndExport(TypeRange("3-4"));
    dialogs->QueueModal([this] {
        testsupport::ProcessDesktopEventsUntil([this] { return fs::exists(Folder() / "003-004.jpg"); },
                                               std::chrono::seconds(30));
    });
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(Folder()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"003-004.jpg"});
    EXPECT_TRUE(Shown(ShortDisclaimerFor(SRGBProfile())));
}

TEST_F(AlbumPictureExportTest,
       TheProoferOptionClosesThePanelAndOffersTheProofingSiteEvenWhenNothingWasExported) {
    OpenAlbum("CDD");
    const auto panel = OpenPanel();
    dialogs->QueueAnswer(1); // No
    for (const auto& button : panel->ItemsPanel()->Buttons())
        if (button->Label() == "Export for Proofer")
            button->Action().Raise(*button);
    EXPECT_TRUE(panel->Closed());
    EXPECT_TRUE(runs.empty()) << "the folder chooser was cancelled";
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, ABExporterPanel::kSignInToProofer);
    EXPECT_EQ(shown.back().buttons, (std::vector<std::string>{"Yes", "No"}));
}

// "Match Images" with photographs in Adobe RGB (1998) exports in their profile, and the page's
// own background is written converted into it, as LittleCMS converts the sRGB colour.
TEST_F(AlbumPictureExportTest, MatchImagesInAdobeRgbHoldsThePagesOwnColoursConvertedIntoIt) {
    constexpr std::uint32_t kBackground = 0x3070C0;
    panelServices.RunPages = nullptr;
    panelServices.OpenFolder = [](const platform::FolderItem&) {};
    testsupport::FixtureJpeg photo;
    photo.icc = AdobeRGBProfile();
    const auto file = home.Root() / "IMG_0001.jpg";
    testsupport::WriteFixtureJpeg(file, photo);
    auto image =
        std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(16, 16, 32),
                                file.filename().string(), file.string(), std::nullopt);
    image->SetColorProfile(AdobeRGBProfile());
    ProjectManager::Instance().ImageRecords().AddImage(image);
    const auto album = OpenAlbum("CDD", Size(2, 1));
    album->Pages.at(2)->SetBackgroundColor(Color(kBackground), {});
    ChooseFolderAndExport([](testsupport::SyntheticInput& input) {
        input.Click(kMatchImages);
        TypeRange("3-4")(input);
    });
    dialogs->QueueModal([this] {
        testsupport::ProcessDesktopEventsUntil([this] { return fs::exists(Folder() / "003-004.jpg"); },
                                               std::chrono::seconds(30));
    });
    OpenPanel()->ExportJpg(ABExporterPanel::kPrintMode);
    const auto exported = testsupport::ReadJpeg(testsupport::ReadFile(Folder() / "003-004.jpg"));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->iccProfile, AdobeRGBProfile());
    const std::uint32_t expected =
        testsupport::ConvertWithLittleCms(kBackground, SRGBProfile(), AdobeRGBProfile());
    const std::uint32_t actual = exported->Pixel(exported->width / 2, exported->height / 2);
    for (const int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF),
                    2)
            << std::hex << "exported " << actual << ", LittleCMS " << expected;
}

} // namespace
