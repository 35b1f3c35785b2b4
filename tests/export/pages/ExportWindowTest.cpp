// The export progress window: it starts its timer, counts and shows each item, re-arms the timer,
// closes at the end, cancels on Escape or on closing, and says how many files failed.
#include "ExportFixture.h"

#include "core/log/AppLog.h"
#include "export/album/AlbumExportWindow.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/project/ProjectManager.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "platform/Timer.h"
#include "support/FakeClock.h"
#include "support/FileModes.h"
#include "support/SyntheticInput.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/ImageButton.h"

#include <gtest/gtest.h>

namespace {

using exportfixtures::ExportTest;

class ExportWindowTest : public ExportTest {
protected:
    std::unique_ptr<AlbumExportWindow> Window(int pages) {
        std::vector<std::shared_ptr<CanvasContent>> content;
        for (int i = 0; i < pages; ++i)
            content.push_back(Page("AlbumDouble", i));
        auto window = std::make_unique<AlbumExportWindow>(ProjectManager::Instance(), *write, exporter,
                                                          Folder(), content, false, false, false);
        window->TimerWorker().SetFolderOpener(RecordingOpener());
        return window;
    }
    std::string Count(const ExportWindow::ExportWindow& window) const {
        return window.ProgFileCount()->Text();
    }

    testsupport::TimerPump pump;
};

TEST_F(ExportWindowTest, RunsEveryPageAndClosesAtTheEnd) {
    auto window = Window(3);
    EXPECT_EQ(Count(*window), "1 of 3");
    EXPECT_EQ(window->ProgBar()->Maximum(), 3);
    EXPECT_EQ(window->ProgFileName()->Text(), "");
    // The first page's preview fits the 250 x 150 area.
    ASSERT_TRUE(window->StartImage());
    EXPECT_EQ(window->StartImage()->Width(), 250);
    EXPECT_EQ(window->StartImage()->Height(), 150);
    EXPECT_TRUE(exporter->Writes.empty());

    pump.Advance(ExportWindow::ExportWindow::kStartDelay + ExportTimer::kPeriod);
    ASSERT_EQ(exporter->Writes.size(), 1u);
    EXPECT_EQ(Count(*window), "2 of 3");
    EXPECT_EQ(window->ProgBar()->Value(), 1);
    EXPECT_EQ(window->ProgFileName()->Text(), "001-002.jpg complete");
    EXPECT_TRUE(window->TimerWorker().IsRunning());

    pump.Advance(100);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"001-002.jpg", "003-004.jpg", "005-006.jpg"}));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->TimerWorker().IsComplete());
    EXPECT_EQ(window->ProgressValue(), 3);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(ExportWindowTest, AOnePageExportCountsOneOfOne) {
    auto window = Window(1);
    EXPECT_EQ(Count(*window), "1 of 1");
    pump.Advance(40);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(exporter->Writes.size(), 1u);
}

// The menus wait behind the progress window while it shows: it says, whole within its place, how
// to stop the export and how to quit.
TEST_F(ExportWindowTest, TheWindowSaysHowToStopAndHowToQuit) {
    auto window = Window(2);
    ASSERT_TRUE(window->HowTo());
    EXPECT_EQ(window->HowTo()->Text(), ExportWindow::ExportWindow::kHowToStopOrQuit);
    EXPECT_LE(window->HowTo()->GetTextWidth(), ExportWindow::ExportWindow::kHowTo.Width);
    EXPECT_LE(ExportWindow::ExportWindow::kHowTo.Left + ExportWindow::ExportWindow::kHowTo.Width,
              ExportWindow::ExportWindow::kWidth);
}

TEST_F(ExportWindowTest, OptionsSetAfterMakingReachTheTimerAtTheStart) {
    auto window = Window(1);
    window->SetSplitSpreads(true);
    window->SetFixedWidth(60);
    window->SetProoferAdjustments(true);
    EXPECT_TRUE(window->ProoferAdjustments());
    EXPECT_TRUE(window->AlbumTimer().ProoferAdjustments());
    window->StartTimer_Action();
    EXPECT_TRUE(window->AlbumTimer().SplitSpreads());
    EXPECT_EQ(window->TimerWorker().FixedWidth(), 60);
    EXPECT_EQ(window->TimerWorker().FixedHeight(), -1);
}

TEST_F(ExportWindowTest, EscapeBeforeTheStartStillWritesTheFirstPageAndNoOther) {
    auto window = Window(3);
    EXPECT_FALSE(window->Event_KeyDown({"a", {}}));
    EXPECT_TRUE(window->Event_KeyDown({std::string(1, platform::KeyCodes::kEscape), {}}));
    pump.Advance(200);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"001-002.jpg"}));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->TimerWorker().IsRunning());
    EXPECT_FALSE(window->TimerWorker().IsComplete());
}

