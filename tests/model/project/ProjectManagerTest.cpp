// The project manager's state: one manager, its initial state, the current sub-project and its
// typed views, the export switches, the sub-project map and the thumbnail timer.
#include "PageFixtures.h"

#include "core/drawing/RenderSettings.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

using namespace pagefixtures;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

class ProjectManagerTest : public ModelTest {
protected:
    static ProjectManager& Manager() { return ProjectManager::Instance(); }
};

// A manager left alive lives until the program ends, and its timers stop after the timers'
// scheduler, made after it, has gone (AddressSanitizer reported a use after free at exit; the
// same order could end the program with a crash on quit). The child is a fresh run of this
// program, so the manager is made before any timer.
TEST(ProjectManagerDeathTest, AManagerLeftAliveEndsWithTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ProjectManager::Instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ProjectManagerTest, OneManagerWithEmptyStateAndTwoRunningTimers) {
    auto& manager = Manager();
    EXPECT_EQ(&ProjectManager::Instance(), &manager);
    EXPECT_TRUE(manager.Images().empty());
    EXPECT_FALSE(manager.Export().UseFullResolutionImages());
    EXPECT_FALSE(manager.Export().DisallowExport());
    EXPECT_EQ(manager.CurrentProject(), nullptr);
    EXPECT_EQ(manager.CurrentProjectPreview(), nullptr);
    EXPECT_EQ(manager.SubProjectList().Current(), nullptr);
    EXPECT_EQ(manager.Autosave().Timer().Period(), 300000);
    EXPECT_EQ(manager.Autosave().Timer().GetMode(), platform::Timer::Mode::Multiple);
    EXPECT_EQ(manager.Thumbnails().Timer().Period(), 15);
    EXPECT_EQ(manager.Thumbnails().Timer().GetMode(), platform::Timer::Mode::Multiple);
}

// Views are handed the manager when they are made and may outlive a test's Reset(): what they
// hold must reach the fresh manager, never a freed one.
TEST_F(ProjectManagerTest, AManagerHandedOutBeforeAResetIsTheFreshOneAfterIt) {
    auto& handedOut = Manager();
    handedOut.SetHideWarnings(true);
    handedOut.SetCurrentAlbum(
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Album"));
    ProjectManager::Reset();
    EXPECT_EQ(&handedOut, &ProjectManager::Instance());
    EXPECT_FALSE(handedOut.HideWarnings());
    EXPECT_EQ(handedOut.SubProjectList().Current(), nullptr);
    EXPECT_EQ(ProjectContext::Current(), &handedOut);
}

TEST_F(ProjectManagerTest, TypedViewsAnswerOnlyForTheirKindAndSettersTakeAnyKind) {
    auto& manager = Manager();
    const auto album = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Album");
    manager.SetCurrentAlbum(album);
    EXPECT_EQ(manager.CurrentAlbum(), album);
    EXPECT_EQ(manager.CurrentCollage(), nullptr);
    EXPECT_EQ(manager.CurrentBrander(), nullptr);
    EXPECT_EQ(manager.CurrentGallery(), nullptr);

    const auto collage =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::BlogCollage, "Blog");
    manager.SetCurrentAlbum(collage);
    EXPECT_EQ(manager.CurrentCollage(), collage);
    EXPECT_EQ(manager.CurrentAlbum(), nullptr);

    for (const auto kind : {Kind::ImageBrander, Kind::Gallery}) {
        manager.SetCurrentSubproject(
            std::make_shared<ProjectItem>(PersistenceManager::Instance(), kind, "Other"));
        EXPECT_EQ(manager.CurrentBrander() != nullptr, kind == Kind::ImageBrander);
        EXPECT_EQ(manager.CurrentGallery() != nullptr, kind == Kind::Gallery);
    }
}

TEST_F(ProjectManagerTest, CurrentProjectItemIsTheCurrentSubProjectByItsId) {
    auto& manager = Manager();
    EXPECT_EQ(manager.SubProjectList().CurrentWithId(Guid()), nullptr);
    const auto item =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::ImageBrander, "Brand");
    manager.SetCurrentSubproject(item);
    EXPECT_EQ(manager.SubProjectList().CurrentWithId(item->Id()), item);
    EXPECT_EQ(manager.SubProjectList().CurrentWithId(Guid()), nullptr);
}

