// The blog-collage export: one file per page at the collage's width, named after the collage,
// behind the progress window.
#include "ExportFixture.h"

#include "export/collage/BCExportTimer.h"
#include "export/collage/BCExportWindow.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

using exportfixtures::ExportTest;

class BCExportTest : public ExportTest {
protected:
    void OpenCollage(const std::string& name) {
        ProjectManager::Instance().SetCurrentCollage(std::make_shared<ProjectItem>(
            PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::BlogCollage, name));
    }
    static std::vector<std::shared_ptr<CanvasContent>> Pages(int count) {
        std::vector<std::shared_ptr<CanvasContent>> pages;
        for (int i = 0; i < count; ++i)
            pages.push_back(Page("CollagePage", i, 400, 300));
        return pages;
    }
    std::unique_ptr<BCExportWindow> Run(int pages, int width) {
        auto window = std::make_unique<BCExportWindow>(ProjectManager::Instance(), *write, exporter, Folder(),
                                                       Pages(pages), width);
        window->TimerWorker().SetFolderOpener(RecordingOpener());
        for (int step = 0; step < 50 && !window->IsClosed(); ++step)
            pump.Advance(ExportTimer::kPeriod);
        return window;
    }

    testsupport::TimerPump pump;
};

TEST_F(BCExportTest, FilesAreNamedAfterTheCollageAndNumberedWhenThereAreSeveral) {
    OpenCollage("Beach. Day 1");
    auto window = Run(3, 200);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(exporter->Names(),
              (std::vector<std::string>{"Beach. Day 1 1.jpg", "Beach. Day 1 2.jpg", "Beach. Day 1 3.jpg"}));
    for (const auto& write : exporter->Writes) {
        // The window's own fixed width (-1) never replaces the collage's.
        EXPECT_EQ(write.width, 200);
        EXPECT_EQ(write.height, 150);
        EXPECT_EQ(write.dpi, 300);
    }
    EXPECT_TRUE(window->TimerWorker().IsComplete());
    EXPECT_EQ(openedFolders.size(), 1u);

    exporter->Writes.clear();
    OpenCollage("Beach");
    Run(1, 200);
    EXPECT_EQ(exporter->Names(), (std::vector<std::string>{"Beach.jpg"}));
}

TEST_F(BCExportTest, NoWidthEndsTheExportAtOnceWithoutWriting) {
    OpenCollage("Beach");
    for (const int width : {0, -1}) {
        openedFolders.clear();
        auto window = Run(2, width);
        EXPECT_TRUE(window->IsClosed()) << width;
        EXPECT_TRUE(exporter->Writes.empty()) << width;
        EXPECT_EQ(window->ProgressValue(), 0) << width;
        EXPECT_EQ(openedFolders.size(), 1u) << width;
    }
}

TEST_F(BCExportTest, ACollageNameThatIsNoFileNameIsReportedAndNothingLeavesTheFolder) {
    OpenCollage("../Beach");
    auto window = Run(2, 200);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(exporter->Writes.empty());
    EXPECT_EQ(window->TimerWorker().FailedItems(), 2);
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "Beach 1.jpg"));
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message,
              "2 of 2 files could not be written. The first, \"../Beach 1.jpg\", failed: " +
                  std::string(ExportTimer::kBadFileName) + "../Beach 1.jpg");
}

TEST_F(BCExportTest, WithoutAnOpenCollageEveryPageIsReported) {
    auto window = Run(2, 200);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->TimerWorker().FailedItems(), 2);
    EXPECT_TRUE(exporter->Writes.empty());
}

} // namespace
