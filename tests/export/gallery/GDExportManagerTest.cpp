// The gallery export manager: its three presets as the export window receives them, the folder
// asked for once and remembered, nothing done without walls or a folder, and a wall of three
// canvases written as print files at their full size and resolution.
#include "GalleryExportFixture.h"

#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "export/gallery/GDExportManager.h"
#include "export/gallery/GDExportTimer.h"
#include "export/gallery/GDExportWindow.h"
#include "gallery/data/GalleryData.h"
#include "gallery/wall/WallView.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SpecialFolders.h"
#include "support/DeliveredFiles.h"
#include "support/FakeClock.h"
#include "support/MemoryPreferences.h"
#include "support/PageRenders.h"
#include "support/PhotoMarks.h"
#include "support/RunProgram.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

using namespace exportfixtures;
using namespace galleryexportfixtures;
using GD::Export::GDExportManager;

namespace {

// Preferences kept in memory; nothing else of the settings is asked.
using testsupport::MemoryPreferences;

class GDExportManagerTest : public ExportTest {
protected:
    // What the export window was given, taken when the manager shows it; the window then runs to
    // its end.
    struct Shown {
        std::string folder;
        bool entireWalls = false;
        int wallSize = -1;
        bool forProofer = false;
        std::shared_ptr<JpgExporter> writer;
        int items = 0;
    };

    GDExportManager Manager(Walls walls) {
        GDExportManager manager(ProjectManager::Instance(), std::move(walls), settings);
        manager.SetWindowRunner([this](GDExportWindow& window) {
            window.TimerWorker().SetFolderOpener(RecordingOpener());
            auto& timer = window.GalleryTimer();
            shown.push_back({timer.ExportFolder()->NativePathText(), timer.ExportEntireWalls(),
                             timer.ExportWallSize(), timer.ExportForProofer(),
                             std::dynamic_pointer_cast<JpgExporter>(timer.Exporter()),
                             timer.WorkItemCount()});
            for (int step = 0; step < 50 && !window.IsClosed(); ++step)
                pump.Advance(ExportTimer::kPeriod);
        });
        return manager;
    }

    static std::string Desktop() { return platform::SpecialFolders::Desktop()->NativePathText(); }

    MemoryPreferences settings;
    std::vector<Shown> shown;
    // The export windows' timers run against it.
    testsupport::TimerPump pump;
};

TEST_F(GDExportManagerTest, EachPresetHandsTheWindowItsSettings) {
    struct Case {
        const char* name;
        void (GDExportManager::*preset)();
        int quality;
        bool entireWalls;
        int wallSize;
        bool forProofer;
        int items;
    };
    const Case cases[] = {
        {"print", &GDExportManager::ExportForPrint, 100, false, 0, false, 3},
        {"proofing", &GDExportManager::ExportForProofer, 90, true, 0, true, 2},
        {"web", &GDExportManager::ExportForWeb, 90, true, 1400, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const auto before = dialogs->ShownDialogs().size();
        auto manager = Manager({Wall(1), Wall(2)});
        manager.ExportFolderItem = Folder();
        (manager.*c.preset)();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].folder, Folder().NativePathText());
        EXPECT_EQ(shown[0].entireWalls, c.entireWalls);
        EXPECT_EQ(shown[0].wallSize, c.wallSize);
        EXPECT_EQ(shown[0].forProofer, c.forProofer);
        EXPECT_EQ(shown[0].items, c.items);
        ASSERT_NE(shown[0].writer, nullptr);
        EXPECT_EQ(shown[0].writer->Quality, c.quality);
        EXPECT_EQ(shown[0].writer->ColorProfile, SRGBProfile());
        EXPECT_TRUE(shown[0].writer->ExifData.empty());
        EXPECT_TRUE(shown[0].writer->XMPData.empty());
        EXPECT_FALSE(shown[0].writer->Encrypt);
        // The folder was given: nothing is asked, and the end names the files' profile.
        const auto asked = dialogs->ShownDialogs();
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back().message.rfind("Export Complete\n\nWe've exported your images", 0), 0u)
            << asked.back().message;
        EXPECT_EQ(asked.back().explanation, std::to_string(c.items + (c.forProofer ? 2 : 0)) +
                                                " files were written in \"" + folderPath.string() + "\".");
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directories(folderPath);
    }
}

