// The sub-projects of the open project: names made unique within a kind, adding and opening,
// duplicating an album into a new stored object while the designer stays on the original,
// deleting (which also drops the sub-project from the map), and deleting whole projects.
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"

#include "core/events/EventManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

class SubProjectOperations : public projectfixtures::ProjectFileTest {
protected:
    SubProjectOperations() {
        project = NewProjectFile();
        Manager().SetCurrentProject(project);
        for (const auto id :
             {EventIds::kSubProjectLoaded, EventIds::kSubItemsChanged, EventIds::kProjectsChanged})
            bus.AddEventListener(
                EventListener(
                    id, [this](const std::shared_ptr<EventObject>& e) { Record(e); }, listener),
                false);
    }

    static ProjectManager& Manager() { return ProjectManager::Instance(); }
    const platform::FolderItem& File() const { return *project->ProjectDbFile; }

    void Record(const std::shared_ptr<EventObject>& e) {
        if (auto loaded = std::dynamic_pointer_cast<SubProjectLoadedEvent>(e))
            events.push_back("loaded " + std::to_string(static_cast<int>(loaded->SubProjectType)));
        else if (auto changed = std::dynamic_pointer_cast<SubItemsChangedEvent>(e))
            events.push_back(std::string(changed->ChangeType == GlobalDefs::EnumChangeType::Added
                                             ? "added "
                                             : "removed ") +
                             changed->Item->Name + (changed->Parent == project ? "" : " (other parent)"));
        else if (auto projects = std::dynamic_pointer_cast<ProjectsChangedEvent>(e))
            events.push_back("project removed " + projects->Item->Name);
    }

    std::vector<std::string> MapNames(Kind kind) {
        std::vector<std::string> names;
        for (const auto& item : Manager().SubProjectList().Map()[static_cast<std::int32_t>(kind)])
            names.push_back(item->Name);
        return names;
    }
    std::string StoredNames() const {
        return Text(File(),
                    "SELECT group_concat(Name, '|') FROM (SELECT Name FROM ProjectItem ORDER BY Name)");
    }
    std::string Stored(const std::string& sql, const Guid& id) const {
        return Text(File(), sql, {platform::SqlValue(std::string(id.GuidString()))});
    }

    // A sub-project as a wizard builds it, with one named setting.
    static std::shared_ptr<ProjectItem> Built(Kind kind, const std::string& name) {
        auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), kind, name);
        item->Description = "From the wizard";
        item->SetItemData("Style", Variant("Classic"));
        return item;
    }

    std::shared_ptr<Project> project;
    EventManager bus;
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    std::vector<std::string> events;
    testsupport::FreshSingletons singletons;
};

TEST_F(SubProjectOperations, NamesAreMadeUniqueWithinTheirKindIgnoringLetterCase) {
    const struct {
        Kind kind;
        std::vector<std::string> existing;
        std::string name;
        std::string separator;
        std::string expected;
    } cases[] = {
        {Kind::BlogCollage, {}, "Blog", "", "Blog"},
        {Kind::BlogCollage, {"Blog"}, "Blog", "", "Blog1"},
        {Kind::BlogCollage, {"Blog"}, "blog", "", "blog1"},
        {Kind::BlogCollage, {"X", "X1", "X2"}, "X", "", "X3"},
        {Kind::BlogCollage, {"X1"}, "X", "", "X"},
        {Kind::BlogCollage, {"X", "x2"}, "X", "", "X1"},
        {Kind::Album, {"Album", "Album 1"}, "Album", " ", "Album 2"},
        {Kind::Album, {"Smith"}, "Smith", " ", "Smith 1"},
        {Kind::ImageBrander, {}, "Wedding", "", "Wedding"}, // an album of that name does not count
    };
    for (const auto& c : cases) {
        auto& map = Manager().SubProjectList().Map();
        map.clear();
        map[static_cast<std::int32_t>(Kind::Album)].push_back(
            std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Wedding"));
        for (const auto& name : c.existing)
            map[static_cast<std::int32_t>(c.kind)].push_back(
                std::make_shared<ProjectItem>(PersistenceManager::Instance(), c.kind, name));
        EXPECT_EQ(Manager().SubProjectList().UniqueName(c.kind, c.name, c.separator), c.expected) << c.name;
    }
}

TEST_F(SubProjectOperations, NewAlbumsAreStoredListedOpenedAndAnnounced) {
    for (int i = 0; i < 3; ++i)
        Manager().AddSubProject(Kind::Album, "ignored");

    // The first without a trailing blank, the next numbered after one.
    EXPECT_EQ(MapNames(Kind::Album), (std::vector<std::string>{"Album", "Album 1", "Album 2"}));
    EXPECT_EQ(StoredNames(), "Album|Album 1|Album 2");
    const auto last = Manager().SubProjectList().Map()[0].back();
    const auto current = Manager().CurrentAlbum();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Id(), last->Id());
    EXPECT_NE(current, last); // the designer edits an object of its own
    EXPECT_EQ(current->Description, "Short Description");
    EXPECT_EQ(SettingsManager::Instance().GetLastUsedSubprojectId(project->Id()), last->Id());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 0", "added Album", "loaded 0", "added Album 1",
                                                "loaded 0", "added Album 2"}));

    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::BlogCollage);
    EXPECT_EQ(Manager().CurrentCollage()->Name, "Blog");
}

