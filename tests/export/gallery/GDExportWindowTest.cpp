// The wall-gallery export window: it counts walls or pieces, previews the wall of the next item,
// closes at the end (at once when there is nothing to write) and cancels when closed.
#include "GalleryExportFixture.h"

#include "export/gallery/GDExportTimer.h"
#include "export/gallery/GDExportWindow.h"
#include "model/project/ProjectManager.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

using namespace exportfixtures;
using namespace galleryexportfixtures;

namespace {

class GDExportWindowTest : public ExportTest {
protected:
    std::unique_ptr<GDExportWindow> Window(Walls walls, bool entireWalls = false) {
        auto window = std::make_unique<GDExportWindow>(ProjectManager::Instance(), *write, exporter, Folder(),
                                                       std::move(walls), entireWalls, 200, false);
        window->TimerWorker().SetFolderOpener(RecordingOpener());
        return window;
    }
    static std::string Count(const GDExportWindow& window) { return window.ProgFileCount()->Text(); }

    testsupport::TimerPump pump;
};

TEST_F(GDExportWindowTest, CountsThePiecesOfAWallAndClosesAfterTheLast) {
    auto window = Window({Wall(3)});
    EXPECT_EQ(Count(*window), "1 of 3");
    EXPECT_EQ(window->ProgBar()->Maximum(), 3);
    pump.Advance(GDExportWindow::kStartDelay + ExportTimer::kPeriod);
    EXPECT_EQ(Count(*window), "2 of 3");
    EXPECT_EQ(window->ProgFileName()->Text(), "Wall001-Piece001.jpg complete");
    pump.Advance(100);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->ProgBar()->Value(), 3);
    EXPECT_EQ(exporter->Writes.size(), 3u);
    EXPECT_TRUE(window->TimerWorker().IsComplete());
}

TEST_F(GDExportWindowTest, ItemsBelongToTheWallsThatHoldThem) {
    auto window = Window({Wall(2), Wall(0), Wall(3)});
    EXPECT_EQ(window->ProgressMaximum(), 5);
    std::vector<int> walls;
    for (int item = 0; item <= 5; ++item)
        walls.push_back(window->GalleryTimer().WallOfItem(item));
    EXPECT_EQ(walls, (std::vector<int>{0, 0, 2, 2, 2, -1}));

    auto whole = Window({Wall(1), Wall(0), Wall(1)}, true);
    EXPECT_EQ(whole->ProgressMaximum(), 3);
    EXPECT_EQ(whole->GalleryTimer().WallOfItem(1), 1);
}

TEST_F(GDExportWindowTest, ThePreviewShowsTheWallFittedIntoThePreviewArea) {
    for (const auto& [width, height] : {std::pair{20.0, 10.0}, std::pair{10.0, 20.0}}) {
        auto window = Window({Wall(1, width, height)});
        ASSERT_TRUE(window->StartImage());
        EXPECT_EQ(window->StartImage()->Width(), GDExportWindow::kPreviewWidth);
        EXPECT_EQ(window->StartImage()->Height(), GDExportWindow::kPreviewHeight);
    }
    // A wall without a size has no preview.
    auto unsized = Window({Wall(1, 0, 0)});
    EXPECT_FALSE(unsized->StartImage());
}

TEST_F(GDExportWindowTest, NothingToWriteClosesAtTheFirstTick) {
    auto window = Window({});
    EXPECT_EQ(Count(*window), "1 of 0");
    pump.Advance(GDExportWindow::kStartDelay + ExportTimer::kPeriod);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(exporter->Writes.empty());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(GDExportWindowTest, ClosingTheWindowCancelsTheRun) {
    auto window = Window({Wall(3)});
    pump.Advance(GDExportWindow::kStartDelay + ExportTimer::kPeriod);
    ASSERT_EQ(exporter->Writes.size(), 1u);
    window->Close();
    pump.Advance(200);
    EXPECT_EQ(exporter->Writes.size(), 1u);
    EXPECT_FALSE(window->TimerWorker().IsRunning());
    EXPECT_FALSE(window->TimerWorker().IsComplete());
}

} // namespace