// Walls exported before into the folder (another gallery's "Wall001.jpg"): the window opens only
// once the photographer agrees to replace them, and an order's encoded pieces never ask.
TEST_F(GDExportManagerTest, FilesOfTheSameNamesInTheFolderAreReplacedOnlyWhenTheAnswerIsReplace) {
    testsupport::WriteFile(folderPath / "Wall001.jpg", "another gallery's wall");
    struct Case {
        int answer;
        std::size_t windows;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.answer);
        shown.clear();
        const auto before = dialogs->ShownDialogs().size();
        auto manager = Manager({Wall(1), Wall(2)});
        manager.ExportFolderItem = Folder();
        dialogs->QueueAnswer(c.answer);
        manager.ExportForWeb();
        EXPECT_EQ(shown.size(), c.windows);
        ASSERT_GT(dialogs->ShownDialogs().size(), before);
        EXPECT_EQ(dialogs->ShownDialogs()[before].message,
                  "1 file in \"" + folderPath.string() + "\" would be replaced by this export.");
    }
    const auto asked = dialogs->ShownDialogs().size();
    auto order = Manager({Wall(1)});
    order.ExportFolderItem = Folder();
    order.EncryptOutput = true;
    order.ExportForPrint();
    EXPECT_EQ(dialogs->ShownDialogs().size(), asked + 1) << "only the end's message";
}

TEST_F(GDExportManagerTest, AProfileAndEncryptionSetByTheCallerAreKept) {
    auto manager = Manager({Wall(1)});
    manager.ExportFolderItem = Folder();
    manager.ColorProfile = "lab profile";
    manager.EncryptOutput = true;
    manager.ExportForWeb();
    manager.ExportForPrint();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].writer->ColorProfile, "lab profile");
    EXPECT_TRUE(shown[1].writer->Encrypt);
}

TEST_F(GDExportManagerTest, WithoutWallsTheErrorIsLoggedOnceAndNothingIsAsked) {
    GDExportManager manager(ProjectManager::Instance(), settings);
    const auto lines = AppLog::Lines().size();
    manager.ExportForPrint();
    const auto after = AppLog::Lines();
    ASSERT_EQ(after.size(), lines + 1);
    EXPECT_NE(after.back().find(GDExportManager::kNoWalls), std::string::npos);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(GDExportManagerTest, TheFolderIsAskedForAtTheDesktopAndRemembered) {
    auto manager = Manager({Wall(1)});
    dialogs->QueueFile(folderPath.string());
    manager.ExportForPrint();
    const auto asked = dialogs->ShownDialogs();
    ASSERT_EQ(asked.size(), 2u) << "the chooser, then the end's message";
    EXPECT_EQ(asked[0].message, GDExportManager::kSelectExportFolder);
    EXPECT_EQ(asked[0].explanation, Desktop());
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{GDExportManager::kSelect,
                                                          GDExportManager::kSelectFolderForExportedImages}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].folder, folderPath.string());
    EXPECT_EQ(settings.values[GDExportManager::kExportFolderPreference].ToText(), folderPath.string());

    // The next export starts in the remembered folder.
    auto next = Manager({Wall(1)});
    next.ExportFolderItem = platform::FolderItem(home.Root() / "deleted");
    dialogs->QueueFile(std::nullopt);
    next.ExportForPrint();
    EXPECT_EQ(dialogs->ShownDialogs().back().explanation, folderPath.string());
}