TEST_F(SubProjectOperations, WizardBuiltSubProjectKeepsItsDescriptionAndGetsASpacedNumber) {
    Manager().AddSubProject(Built(Kind::Album, "Smith"));
    Manager().AddSubProject(Built(Kind::Album, "Smith"));

    EXPECT_EQ(MapNames(Kind::Album), (std::vector<std::string>{"Smith", "Smith 1"}));
    EXPECT_EQ(Manager().CurrentAlbum()->Name, "Smith 1");
    EXPECT_EQ(Manager().CurrentAlbum()->Description, "From the wizard");
    EXPECT_EQ(Manager().CurrentAlbum()->GetItemData("Style", Variant()).ToText(), "Classic");
}

// The sub-project opened is read from the file: the list holds an added one by its row, not the
// object it was made as, which would keep its pages, walls and pictures while the project is open.
TEST_F(SubProjectOperations, TheListHoldsAnAddedSubProjectByItsRowAndLetsGoOfTheObjectItWasMadeAs) {
    auto made = Built(Kind::Album, "Smith");
    const std::weak_ptr<ProjectItem> weak = made;
    Manager().AddSubProject(made);
    made.reset();
    EXPECT_TRUE(weak.expired()) << "the list keeps the object the wizard made";
    const auto listed = Manager().SubProjectList().Map()[0].back();
    EXPECT_EQ(listed->Id(), Manager().CurrentAlbum()->Id());
    EXPECT_EQ(listed->Name, "Smith");
    EXPECT_EQ(listed->Description, "From the wizard");
    EXPECT_EQ(listed->GetItemData("Style", Variant()).ToText(), "Classic");
    EXPECT_EQ(Manager().SubProjectList().Find(Kind::Album, listed->Id()), listed);
}

TEST_F(SubProjectOperations, OpeningAnotherSubProjectSavesTheCurrentOneFirst) {
    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    Manager().AddSubProject(Kind::ImageBrander, "Looks");
    Manager().CurrentBrander()->Name = "Edited looks";

    const auto blog = Manager().SubProjectList().Map()[1].front();
    Manager().LoadSubProject(blog);

    EXPECT_EQ(Manager().CurrentCollage()->Name, "Blog");
    EXPECT_EQ(StoredNames(), "Blog|Edited looks");
    Manager().LoadSubProject(Manager().SubProjectList().Map()[2].front());
    EXPECT_EQ(Manager().CurrentBrander()->Name, "Edited looks");
}

TEST_F(SubProjectOperations, SubProjectsAreFoundByKindAndId) {
    EXPECT_EQ(Manager().SubProjectList().Find(Kind::Gallery, Guid()), nullptr);
    EXPECT_EQ(Manager().SubProjectList().CurrentWithId(Guid()), nullptr);
    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    const auto blog = Manager().SubProjectList().Map()[1].front();
    EXPECT_EQ(Manager().SubProjectList().Find(Kind::BlogCollage, blog->Id()), blog);
    EXPECT_EQ(Manager().SubProjectList().Find(Kind::Album, blog->Id()), nullptr);
    EXPECT_EQ(Manager().SubProjectList().CurrentWithId(blog->Id()), Manager().SubProjectList().Current());
}

TEST_F(SubProjectOperations, DuplicatingTheCurrentAlbumStoresACopyAndLeavesTheDesignerOnTheOriginal) {
    Manager().AddSubProject(Built(Kind::Album, "Smith"));
    const auto current = Manager().CurrentAlbum();
    const auto originalId = current->Id();
    current->Description = "Edited before duplicating";
    events.clear();

    Manager().DuplicateSubProject(current);

    EXPECT_EQ(Manager().CurrentAlbum(), current);
    EXPECT_EQ(current->Id(), originalId);
    EXPECT_EQ(current->Name, "Smith");
    EXPECT_EQ(MapNames(Kind::Album), (std::vector<std::string>{"Smith", "Smith - Copy"}));
    const auto copy = Manager().SubProjectList().Map()[0].back();
    EXPECT_NE(copy->Id(), originalId);
    EXPECT_EQ(StoredNames(), "Smith|Smith - Copy");
    // The copy carries the edit saved just before it was made; each keeps its own settings.
    EXPECT_EQ(Stored("SELECT Desc FROM ProjectItem WHERE Id = ?", copy->Id()), "Edited before duplicating");
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItemData WHERE ItemId = ?", copy->Id()), "1");
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItemData WHERE ItemId = ?", originalId), "1");
    EXPECT_TRUE(events.empty());

    // Editing the original after duplicating does not reach the copy.
    current->Name = "Smith final";
    Manager().LoadSubProject(copy);
    EXPECT_EQ(Manager().CurrentAlbum()->Name, "Smith - Copy");
    EXPECT_EQ(Manager().CurrentAlbum()->GetItemData("Style", Variant()).ToText(), "Classic");
    EXPECT_EQ(StoredNames(), "Smith - Copy|Smith final");
}

