// The wall-gallery export run: file names, pieces and whole walls one per tick, empty walls
// skipped, bad items reported, proofing covers, encrypted pieces, and ticks that fail.
#include "GalleryExportFixture.h"

#include "core/drawing/RenderSettings.h"
#include "export/gallery/GDExportTimer.h"
#include "imaging/helpers/ColorProfiles.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "ui/assets/GalleryPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <utility>

using namespace exportfixtures;
using namespace galleryexportfixtures;

namespace {

using Names = std::vector<std::string>;

// A decimal comma, as some users' locales have it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(GDExportFileNames, FollowWallPieceAndFrontSize) {
    struct Case {
        int wall;
        int piece;
        std::shared_ptr<GD::Data::CanvasSizeData> size;
        const char* name;
    };
    auto canvas = CanvasSize(18, 22);
    canvas->ProductType = GD::Data::CanvasSizeData::kCanvasProduct;
    canvas->SetInnerBleed(1.5);
    canvas->SetOuterBleed(1);
    auto print = CanvasSize(18, 22);
    print->SetInnerBleed(1.5);
    print->SetOuterBleed(1);
    const Case cases[] = {
        {0, -1, nullptr, "Wall001.jpg"},
        {11, -1, nullptr, "Wall012.jpg"},
        {1233, -1, nullptr, "Wall1234.jpg"},
        {0, 0, nullptr, "Wall001-Piece001.jpg"},
        {1, 2, CanvasSize(16, 20), "Wall002-Piece003-16x20.jpg"},
        {0, 9, CanvasSize(300, 450, "MM"), "Wall001-Piece010-30x45.jpg"},
        {0, 0, CanvasSize(406.4, 508, "Millimeters"), "Wall001-Piece001-40.64x50.8.jpg"},
        {0, 0, CanvasSize(1152, 1440, "Points"), "Wall001-Piece001-1152x1440.jpg"},
        {0, 0, CanvasSize(4800, 6000, "Pixels"), "Wall001-Piece001-4800x6000.jpg"},
        // A canvas loses the larger bleed on each side, a print its outer bleed.
        {0, 0, canvas, "Wall001-Piece001-15x19.jpg"},
        {0, 0, print, "Wall001-Piece001-16x20.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GDExportTimer::CreateFileName(c.wall, c.piece, c.size.get()), c.name);

    const auto previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const auto name = GDExportTimer::CreateFileName(0, 0, CanvasSize(406.4, 508, "MM").get());
    std::locale::global(previous);
    EXPECT_EQ(name, "Wall001-Piece001-40.64x50.8.jpg");
}

class GDExportTimerTest : public ExportTest {
protected:
    GDExportTimerTest() {
        timer.SetFolderOpener(RecordingOpener());
        timer.SetExporter(exporter);
        timer.SetExportFolder(Folder());
        timer.SetOnUpdateUI(
            [this](ExportTimer&, const ExportProgressData& data) { reports.push_back(data); });
        timer.SetOnFinished([this](ExportTimer&) { ++finished; });
    }

    // Ticks until the run ends; the number of ticks it took.
    int RunToEnd() {
        int ticks = 0;
        while (!timer.IsFinished() && ticks < 100) {
            timer.Event_Action();
            ++ticks;
        }
        return ticks;
    }

    GDExportTimer timer{ProjectManager::Instance()};
    std::vector<ExportProgressData> reports;
    int finished = 0;
};

TEST_F(GDExportTimerTest, PiecesAreWrittenOnePerTickSkippingEmptyWalls) {
    timer.SetExportWalls({Wall(2), Wall(0), Wall(1), Wall(0)});
    EXPECT_EQ(timer.WorkItemCount(), 3);
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(exporter->Names(),
              (Names{"Wall001-Piece001.jpg", "Wall001-Piece002.jpg", "Wall003-Piece001.jpg"}));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].FileName, "Wall003-Piece001.jpg");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(timer.IsComplete());
    EXPECT_EQ(exporter->Writes[0].dpi, 300);
    // The exporter's profile holds for the render only.
    EXPECT_EQ(exporter->Writes[0].profileDuringWrite, "");
    EXPECT_EQ(ProjectManager::Instance().ExportProfile(), "");
    EXPECT_EQ(openedFolders, Names{Folder().NativePathText()});
}

