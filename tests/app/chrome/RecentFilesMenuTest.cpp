// The File menu's "Open Recent": projects opened and created are listed newest first, choosing
// one reopens it, and a file that has gone is reported and taken off the list.
#include "../MenuTestFixture.h"

#include "app/chrome/RecentFilesMenu.h"
#include "app/dashboard/RecentProjects.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectEvents.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RecentFilesMenuTest : public MenuTest {
protected:
    RecentFilesMenuTest() {
        DatabaseManager::Instance();
        fs::create_directories(Folder());
        app.ConnectFileMenuToProjects();
    }
    ~RecentFilesMenuTest() override {
        Projects().Shell().AddRecentFile = nullptr;
        Projects().Shell().RefreshSubProjectsMenu = nullptr;
        app.SetRecentFiles(nullptr);
        app.SetSubProjectsMenu(nullptr);
    }

    fs::path Folder() const { return home.Documents() / "Shoots"; }
    platform::FolderItem Create(const std::string& name) {
        const platform::FolderItem file(Folder() / (name + ".osd"));
        Projects().AddProject(name, file);
        return file;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& item : app.RecentFiles()->Submenu()->Children())
            captions.push_back(item->Text());
        return captions;
    }
    std::string OpenFileName() const {
        const auto& project = Projects().CurrentProject();
        return project && project->ProjectDbFile ? project->ProjectDbFile->Name() : std::string();
    }
};

TEST_F(RecentFilesMenuTest, ProjectsCreatedAndOpenedAreListedNewestFirstAndReopenWhenChosen) {
    const auto smith = Create("Smith");
    Create("Jones");
    ASSERT_TRUE(app.RecentFiles());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Jones", "Smith"}));
    EXPECT_EQ(Item("FileMenu")->Children().at(1), app.RecentFiles()->Submenu());

    // "Smith" is the second item; choosing it opens its file and moves it to the top.
    EXPECT_TRUE(app.MenuBar()->Choose(RecentFilesMenu::kItemNamePrefix + std::string("1")));
    EXPECT_EQ(OpenFileName(), "Smith.osd");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Smith", "Jones"}));

    // Opening it again through the project manager lists it once.
    EXPECT_TRUE(Projects().Open(smith, false));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Smith", "Jones"}));

    // The next run reads the list the last save left.
    app.SetRecentFiles(nullptr);
    app.SetRecentFiles(std::make_shared<RecentFilesMenu>());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Smith", "Jones"}));
}

TEST_F(RecentFilesMenuTest, AFileThatHasGoneIsReportedAndLeavesTheListAtOnce) {
    Create("Smith");
    auto jones = Create("Jones & Sons");
    Projects().SetCurrentProject(std::shared_ptr<Project>());
    ASSERT_TRUE(jones.Delete());

    EXPECT_TRUE(app.MenuBar()->Choose(RecentFilesMenu::kItemNamePrefix + std::string("0")));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().message,
              "Could not find file " + RecentProjects::Canonical(jones).NativePathText());
    EXPECT_EQ(shown.front().explanation,
              "It was moved, renamed or deleted, and is taken off this list. If you "
              "moved it, open it where it is now with File > Open.");
    EXPECT_EQ(OpenFileName(), "");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Smith"}));
    EXPECT_EQ(RecentProjects().RecentFiles().size(), 1u);
}

TEST_F(RecentFilesMenuTest, AnEmptyListLeavesTheSubmenuInPlaceButDisabled) {
    app.SetRecentFiles(std::make_shared<RecentFilesMenu>());
    const auto submenu = app.RecentFiles()->Submenu();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(Item("FileMenu")->Children().at(1), submenu);
    EXPECT_EQ(submenu->Count(), 0u);
    app.MenuBar()->Refresh();
    EXPECT_FALSE(submenu->Enabled());
}

TEST_F(RecentFilesMenuTest, TheSubmenuIsRebuiltWhenTheProjectsChange) {
    Create("Smith");
    const auto before = app.RecentFiles()->Submenu();
    app.EventManager().FireEvent(std::make_shared<ProjectsChangedEvent>(GlobalDefs::EnumChangeType::Added,
                                                                        Projects().CurrentProject()));
    EXPECT_NE(app.RecentFiles()->Submenu(), before);
    EXPECT_EQ(Item("FileMenu")->Children().at(1), app.RecentFiles()->Submenu());
    const auto& items = Item("FileMenu")->Children();
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const auto& item) { return item->Text() == App::kFileOpenRecentProject; }),
              1);
}

TEST_F(RecentFilesMenuTest, ADeletedProjectLeavesTheList) {
    Create("Smith");
    Create("Jones");
    Projects().DeleteProject(Projects().CurrentProject());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Smith"}));
    EXPECT_EQ(RecentProjects().RecentFiles().size(), 1u);
}

} // namespace
