// The album page export timer: the names of exported files, one item per firing, split spreads,
// ordering-service output, proofer output, and what a failing page does to the run.
#include "ExportFixture.h"

#include "export/album/AlbumExportTimer.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/project/ProjectManager.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using exportfixtures::ExportTest;

struct Report {
    ExportProgressData data;
    int iteration = 0;
};

class ExportTimerTest : public ExportTest {
protected:
    // A timer over the pages whose events are recorded; re-armed by the test, not by a window.
    std::unique_ptr<AlbumExportTimer> Timer(std::vector<std::shared_ptr<CanvasContent>> pages,
                                            bool hasCover = false, bool hasSingle = false) {
        auto timer = std::make_unique<AlbumExportTimer>(ProjectManager::Instance());
        timer->SetFolderOpener(RecordingOpener());
        timer->SetExporter(exporter);
        timer->SetExportFolder(Folder());
        timer->SetExportPages(std::move(pages));
        timer->SetHasCover(hasCover);
        timer->SetHasSingle(hasSingle);
        timer->SetOnUpdateUI([this](ExportTimer& t, const ExportProgressData& data) {
            reports.push_back({data, t.Iteration()});
        });
        timer->SetOnFinished([this](ExportTimer&) { ++finishedEvents; });
        return timer;
    }
    // Fires the timer until it has finished, as a listener re-arming it would.
    void RunToEnd(ExportTimer& timer) {
        for (int guard = 0; guard < 100 && !timer.IsFinished() && !timer.IsCancelled(); ++guard)
            timer.Event_Action();
    }

    std::vector<Report> reports;
    int finishedEvents = 0;
};

TEST_F(ExportTimerTest, NumbersTakeAtLeastThreeDigits) {
    EXPECT_EQ(AlbumExportTimer::CreateFileName("7", ""), "007.jpg");
    EXPECT_EQ(AlbumExportTimer::CreateFileName("42", ""), "042.jpg");
    EXPECT_EQ(AlbumExportTimer::CreateFileName("2", "3"), "002-003.jpg");
    EXPECT_EQ(AlbumExportTimer::CreateFileName("9", "10"), "009-010.jpg");
    EXPECT_EQ(AlbumExportTimer::CreateFileName("100", "101"), "100-101.jpg");
    EXPECT_EQ(AlbumExportTimer::CreateFileName("1000", "1001"), "1000-1001.jpg");
}

TEST_F(ExportTimerTest, PagesAreNamedByTheirAlbumNumbers) {
    // An album of positions 0 to 4 under the four combinations of cover and single pages.
    struct Case {
        bool hasCover;
        bool hasSingle;
        std::vector<std::string> types;
        std::vector<std::string> names;
    };
    const std::string cover = "AlbumCover", single = "AlbumSingle", spread = "AlbumDouble";
    const std::vector<Case> cases = {
        {true,
         true,
         {cover, single, spread, spread, single},
         {"Cover.jpg", "001.jpg", "002-003.jpg", "004-005.jpg", "006.jpg"}},
        {true,
         false,
         {cover, spread, spread, spread, spread},
         {"Cover.jpg", "001-002.jpg", "003-004.jpg", "005-006.jpg", "007-008.jpg"}},
        {false,
         true,
         {single, spread, spread, spread, single},
         {"001.jpg", "002-003.jpg", "004-005.jpg", "006-007.jpg", "008.jpg"}},
        {false,
         false,
         {spread, spread, spread, spread, spread},
         {"001-002.jpg", "003-004.jpg", "005-006.jpg", "007-008.jpg", "009-010.jpg"}},
    };
    for (const auto& c : cases) {
        auto timer = Timer({}, c.hasCover, c.hasSingle);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(timer->PageFileName(*Page(c.types[i], i)), c.names[i])
                << "cover " << c.hasCover << ", single " << c.hasSingle << ", position " << i;
    }
}

TEST_F(ExportTimerTest, OnePageIsWrittenReportedAndFinishedInOneTick) {
    auto timer = Timer({Page("AlbumDouble", 0)});
    timer->Arm();
    timer->Event_Action();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data.FileName, "001-002.jpg");
    EXPECT_FALSE(reports[0].data.Failed());
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_TRUE(timer->IsComplete());
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_TRUE(Written("001-002.jpg"));
    ASSERT_EQ(exporter->Writes.size(), 1u);
    // Full size at the page's own resolution, rendered in the exporter's profile.
    EXPECT_EQ(exporter->Writes[0].width, 120);
    EXPECT_EQ(exporter->Writes[0].height, 60);
    EXPECT_EQ(exporter->Writes[0].dpi, 300);
    EXPECT_EQ(exporter->Writes[0].profileDuringWrite, "export-profile");
    // The folder opens at the end of a plain export.
    EXPECT_EQ(openedFolders.size(), 1u);
}