// What the export run asks about and judges: the files in writing order, covers first, each item
// under its readable name (an order's pieces too, written under their pages' ids); a run given
// the plan back reports every file under it, and tells nothing itself at its end.
TEST_F(GDExportTimerTest, ThePlanNamesEveryFileAndTheRunReportsEachUnderIt) {
    timer.SetExportEntireWalls(true);
    timer.SetExportForProofer(true);
    timer.SetExportWalls({Wall(1, 20, 10), Wall(2)});
    auto plan = timer.PlanFiles();
    std::vector<std::string> names;
    for (const auto& file : plan)
        names.push_back(file.Name);
    ASSERT_EQ(names, (Names{"Cover.jpg", "BackCover.jpg", "Wall001.jpg", "Wall002.jpg"}));
    // The run may rename a file to keep the job's names unique.
    plan[3].Name = "Wall002 (2).jpg";
    timer.SetFilesPlan(plan);
    RunToEnd();
    EXPECT_EQ(exporter->Names(), (Names{"Cover.jpg", "BackCover.jpg", "Wall001.jpg", "Wall002 (2).jpg"}));
    const auto report = timer.FilesReport();
    ASSERT_EQ(report.Files.size(), 4u);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(report.Files[i].Name, plan[i].Name);
        EXPECT_TRUE(report.Files[i].Whole()) << report.Files[i].Error;
    }
    EXPECT_FALSE(report.Stopped);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());

    exporter->Encrypt = true;
    auto wall = Wall(0);
    wall->AddChild(Frame(CanvasSize(16, 20)));
    GDExportTimer order(ProjectManager::Instance());
    order.SetFolderOpener(RecordingOpener());
    order.SetExporter(exporter);
    order.SetExportFolder(Folder());
    order.SetExportWalls({wall});
    const auto orderPlan = order.PlanFiles();
    ASSERT_EQ(orderPlan.size(), 1u);
    EXPECT_EQ(orderPlan[0].Name, "Wall001-Piece001-16x20.jpg");
    order.SetFilesPlan(orderPlan);
    for (int tick = 0; tick < 10 && !order.IsFinished(); ++tick)
        order.Event_Action();
    EXPECT_EQ(exporter->Names().back(), wall->Children()[0]->Content()->Id().GuidString());
    ASSERT_EQ(order.FilesReport().Files.size(), 1u);
    EXPECT_EQ(order.FilesReport().Files[0].Name, "Wall001-Piece001-16x20.jpg");
}

TEST_F(GDExportTimerTest, ARunWithNothingToWriteFinishesInItsFirstTick) {
    for (const auto& walls : {Walls{}, Walls{Wall(0), Wall(0)}}) {
        GDExportTimer empty(ProjectManager::Instance());
        empty.SetFolderOpener(RecordingOpener());
        empty.SetExporter(exporter);
        empty.SetExportFolder(Folder());
        empty.SetExportWalls(walls);
        int ended = 0;
        empty.SetOnFinished([&](ExportTimer&) { ++ended; });
        empty.Event_Action();
        EXPECT_TRUE(empty.IsFinished());
        EXPECT_EQ(ended, 1);
    }
    EXPECT_TRUE(exporter->Writes.empty());
}

TEST_F(GDExportTimerTest, WholeWallsTakeTheWallSizeOnTheirLongerSide) {
    timer.SetExportEntireWalls(true);
    timer.SetExportWallSize(200);
    timer.SetExportWalls({Wall(1, 20, 10), Wall(0, 10, 10), Wall(3, 10, 20)});
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(exporter->Names(), (Names{"Wall001.jpg", "Wall002.jpg", "Wall003.jpg"}));
    const std::vector<std::pair<int, int>> sizes{{200, 100}, {200, 200}, {100, 200}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(exporter->Writes[i].width, sizes[i].first) << i;
        EXPECT_EQ(exporter->Writes[i].height, sizes[i].second) << i;
    }
}