TEST_F(ExportWindowTest, ClosingTheWindowStopsTheExport) {
    auto window = Window(3);
    pump.Advance(40);
    ASSERT_EQ(exporter->Writes.size(), 1u);
    window->Close();
    EXPECT_FALSE(window->TimerWorker().IsRunning());
    pump.Advance(200);
    EXPECT_EQ(exporter->Writes.size(), 1u);
    EXPECT_FALSE(window->TimerWorker().IsComplete());
    // A window gone first leaves a timer that calls nothing.
    window.reset();
    pump.Advance(50);
}

TEST_F(ExportWindowTest, FailedFilesAreCountedAndToldAtTheEnd) {
    exporter->Missing = {"003-004.jpg"};
    exporter->Raising = {"005-006.jpg"};
    auto window = Window(3);
    pump.Advance(40);
    pump.Advance(10);
    // A failed page empties the file-name line instead of calling it complete.
    EXPECT_EQ(window->ProgFileName()->Text(), "");
    EXPECT_EQ(Count(*window), "3 of 3");
    pump.Advance(100);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->TimerWorker().FailedItems(), 2);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    // The first failure's reason, and where the log with every one lies.
    EXPECT_EQ(shown[0].message, "2 of 3 files could not be written. The first, \"003-004.jpg\", failed: " +
                                    std::string(ExportTimer::kSaveFailed));
    EXPECT_EQ(shown[0].explanation,
              "The application log lists each one with the reason: " + AppLog::LogFile().NativePathText());
}

// A folder the program may not write in (a lab's read-only share, a locked card): the real writer
// fails on every page, and the photographer reads that the folder is the reason.
TEST_F(ExportWindowTest, AFolderThatCannotBeWrittenIsNamedAsTheReason) {
    const testsupport::ScopedImmutable locked(folderPath);
    if (!locked.Held())
        GTEST_SKIP() << "the file system does not lock folders here";
    std::vector<std::shared_ptr<CanvasContent>> content;
    for (int i = 0; i < 2; ++i)
        content.push_back(Page("AlbumDouble", i));
    auto jpeg = std::make_shared<JpgExporter>();
    jpeg->ColorProfile = SRGBProfile();
    AlbumExportWindow window(ProjectManager::Instance(), *write, jpeg, Folder(), content, false, false,
                             false);
    window.TimerWorker().SetFolderOpener(RecordingOpener());
    pump.Advance(200);
    ASSERT_TRUE(window.IsClosed());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message,
              "2 of 2 files could not be written. The folder \"" + folderPath.string() +
                  "\" cannot be written to: choose another folder, or allow writing in it.");
    EXPECT_NE(shown[0].explanation.find(AppLog::LogFile().NativePathText()), std::string::npos);
}

TEST_F(ExportWindowTest, AReportedPictureBecomesThePreviewAtItsOwnSize) {
    auto window = Window(2);
    ExportProgressData data;
    data.Image = platform::Picture::Create(40, 30, 32);
    window->UpdateUI(window->TimerWorker(), data);
    EXPECT_EQ(window->StartImage(), data.Image);
    EXPECT_EQ(window->ProgImage()->Host().Bounds().Width, 40);
    EXPECT_EQ(window->ProgImage()->Host().Bounds().Height, 30);
}

} // namespace

namespace {

// The window shown for real, on the desktop's own timers.
class ShownExportWindowTest : public ExportTest {};

TEST_F(ShownExportWindowTest, EscapeFromTheKeyboardCancelsTheExport) {
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (int i = 0; i < 40; ++i)
        pages.push_back(Page("AlbumDouble", i));
    AlbumExportWindow window(ProjectManager::Instance(), *write, exporter, Folder(), pages, false, false,
                             false);
    window.TimerWorker().SetFolderOpener(RecordingOpener());
    dialogs->QueueModal([&] {
        // The window is found by the title the user sees.
        testsupport::SyntheticInput input("Export");
        EXPECT_TRUE(input.PressKey(testsupport::SpecialKey::Escape));
        // The page being written is finished and reported; the window closes at that report.
        EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil([&] {
            platform::RunDueTimers();
            return window.IsClosed();
        }));
    });
    window.ShowModal();
    EXPECT_TRUE(window.Cancelled());
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.TimerWorker().IsComplete());
    EXPECT_EQ(exporter->Writes.size(), 1u);
}

} // namespace