TEST_F(ExportTimerTest, EveryPageIsOneTickInOrder) {
    auto timer = Timer({Page("AlbumDouble", 0), Page("AlbumDouble", 1), Page("AlbumDouble", 2)});
    timer->Event_Action();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(timer->IsFinished());
    EXPECT_EQ(finishedEvents, 0);
    RunToEnd(*timer);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"001-002.jpg", "003-004.jpg", "005-006.jpg"}));
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(finishedEvents, 1);
}

TEST_F(ExportTimerTest, FixedSizesRenderEveryPageAtThatSize) {
    auto timer = Timer({Page("AlbumDouble", 0, 300, 100), Page("AlbumDouble", 1, 300, 100)});
    timer->SetFixedWidth(150);
    timer->Event_Action();
    timer->SetFixedHeight(40);
    timer->Event_Action();
    ASSERT_EQ(exporter->Writes.size(), 2u);
    EXPECT_EQ(exporter->Writes[0].width, 150);
    EXPECT_EQ(exporter->Writes[0].height, 50);
    EXPECT_EQ(exporter->Writes[1].width, 150);
    EXPECT_EQ(exporter->Writes[1].height, 40);
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
}

TEST_F(ExportTimerTest, AnOddWidthSplitKeepsItsLastColumn) {
    auto jpg = std::make_shared<JpgExporter>();
    auto timer = Timer({Page("AlbumDouble", 1, 201, 50)}, true, false);
    timer->SetExporter(jpg);
    timer->SetSplitSpreads(true);
    timer->Event_Action();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data.FileName, "001.jpg and 002.jpg");
    EXPECT_FALSE(reports[0].data.Failed());
    const auto left = testsupport::ReadJpeg(testsupport::ReadFile(folderPath / "001.jpg"));
    const auto right = testsupport::ReadJpeg(testsupport::ReadFile(folderPath / "002.jpg"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->width, 100);
    EXPECT_EQ(right->width, 101);
    EXPECT_EQ(left->width + right->width, 201);
    EXPECT_EQ(left->xDensity, 300);
}

TEST_F(ExportTimerTest, SplittingLeavesCoversAndSinglePagesWhole) {
    auto timer =
        Timer({Page("AlbumCover", 0), Page("AlbumSingle", 1, 60, 60), Page("AlbumDouble", 2)}, true, true);
    timer->SetSplitSpreads(true);
    RunToEnd(*timer);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"Cover.jpg", "001.jpg", "002.jpg", "003.jpg"}));
}

TEST_F(ExportTimerTest, OrderingOutputCarriesGuidNamesAndReadableRecords) {
    exporter->Encrypt = true;
    auto whole = Page("AlbumDouble", 1);
    auto split = Page("AlbumDouble", 2, 200, 50);
    auto timer = Timer({whole}, true, false);
    RunToEnd(*timer);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data.FileName, "001-002.jpg");
    ASSERT_EQ(reports[0].data.FileData.size(), 1u);
    const auto& record = reports[0].data.FileData[0];
    EXPECT_EQ(record.FileName, "001-002.jpg");
    EXPECT_EQ(record.FileData, whole->Id().GuidString());
    EXPECT_EQ(record.PageNumber, 1);
    EXPECT_EQ(record.Width, 120);
    EXPECT_TRUE(Written(whole->Id().GuidString()));
    // Ordering output never opens the folder.
    EXPECT_TRUE(openedFolders.empty());

    reports.clear();
    auto splitTimer = Timer({split}, true, false);
    splitTimer->SetSplitSpreads(true);
    RunToEnd(*splitTimer);
    ASSERT_EQ(reports[0].data.FileData.size(), 2u);
    const auto& left = reports[0].data.FileData[0];
    const auto& right = reports[0].data.FileData[1];
    EXPECT_EQ(left.FileName, "003.jpg");
    EXPECT_EQ(right.FileName, "004.jpg");
    EXPECT_EQ(left.PageNumber, 3);
    EXPECT_EQ(right.PageNumber, 4);
    EXPECT_EQ(*reports[0].data.FileName, left.FileData + " and " + right.FileData);
    EXPECT_NE(left.FileData, right.FileData);
    EXPECT_TRUE(Written(left.FileData));
    EXPECT_TRUE(Written(right.FileData));
}

TEST_F(ExportTimerTest, ProoferOutputSetsPagesOnASpreadAndCutsTheCover) {
    // Spreads 200 x 100 at height 50 give a 100 x 50 spread and a 50 x 50 cover.
    auto timer = Timer({Page("AlbumCover", 0, 200, 100), Page("AlbumSingle", 1, 100, 100),
                        Page("AlbumDouble", 2, 200, 100), Page("AlbumSingle", 3, 100, 100)},
                       true, true);
    timer->SetFixedHeight(50);
    timer->SetProoferAdjustments(true);
    RunToEnd(*timer);

    EXPECT_EQ(timer->ProoferSpreadWidth(), 100);
    EXPECT_EQ(timer->ProoferSpreadHeight(), 50);
    EXPECT_EQ(timer->ProoferCoverWidth(), 50);
    EXPECT_EQ(timer->ProoferCoverHeight(), 50);
    // With a cover only the back cover placeholder is written first; the real cover brings its back.
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"BackCover.jpg", "BackCover.jpg", "Cover.jpg",
                                                           "001.jpg", "002-003.jpg", "004.jpg"}));
    EXPECT_EQ(exporter->Writes[0].dpi, 72);
    for (int i : {2, 3, 5})
        EXPECT_EQ(exporter->Writes[static_cast<std::size_t>(i)].width, i == 2 ? 50 : 100) << i;
}

