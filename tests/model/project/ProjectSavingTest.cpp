// Saving the open project, the autosave on its timer, pausing the autosave, and unloading.
#include "support/OpenProjectFixture.h"

#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SqlConnection.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <stdexcept>

using projectfixtures::OpenProjectTest;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

// A sub-project whose saves fail as a locked or full disk would make them fail.
class FailingAlbum : public ProjectItem {
public:
    FailingAlbum() : ProjectItem(PersistenceManager::Instance(), Kind::Album, "Failing") {}
    using ProjectItem::Save;
    WriteOutcome Save(bool) override {
        ++saves;
        throw FException("disk full");
    }
    int saves = 0;
};

// An album of three spreads, each with its caption, stored with it. The spreads are made by
// WithThreeSpreads, not by the constructor, which the engine also makes the album's snapshots with.
class SpreadAlbum : public ProjectItem {
public:
    SpreadAlbum() : ProjectItem(PersistenceManager::Instance(), Kind::Album, "Ceremony") {}
    static std::shared_ptr<SpreadAlbum> WithThreeSpreads() {
        auto album = std::make_shared<SpreadAlbum>();
        for (int s = 0; s < 3; ++s) {
            auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
            page->SetProjectItemId(album->Id());
            page->SetPageIndex(s);
            auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
            caption->SetText("Spread " + std::to_string(s + 1), {});
            page->AddChild(caption, {});
            album->Pages.push_back(page);
        }
        return album;
    }
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info(
            "SpreadAlbum", &ProjectItem::ClassInfo(), {{"table", "ProjectItem"}},
            {Property(
                "Pages", &SpreadAlbum::Pages,
                {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
            Factory<SpreadAlbum>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::vector<std::shared_ptr<CanvasContent>> Pages;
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
    auto album = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Ceremony");
    auto collage = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::BlogCollage, "Blog");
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

// The project's row and the album are written in one transaction: wherever the file refuses it,
// none of it is written, the project and the album both wait for the file, and once the file
// takes writes again their retry writes them whole.
TEST_F(ProjectSaving, ASaveRefusedAnywhereLosesNothingAndItsRetryWritesItWhole) {
    struct Case {
        const char* where;
        const char* refusal;
    };
    const Case cases[] = {
        {"the project's row, written first", "BEFORE UPDATE ON Project"},
        {"the album's first spread", "BEFORE INSERT ON Page WHEN NEW.PageIndex = 0"},
        {"the last spread's caption", "BEFORE INSERT ON CanvasText WHEN NEW.Text = 'Spread 3'"},
        {"the album's own row, written last", "BEFORE INSERT ON ProjectItem"},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string name = "Smith" + std::to_string(++made) + ".osd";
        const auto project = Create(name);
        ASSERT_TRUE(project);
        AgeStoredProject(name);
        auto album = SpreadAlbum::WithThreeSpreads();
        Manager().SetCurrentAlbum(album);
        Execute(FileIn(name), std::string("CREATE TRIGGER Refuse ") + c.refusal +
                                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");

        Manager().SaveProject("Saving");
        EXPECT_EQ(StoredLastModified(name), kOld);
        EXPECT_EQ(Text(FileIn(name), "SELECT COUNT(*) FROM ProjectItem"), "0");
        EXPECT_EQ(Text(FileIn(name), "SELECT COUNT(*) FROM Page"), "0");
        auto& kept = project->Engine().Kept();
        const auto file = FileIn(name).NativePath();
        EXPECT_TRUE(kept.IsPending(file, "object " + project->Id().GuidString()));
        EXPECT_TRUE(kept.IsPending(file, "object " + album->Id().GuidString()));

        Execute(FileIn(name), "DROP TRIGGER Refuse");
        EXPECT_TRUE(kept.Flush(file));
        EXPECT_NE(StoredLastModified(name), kOld);
        EXPECT_EQ(Text(FileIn(name), "SELECT Name FROM ProjectItem"), "Ceremony");
        EXPECT_EQ(Text(FileIn(name),
                       "SELECT COUNT(*) FROM Page WHERE ProjectItem = '" + album->Id().GuidString() + "'"),
                  "3");
        EXPECT_EQ(Text(FileIn(name), "SELECT group_concat(Text, ', ') FROM (SELECT Text FROM CanvasText "
                                     "ORDER BY Text)"),
                  "Spread 1, Spread 2, Spread 3");
        EXPECT_FALSE(kept.HasPending(file));
    }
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
    EXPECT_GT(testsupport::Connections()->ReleaseConnectionCachesOfThisThread(), 0)
        << "a save caches what it read";

    Manager().SaveProject("Saving");
    pump.Clock().AdvanceMilliseconds(ProjectManager::kCachesKeptAfterSave.count());
    pump.RunPending();
    EXPECT_EQ(testsupport::Connections()->ReleaseConnectionCachesOfThisThread(), 0)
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

TEST_F(ProjectSaving, ClosingSavesTheProjectAndLeavesNothingOfItBehind) {
    Create("Smith.osd");
    AddSavedImage("IMG_0001.jpg");
    auto album = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Ceremony");
    Manager().SubProjectList().Map()[0].push_back(album);
    Manager().SetCurrentAlbum(album);
    Manager().Thumbnails().Start();
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    History::SetTarget(page, false);
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
    events.clear();
    imageFlagStops = 0;

    EXPECT_TRUE(Manager().CloseProject());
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
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT Name FROM ProjectItem"), "Ceremony")
        << "the album open was not saved";

    EXPECT_TRUE(Manager().CloseProject());
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
}