TEST_F(ProjectManagerTest, DisallowExportIsClearedBySettingASubProjectOrASummaryButNotByNoSubProject) {
    auto& manager = Manager();
    manager.Export().SetDisallowExport(true);
    manager.SetCurrentSubproject(nullptr);
    EXPECT_TRUE(manager.Export().DisallowExport());
    manager.SetCurrentSubproject(std::make_shared<ProjectItem>(PersistenceManager::Instance()));
    EXPECT_FALSE(manager.Export().DisallowExport());

    manager.Export().SetDisallowExport(true);
    manager.SetCurrentProjectPreview(nullptr);
    EXPECT_FALSE(manager.Export().DisallowExport());
}

TEST_F(ProjectManagerTest, ExportProfileFallsBackToTheFirstImagesProfileWithoutKeepingIt) {
    auto& manager = Manager();
    manager.Export().SetProfile("");
    EXPECT_EQ(manager.ExportProfile(), "");
    const auto first = MakeImage(10, 10);
    first->SetColorProfile("first-profile");
    MakeImage(10, 10)->SetColorProfile("second-profile");
    EXPECT_EQ(manager.ExportProfile(), "first-profile");
    first->SetColorProfile("changed");
    EXPECT_EQ(manager.ExportProfile(), "changed") << "the fallback is asked again, never stored";
    manager.Export().SetProfile("export-profile");
    EXPECT_EQ(manager.ExportProfile(), "export-profile");
}

TEST_F(ProjectManagerTest, ARenderOnAWorkerKeepsItsOwnExportProfile) {
    auto& manager = Manager();
    manager.Export().SetProfile("program-profile");
    std::string seen;
    std::thread worker([&] {
        const RenderSettings::ThreadExportProfileScope own("render-profile");
        seen = manager.ExportProfile();
    });
    worker.join();
    EXPECT_EQ(seen, "render-profile");
    EXPECT_EQ(manager.ExportProfile(), "program-profile") << "the other threads keep the program's";
    {
        const RenderSettings::ThreadExportProfileScope own("render-profile");
        EXPECT_EQ(manager.ExportProfile(), "render-profile");
    }
    EXPECT_EQ(manager.ExportProfile(), "program-profile") << "restored when the render ends";
}

TEST_F(ProjectManagerTest, SubProjectMapIsMadeOnceAndReplacedWhole) {
    auto& manager = Manager();
    auto& map = manager.SubProjectList().Map();
    EXPECT_TRUE(map.empty());
    map[0].push_back(std::make_shared<ProjectItem>(PersistenceManager::Instance()));
    EXPECT_EQ(&manager.SubProjectList().Map(), &map);
    EXPECT_EQ(manager.SubProjectList().Map().at(0).size(), 1u);

    auto loaded = std::make_shared<ProjectManager::SubProjectMapping>();
    (*loaded)[6].push_back(
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Gallery, "Walls"));
    manager.SubProjectList().SetMap(loaded);
    EXPECT_EQ(&manager.SubProjectList().Map(), loaded.get());
    manager.SubProjectList().SetMap(nullptr);
    EXPECT_TRUE(manager.SubProjectList().Map().empty());
}

TEST_F(ProjectManagerTest, ThumbnailTimerVisitsEachImageOnceThenSwitchesItselfOff) {
    testsupport::TimerPump pump;
    ProjectManager::Reset(); // timers made on the pump's clock
    auto& manager = Manager();
    MakeImage(10, 10);
    MakeImage(10, 10);
    for (int tick = 0; tick < 2; ++tick) {
        pump.Advance(ProjectManager::kThumbLoadPeriod);
        EXPECT_TRUE(manager.Thumbnails().Timer().IsRunning()) << "tick " << tick;
    }
    pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_FALSE(manager.Thumbnails().Timer().IsRunning());
    EXPECT_EQ(LinesContaining("ThumbLoadTimer has no work remaining. 2 thumbs now loaded into project."), 1);
    EXPECT_TRUE(manager.Autosave().Timer().IsRunning());
}

TEST_F(ProjectManagerTest, PrintSizesAreAskedOfTheRegisteredLookupButNeverForTheEmptyId) {
    auto& manager = Manager();
    int asked = 0;
    const auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    manager.SetPrintSizeLookup([&](const Guid& id) {
        ++asked;
        return id == size->Id() ? size : nullptr;
    });
    EXPECT_EQ(manager.GetPrintSize(size->Id()), size);
    EXPECT_EQ(manager.GetPrintSize(Guid()), nullptr);
    EXPECT_EQ(manager.GetPrintSize(Guid(true)), nullptr);
    EXPECT_EQ(asked, 2);
}

} // namespace