TEST_F(GDExportTimerTest, AProofingRunWritesTheCoversFirstAndWallsOnTheBackdrop) {
    timer.SetExportEntireWalls(true);
    timer.SetExportForProofer(true);
    timer.SetExportWalls({Wall(1, 20, 10), Wall(1)});
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(exporter->Names(), (Names{"Cover.jpg", "BackCover.jpg", "Wall001.jpg", "Wall002.jpg"}));
    EXPECT_EQ(reports.size(), 2u);
    const auto backdrop = AssetLibrary::GDProoferBackdrop();
    EXPECT_EQ(exporter->Writes[2].width, backdrop->Width());
    EXPECT_EQ(exporter->Writes[2].height, backdrop->Height());
}

TEST_F(GDExportTimerTest, BadWallsAndFramesAreReportedAndTheRunGoesOn) {
    auto noPage = std::make_shared<GD::Data::FrameData>(PersistenceManager::Instance());
    auto wall = Wall(1);
    auto frames = wall->Children();
    frames.insert(frames.begin(), noPage);
    wall->SetChildren(std::move(frames));
    timer.SetExportWalls({wall, nullptr, Wall(1)});
    EXPECT_EQ(RunToEnd(), 4);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].Error, GDExportTimer::kNoPage);
    EXPECT_EQ(reports[2].Error, GDExportTimer::kNoWall);
    EXPECT_EQ(exporter->Names(), (Names{"Wall001-Piece002.jpg", "Wall003-Piece001.jpg"}));
    EXPECT_EQ(timer.FailedItems(), 2);
    EXPECT_FALSE(timer.IsComplete());

    GDExportTimer walls(ProjectManager::Instance());
    walls.SetFolderOpener(RecordingOpener());
    walls.SetExporter(exporter);
    walls.SetExportFolder(Folder());
    walls.SetExportEntireWalls(true);
    walls.SetExportWallSize(100);
    std::vector<ExportProgressData> wallReports;
    walls.SetOnUpdateUI([&](ExportTimer&, const ExportProgressData& data) { wallReports.push_back(data); });
    walls.SetExportWalls({Wall(1, 0, 0), Wall(1)});
    walls.Event_Action();
    walls.Event_Action();
    ASSERT_EQ(wallReports.size(), 2u);
    EXPECT_EQ(wallReports[0].Error, GDExportTimer::kNoWallSize);
    EXPECT_EQ(wallReports[0].FileName, "Wall001.jpg");
    EXPECT_FALSE(wallReports[1].Failed());
}

TEST_F(GDExportTimerTest, FailedWritesAreMarkedAndTheProgramsSettingsRestored) {
    exporter->Raising = {"Wall001-Piece001.jpg"};
    exporter->Missing = {"Wall001-Piece002.jpg"};
    timer.SetExportWalls({Wall(3)});
    EXPECT_EQ(RunToEnd(), 3);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].Error, "disk full");
    EXPECT_EQ(reports[1].Error, ExportTimer::kSaveFailed);
    EXPECT_EQ(reports[1].FileName, "Wall001-Piece002.jpg");
    EXPECT_FALSE(reports[2].Failed());
    EXPECT_EQ(timer.FailedItems(), 2);
    EXPECT_EQ(ProjectManager::Instance().ExportProfile(), "");
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
}

TEST_F(GDExportTimerTest, EncryptedPiecesGoUnderTheirPageIdAndOpenNoFolder) {
    exporter->Encrypt = true;
    auto wall = Wall(0);
    wall->AddChild(Frame(CanvasSize(16, 20)));
    timer.SetExportWalls({wall});
    RunToEnd();
    const auto id = wall->Children()[0]->Content()->Id().GuidString();
    EXPECT_EQ(exporter->Names(), Names{id});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].FileName, "Wall001-Piece001-16x20.jpg");
    ASSERT_EQ(reports[0].FileData.size(), 1u);
    EXPECT_EQ(reports[0].FileData[0].FileName, "Wall001-Piece001-16x20.jpg");
    EXPECT_EQ(reports[0].FileData[0].FileData, id);
    EXPECT_EQ(reports[0].FileData[0].Width, exporter->Writes[0].width);
    EXPECT_TRUE(openedFolders.empty());
}

} // namespace