TEST_F(GDExportManagerTest, CancellingExportsNothingAndKeepsTheRememberedFolder) {
    const auto gone = (home.Root() / "gone").string();
    settings.values[GDExportManager::kExportFolderPreference] = Variant(gone);
    auto manager = Manager({Wall(1)});
    dialogs->QueueFile(std::nullopt);
    manager.ExportForWeb();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(manager.ExportFolderItem.has_value());
    EXPECT_EQ(settings.values[GDExportManager::kExportFolderPreference].ToText(), gone);
    // A remembered folder that is gone is not offered: the chooser starts at the Desktop.
    EXPECT_EQ(dialogs->ShownDialogs().back().explanation, Desktop());
}

class GalleryPrintExport : public GDExportManagerTest {
protected:
    // A canvas page showing a photograph marked in its colour (support/PhotoMarks.h), whose file is
    // on disk; its proxy carries the same marks.
    std::shared_ptr<GD::Data::FrameData> PhotoCanvas(const std::string& name, std::uint32_t colour,
                                                     const std::shared_ptr<GD::Data::CanvasSizeData>& size) {
        const auto path = home.Root() / "photos" / name;
        std::filesystem::create_directories(path.parent_path());
        testsupport::FixtureJpeg photo;
        photo.width = 300;
        photo.height = 200;
        photo.pixel = testsupport::MarkedPixels(colour, photo.width, photo.height);
        testsupport::WriteFixtureJpeg(path, photo);
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             testsupport::MarkedPicture(colour, photo.width, photo.height),
                                             name, path.string(), std::nullopt);
        image->SetOriginalSize(300, 200);
        ProjectManager::Instance().ImageRecords().AddImage(image);
        auto frame = Frame(size);
        auto zone = DropZone::Create(frame->Content()->Engine(), 0, 0, 1, 1, frame->Content()->Id());
        // As a canvas hung on the wall fills its face with its photograph (WallEdits::NewCanvas).
        zone->SetFill(true, {});
        zone->AddImage(image, {});
        frame->Content()->AddChild(zone, {});
        return frame;
    }
    // The wall exported by the preset into Folder(), its window's timers run to the end.
    void Export(const std::shared_ptr<GD::Data::WallData>& wall,
                void (GDExportManager::*preset)() = &GDExportManager::ExportForPrint) {
        GDExportManager manager(ProjectManager::Instance(), {wall}, settings);
        manager.ExportFolderItem = Folder();
        manager.SetWindowRunner([this](GDExportWindow& window) {
            window.TimerWorker().SetFolderOpener(RecordingOpener());
            for (int step = 0; step < 50 && !window.IsClosed(); ++step)
                pump.Advance(ExportTimer::kPeriod);
        });
        (manager.*preset)();
    }
    void ExportForPrint(const std::shared_ptr<GD::Data::WallData>& wall) { Export(wall); }
    // The photograph of the canvas moved across its frame, its crop centre at `centreX`.
    static void PanTo(GD::Data::FrameData& canvas, double centreX) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(canvas.Content()->Children().front());
        zone->ImageFrames().front()->SetCenterX(centreX, {});
        zone->ImageFrames().front()->Invalidate();
    }

    testsupport::FileImageServices imageFiles;
};