TEST_F(ExportTimerTest, AProoferWithoutAFixedSizeWritesPagesPlain) {
    auto timer = Timer({Page("AlbumSingle", 0, 100, 100)}, false, true);
    timer->SetProoferAdjustments(true);
    RunToEnd(*timer);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"001.jpg"}));
    EXPECT_EQ(exporter->Writes[0].width, 100);
}

// The replace question looks at the files the run will write: for every target they are the files
// the run then writes, no more and no fewer.
TEST_F(ExportTimerTest, TheFilesListedBeforeTheRunAreTheFilesItWrites) {
    struct Case {
        const char* name;
        bool hasCover;
        bool split;
        bool proofer;
    };
    const Case cases[] = {{"print", true, false, false},
                          {"splits", true, true, false},
                          {"proofer with a cover", true, false, true},
                          {"proofer without a cover", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directories(folderPath);
        exporter->Writes.clear();
        std::vector<std::shared_ptr<CanvasContent>> pages = {Page("AlbumSingle", 1, 100, 100),
                                                             Page("AlbumDouble", 2, 200, 100)};
        if (c.hasCover)
            pages.insert(pages.begin(), Page("AlbumCover", 0, 200, 100));
        const auto listed =
            AlbumExportTimer::AlbumFiles(Folder(), pages, {c.hasCover, true}, c.split, c.proofer);
        auto timer = Timer(pages, c.hasCover, true);
        timer->SetSplitSpreads(c.split);
        timer->SetProoferAdjustments(c.proofer);
        if (c.proofer)
            timer->SetFixedHeight(50);
        RunToEnd(*timer);
        const auto writes = exporter->Names();
        const std::set<std::string> written(writes.begin(), writes.end());
        std::set<std::string> names;
        for (const auto& file : listed) {
            EXPECT_EQ(file.Parent()->NativePath(), folderPath);
            names.insert(file.Name());
        }
        EXPECT_EQ(names, written);
    }
}

// --- Failures ------------------------------------------------------------------------------------

TEST_F(ExportTimerTest, AMissingFileIsReportedAndTheRunGoesOn) {
    exporter->Missing = {"001-002.jpg"};
    auto timer = Timer({Page("AlbumDouble", 0), Page("AlbumDouble", 1)});
    RunToEnd(*timer);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].data.Error, ExportTimer::kSaveFailed);
    EXPECT_EQ(reports[0].data.FileName, "001-002.jpg");
    EXPECT_FALSE(reports[1].data.Failed());
    EXPECT_EQ(timer->FailedItems(), 1);
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_FALSE(timer->IsComplete());
}

TEST_F(ExportTimerTest, APageWithoutAPictureIsReportedAndSkipped) {
    auto timer = Timer({Page("AlbumDouble", 0, 0, 0), Page("AlbumDouble", 1)});
    RunToEnd(*timer);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].data.Error, ExportTimer::kNoPicture);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"003-004.jpg"}));
    EXPECT_FALSE(timer->IsComplete());
}

TEST_F(ExportTimerTest, ARaisingTickIsReportedAndTheExportSettingsAreRestored) {
    exporter->Raising = {"001-002.jpg"};
    auto timer = Timer({Page("AlbumDouble", 0), Page("AlbumDouble", 1)});
    timer->SetFixedWidth(60);
    timer->Event_Action();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data.Error, "disk full");
    EXPECT_EQ(exporter->Writes[0].profileDuringWrite, "export-profile");
    // Back to normal for the rest of the program, and the next page follows.
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
    EXPECT_NE(ProjectManager::Instance().ExportProfile(), "export-profile");
    EXPECT_EQ(timer->Iteration(), 1);
    timer->Event_Action();
    EXPECT_TRUE(Written("003-004.jpg"));
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_EQ(timer->FailedItems(), 1);
    EXPECT_EQ(finishedEvents, 1);
}

TEST_F(ExportTimerTest, ACancelledRunCallsNothingAgain) {
    auto timer = Timer({Page("AlbumDouble", 0), Page("AlbumDouble", 1)});
    timer->Event_Action();
    timer->Arm();
    timer->Cancel();
    EXPECT_FALSE(timer->IsRunning());
    timer->Event_Action();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(finishedEvents, 0);
    EXPECT_FALSE(timer->IsComplete());
    EXPECT_TRUE(openedFolders.empty());
}

} // namespace
