// Saving the open project, the autosave on its timer, pausing the autosave, and unloading.
#include "support/OpenProjectFixture.h"

#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "platform/db/SqlConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

using projectfixtures::OpenProjectTest;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

// A sub-project whose saves fail as a locked or full disk would make them fail.
class FailingAlbum : public ProjectItem {
public:
    FailingAlbum() : ProjectItem(Kind::Album, "Failing") {}
    using ProjectItem::Save;
    WriteOutcome Save(bool) override {
        ++saves;
        throw FException("disk full");
    }
    int saves = 0;
};

class ProjectSaving : public OpenProjectTest {
protected:
    static constexpr const char* kOld = "2001-01-01 00:00:00";

    // Marks the stored project as saved long ago, so that a later save shows.
    void AgeStoredProject(const std::string& file) {
        Execute(FileIn(file), "UPDATE Project SET LastModified = ?", {std::string(kOld)});
    }
    std::string StoredLastModified(const std::string& file) {
        return Text(FileIn(file), "SELECT LastModified FROM Project");
    }
    std::size_t MessageCount() { return dialogs->ShownDialogs().size(); }
};

} // namespace

TEST_F(ProjectSaving, WithoutAProjectNothingIsShownOrWritten) {
    Manager().SaveProject("Saving");
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ProjectSaving, SavesTheProjectAndTheCurrentSubProjectOnly) {
    Create("Smith.osd");
    auto album = std::make_shared<ProjectItem>(Kind::Album, "Ceremony");
    auto collage = std::make_shared<ProjectItem>(Kind::BlogCollage, "Blog");
    Manager().SubProjectList().Map()[0].push_back(album);
    Manager().SubProjectList().Map()[1].push_back(collage);
    AgeStoredProject("Smith.osd");

    Manager().SaveProject("Saving");
    EXPECT_NE(StoredLastModified("Smith.osd"), kOld);
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT COUNT(*) FROM ProjectItem"), "0");

    Manager().SetCurrentAlbum(album);
    Manager().SaveProject("Saving");
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT Name FROM ProjectItem"), "Ceremony");
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT COUNT(*) FROM ProjectItem"), "1");

    EXPECT_EQ(progress, (std::vector<std::string>{"Saving: Smith.osd", "Saving: Smith.osd"}));
    EXPECT_EQ(openProgressWindows, 0);
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ProjectSaving, AFailedSaveIsShownOnceClosesItsProgressAndIsTriedAgainNextTime) {
    Create("Smith.osd");
    auto album = std::make_shared<FailingAlbum>();
    Manager().SetCurrentAlbum(album);

    Manager().SaveProject("Saving");
    EXPECT_EQ(openProgressWindows, 0);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, "disk full");

    pump.Clock().AdvanceMilliseconds(ProjectManager::kAutosavePeriod);
    pump.RunPending();
    EXPECT_EQ(album->saves, 2);
    EXPECT_EQ(MessageCount(), 2u);
    EXPECT_EQ(openProgressWindows, 0);
}

TEST_F(ProjectSaving, TheAutosaveWritesTheOpenProjectEveryFiveMinutes) {
    pump.Clock().AdvanceMilliseconds(ProjectManager::kAutosavePeriod);
    pump.RunPending();
    EXPECT_TRUE(progress.empty()) << "no project: nothing to save";

    Create("Smith.osd");
    AgeStoredProject("Smith.osd");
    pump.Clock().AdvanceMilliseconds(ProjectManager::kAutosavePeriod - 1);
    pump.RunPending();
    EXPECT_EQ(StoredLastModified("Smith.osd"), kOld);

    pump.Clock().AdvanceMilliseconds(1);
    pump.RunPending();
    EXPECT_NE(StoredLastModified("Smith.osd"), kOld);
    EXPECT_EQ(progress, std::vector<std::string>{"Autosaving: Smith.osd"});

    AgeStoredProject("Smith.osd");
    pump.Clock().AdvanceMilliseconds(ProjectManager::kAutosavePeriod);
    pump.RunPending();
    EXPECT_NE(StoredLastModified("Smith.osd"), kOld);
    EXPECT_EQ(progress.size(), 2u);
}

// What a save read into the main thread's connections stays cached for a save soon after and is
// given back once the saves have rested, as the save workers give theirs back.
TEST_F(ProjectSaving, WhatASaveCachedIsGivenBackOnceTheSavesRest) {
    Create("Smith.osd");
    Manager().SaveProject("Saving");
    pump.Clock().AdvanceMilliseconds(ProjectManager::kCachesKeptAfterSave.count() - 1);
    pump.RunPending();
    Manager().SaveProject("Saving");
    EXPECT_GT(platform::ReleaseConnectionCachesOfThisThread(), 0) << "a save caches what it read";

    Manager().SaveProject("Saving");
    pump.Clock().AdvanceMilliseconds(ProjectManager::kCachesKeptAfterSave.count());
    pump.RunPending();
    EXPECT_EQ(platform::ReleaseConnectionCachesOfThisThread(), 0)
        << "the caches were not given back once the saves rested";
}

TEST_F(ProjectSaving, APausedAutosaveComesBackAsItWasHoweverThePauseEnds) {
    Create("Smith.osd");
    auto& timer = Manager().Autosave().Timer();
    EXPECT_THROW(
        {
            const auto pause = Manager().Autosave().Paused();
            EXPECT_FALSE(timer.IsRunning());
            pump.Clock().AdvanceMilliseconds(ProjectManager::kAutosavePeriod * 2);
            pump.RunPending();
            throw std::runtime_error("export failed");
        },
        std::runtime_error);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(timer.GetMode(), platform::Timer::Mode::Multiple);

    // A pause inside a pause keeps the timer off until the outer one ends.
    {
        const auto outer = Manager().Autosave().Paused();
        { const auto inner = Manager().Autosave().Paused(); }
        EXPECT_FALSE(timer.IsRunning());
    }
    EXPECT_EQ(timer.GetMode(), platform::Timer::Mode::Multiple);
}

TEST_F(ProjectSaving, UnloadingLeavesNothingOfTheProjectBehind) {
    Create("Smith.osd");
    AddSavedImage("IMG_0001.jpg");
    auto album = std::make_shared<ProjectItem>(Kind::Album, "Ceremony");
    Manager().SubProjectList().Map()[0].push_back(album);
    Manager().SetCurrentAlbum(album);
    Manager().Thumbnails().Start();
    auto page = std::make_shared<CanvasContent>();
    History::SetTarget(page, false);
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
    events.clear();
    imageFlagStops = 0;

    Manager().UnloadProject();
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_EQ(Manager().CurrentProjectPreview(), nullptr);
    EXPECT_EQ(Manager().SubProjectList().Current(), nullptr);
    EXPECT_TRUE(Manager().Images().empty());
    EXPECT_TRUE(Manager().SubProjectList().Map().empty());
    EXPECT_FALSE(Manager().Thumbnails().Timer().IsRunning());
    EXPECT_EQ(History::Target(), nullptr);
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
    EXPECT_EQ(imageFlagStops, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT COUNT(*) FROM ProjectItem"), "0")
        << "unloading saves nothing";

    Manager().UnloadProject();
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
}