TEST_F(GalleryPrintExport, AWallOfThreeCanvasesBecomesThreePrintFilesAtFullSizeAnd300Dpi) {
    // Gallery wraps of 6 x 5 inches that show 4 x 3 inches in front.
    auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance(), 6, 5);
    size->ProductType = GD::Data::CanvasSizeData::kCanvasProduct;
    size->SetInnerBleed(0.5);
    size->SetOuterBleed(1);
    auto wall = Wall(0);
    const std::uint32_t colours[] = {0xC03020, 0x20A040, 0x3050C0};
    for (int i = 0; i < 3; ++i)
        wall->AddChild(PhotoCanvas("IMG_" + std::to_string(7 + i) + ".jpg", colours[i], size));
    // The first and last photographs panned in their canvases, each its own way, as a drag on the
    // wall leaves them: every file takes its own canvas's framing.
    PanTo(*wall->Children()[0], 0.2);
    PanTo(*wall->Children()[2], 0.8);
    // What each canvas shows, taken before the export, which must leave the canvases as they are.
    std::vector<std::shared_ptr<platform::Picture>> shown;
    for (const auto& canvas : wall->Children())
        shown.push_back(testsupport::RenderedPage(canvas->Content(), 360));

    ExportForPrint(wall);

    for (int piece = 0; piece < 3; ++piece) {
        const auto name = GDExportTimer::CreateFileName(0, piece, size.get());
        EXPECT_EQ(name, "Wall001-Piece00" + std::to_string(piece + 1) + "-4x3.jpg");
        const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(folderPath / name));
        ASSERT_TRUE(jpeg) << name;
        EXPECT_EQ(jpeg->width, 1800) << name;
        EXPECT_EQ(jpeg->height, 1500) << name;
        EXPECT_EQ(jpeg->xDensity, 300) << name;
        EXPECT_EQ(jpeg->iccProfile, SRGBProfile()) << name;
        EXPECT_TRUE(jpeg->app1.empty()) << name; // no EXIF, no XMP
        // Each canvas shows its own photograph, wrap and all.
        EXPECT_TRUE(testsupport::DeliveredFileShows(
            folderPath / name,
            {.shows = shown[static_cast<std::size_t>(piece)], .size = {1800, 1500}, .dpi = 300}))
            << name;
    }
    const auto identified = testsupport::RunProgram(
        {"identify", "-format", "%w %h %x %y %U", (folderPath / "Wall001-Piece002-4x3.jpg").string()});
    if (!identified)
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    EXPECT_EQ(*identified, "1800 1500 300 300 PixelsPerInch");
}

// A photograph's file gone while the window writes (a card unplugged after the first canvas):
// its canvas is not delivered blank; the end names the file and the photograph instead of
// "Export Complete".
TEST_F(GalleryPrintExport, APhotographGoneWhileTheWindowWritesFailsItsCanvasByName) {
    auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance(), 6, 5);
    size->ProductType = GD::Data::CanvasSizeData::kCanvasProduct;
    auto wall = Wall(0);
    wall->AddChild(PhotoCanvas("IMG_0007.jpg", 0xC03020, size));
    wall->AddChild(PhotoCanvas("IMG_0008.jpg", 0x20A040, size));
    const auto gone = home.Root() / "photos" / "IMG_0008.jpg";
    GDExportManager manager(ProjectManager::Instance(), {wall}, settings);
    manager.ExportFolderItem = Folder();
    manager.SetWindowRunner([&](GDExportWindow& window) {
        window.TimerWorker().SetFolderOpener(RecordingOpener());
        for (int step = 0; step < 50 && !window.IsClosed(); ++step) {
            pump.Advance(ExportTimer::kPeriod);
            if (window.TimerWorker().Iteration() == 1 && std::filesystem::exists(gone))
                std::filesystem::remove(gone);
        }
    });
    manager.ExportForPrint();
    EXPECT_TRUE(Written("Wall001-Piece001-6x5.jpg"));
    EXPECT_FALSE(Written("Wall001-Piece002-6x5.jpg"));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    const auto& end = shown.back();
    EXPECT_EQ(end.message, "1 of 2 files could not be written.");
    EXPECT_NE(end.explanation.find("Wall001-Piece002-6x5.jpg: the photograph \"" + gone.string() + "\""),
              std::string::npos)
        << end.explanation;
}