TEST_F(SubProjectOperations, DuplicatingAnAlbumThatIsNotOpenLeavesTheCurrentOneAlone) {
    Manager().AddSubProject(Built(Kind::Album, "Smith"));
    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    const auto current = Manager().SubProjectList().Current();

    Manager().DuplicateSubProject(Manager().SubProjectList().Map()[0].front());
    EXPECT_EQ(Manager().SubProjectList().Current(), current);
    EXPECT_EQ(StoredNames(), "Blog|Smith|Smith - Copy");

    // Other kinds are saved and not copied.
    current->Name = "Blog saved";
    Manager().DuplicateSubProject(current);
    EXPECT_EQ(StoredNames(), "Blog saved|Smith|Smith - Copy");
    EXPECT_EQ(MapNames(Kind::BlogCollage).size(), 1u);
}

TEST_F(SubProjectOperations, DeletedSubProjectsLeaveTheDatabaseAndTheMap) {
    Manager().AddSubProject(Built(Kind::Album, "Smith"));
    const auto smith = Manager().SubProjectList().Map()[0].front();
    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    const auto current = Manager().SubProjectList().Current();
    events.clear();

    Manager().DeleteSubProject(smith);
    EXPECT_EQ(Manager().SubProjectList().Current(), current);
    EXPECT_EQ(StoredNames(), "Blog");
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItemData WHERE ItemId = ?", smith->Id()), "0");
    EXPECT_TRUE(MapNames(Kind::Album).empty());
    EXPECT_EQ(Manager().SubProjectList().Find(Kind::Album, smith->Id()), nullptr);
    // Its name is free again.
    Manager().AddSubProject(Built(Kind::Album, "Smith"));
    EXPECT_EQ(MapNames(Kind::Album), std::vector<std::string>{"Smith"});

    const auto blog = Manager().SubProjectList().Map()[1].front();
    Manager().LoadSubProject(blog);
    events.clear();
    Manager().DeleteSubProject(blog);
    EXPECT_EQ(Manager().SubProjectList().Current(), nullptr);
    EXPECT_EQ(StoredNames(), "Smith");
    EXPECT_EQ(events, std::vector<std::string>{"removed Blog"});
}

TEST_F(SubProjectOperations, DeletingTheOpenProjectUnloadsItBeforeItsFileGoes) {
    // The unload stops the image-flags task.
    std::vector<bool> fileThereWhenUnloaded;
    Manager().Shell().StopImageFlagsTask = [&] { fileThereWhenUnloaded.push_back(File().Exists()); };

    Manager().DeleteProject(project);

    EXPECT_EQ(fileThereWhenUnloaded, std::vector<bool>{true});
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_FALSE(File().Exists());
    EXPECT_EQ(events, std::vector<std::string>{"project removed Smith wedding"});
}

TEST_F(SubProjectOperations, DeletingAnotherProjectLeavesTheOpenOneAlone) {
    bool unloaded = false;
    Manager().Shell().StopImageFlagsTask = [&] { unloaded = true; };
    const auto other = NewProjectFile("Other");
    DatabaseManager::Instance().SetProjectDataFile(project->ProjectDbFile);

    Manager().DeleteProject(other);

    EXPECT_FALSE(unloaded);
    EXPECT_EQ(Manager().CurrentProject(), project);
    EXPECT_TRUE(File().Exists());
    EXPECT_FALSE(other->ProjectDbFile->Exists());
    EXPECT_EQ(events, std::vector<std::string>{"project removed Other"});
}

TEST_F(SubProjectOperations, AProjectWhoseFileStaysIsNotReportedRemoved) {
    auto stuck = std::make_shared<Project>(PersistenceManager::Instance(), "Stuck");
    const auto folder = Folder() / "Stuck.osd";
    std::filesystem::create_directories(folder / "inside");
    stuck->ProjectDbFile = platform::FolderItem(folder);

    Manager().DeleteProject(stuck);

    EXPECT_TRUE(std::filesystem::exists(folder));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logged("Could not delete project file: " + folder.string()));
}

} // namespace