// A lab's canvas printed at fewer dots per inch: the file's pixels and the resolution it states
// are both the size's, so the file describes the canvas it is for.
TEST_F(GalleryPrintExport, APieceStatesTheResolutionOfItsCanvasSize) {
    auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance(), 20, 30);
    size->ProductType = GD::Data::CanvasSizeData::kCanvasProduct;
    size->SetDpi(100);
    auto wall = Wall(0);
    wall->AddChild(PhotoCanvas("IMG_0007.jpg", 0xC03020, size));

    ExportForPrint(wall);

    const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(folderPath / "Wall001-Piece001-20x30.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 2000);
    EXPECT_EQ(jpeg->height, 3000);
    EXPECT_EQ(jpeg->densityUnit, 1);
    EXPECT_EQ(jpeg->xDensity, 100);
    EXPECT_EQ(jpeg->yDensity, 100);
}

// The yellow badge of a canvas whose photograph is enlarged, and every other mark of the screen,
// stays on the screen: a proofer's and a web picture of the wall are those of the same wall with
// the warnings switched off, also when the wall was just shown at the picture's own scale.
TEST_F(GalleryPrintExport, WholeWallPicturesCarryNoMarkOfTheScreen) {
    auto& projects = ProjectManager::Instance();
    auto gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
    projects.SetCurrentGallery(gallery);
    // The wall's picture as the proofer or web export writes it, of a wall just made (nothing of
    // it drawn before), after it was shown at the web picture's size when `shown`.
    const auto picture = [&](bool proofer, bool shown, double centreX = 0.5) {
        // A 300 x 200 photograph on a 6 x 5 inch canvas at 300 dpi: enlarged six times.
        auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance(), 6, 5);
        size->ProductType = GD::Data::CanvasSizeData::kCanvasProduct;
        auto wall = Wall(0, 40, 30);
        wall->AddChild(PhotoCanvas("IMG_0101.jpg", 0x2060C0, size));
        wall->Children().back()->SetWall(wall);
        wall->Children().back()->MoveTo(10, 8);
        if (centreX != 0.5)
            PanTo(*wall->Children().back(), centreX);
        gallery->Walls = {wall};
        if (shown) {
            GD::UI::WallView screen;
            screen.SetWall(wall);
            screen.SetWidth(GDExportManager::kWebSize);
            screen.SetHeight(GDExportManager::kWebSize * 30 / 40);
            screen.Draw(*Extensions::ToGraphicsContext(
                            platform::Picture::Create(screen.Width(), screen.Height())->Graphics()),
                        false);
        }
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directories(folderPath);
        auto writer = std::make_shared<JpgExporter>();
        writer->Quality = 90;
        writer->ColorProfile = SRGBProfile();
        GDExportTimer timer(projects);
        timer.SetFolderOpener(RecordingOpener());
        timer.SetExporter(writer);
        timer.SetExportFolder(Folder());
        timer.SetExportWalls({wall});
        timer.SetExportEntireWalls(true);
        timer.SetExportForProofer(proofer);
        timer.SetExportWallSize(proofer ? 0 : GDExportManager::kWebSize);
        for (int tick = 0; tick < 10 && !timer.IsFinished(); ++tick)
            timer.Event_Action();
        return testsupport::ReadFile(folderPath / "Wall001.jpg");
    };
    for (const bool proofer : {true, false}) {
        SCOPED_TRACE(proofer ? "proofer" : "web");
        projects.SetHideWarnings(true);
        const auto clean = picture(proofer, false);
        ASSERT_FALSE(clean.empty());
        projects.SetHideWarnings(false);
        EXPECT_TRUE(picture(proofer, false) == clean) << "the badge was delivered";
        EXPECT_TRUE(picture(proofer, true) == clean) << "the screen's rendering was delivered";
        // A photograph panned in its canvas is panned on the wall's picture too.
        const auto panned = picture(proofer, false, 0.2);
        EXPECT_FALSE(panned.empty());
        EXPECT_FALSE(panned == clean) << "the pan was lost from the wall's picture";
    }
}

} // namespace
