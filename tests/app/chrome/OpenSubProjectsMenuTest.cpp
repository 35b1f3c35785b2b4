// The File menu's "Open Subproject": the open project's sub-projects under their kinds, kept up
// to date as sub-projects come and go, each loading its own sub-project when chosen.
#include "../MenuTestFixture.h"

#include "app/chrome/OpenSubProjectsMenu.h"
#include "model/project/ProjectEvents.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using GlobalDefs::EnumSubProjects;

class OpenSubProjectsMenuTest : public MenuTest {
protected:
    OpenSubProjectsMenuTest() {
        DatabaseManager::Instance();
        fs::create_directories(home.Documents());
        app.ConnectFileMenuToProjects();
        app.SetSubProjectsMenu(std::make_shared<OpenSubProjectsMenu>());
    }
    ~OpenSubProjectsMenuTest() override {
        Projects().Shell().AddRecentFile = nullptr;
        Projects().Shell().RefreshSubProjectsMenu = nullptr;
        app.SetRecentFiles(nullptr);
        app.SetSubProjectsMenu(nullptr);
    }

    void Create(const std::string& name) {
        Projects().AddProject(name, platform::FolderItem(home.Documents() / (name + ".osd")));
    }
    // A sub-project of that kind and name added to the open project.
    void Add(EnumSubProjects kind, const std::string& name) {
        Projects().AddSubProject(Projects().SubProjectList().Make(kind, Guid(), name));
    }
    // The captions under each kind, in menu order.
    std::vector<std::vector<std::string>> Listed() const {
        std::vector<std::vector<std::string>> kinds;
        for (const auto& kind : app.SubProjectsMenu()->Submenu()->Children()) {
            kinds.emplace_back();
            for (const auto& item : kind->Children())
                kinds.back().push_back(item->Text());
        }
        return kinds;
    }
    std::shared_ptr<platform::MenuItem> ItemCaptioned(const std::string& caption) const {
        return app.SubProjectsMenu()->Submenu()->Find(caption);
    }
};

TEST_F(OpenSubProjectsMenuTest, AProjectWithoutSubProjectsGetsFourEmptyKinds) {
    EXPECT_FALSE(app.SubProjectsMenu()->Submenu());
    Create("Smith");
    const auto submenu = app.SubProjectsMenu()->Submenu();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(submenu->Text(), "Open Subproject");
    EXPECT_EQ(Item("FileMenu")->Children().at(2), submenu);
    std::vector<std::string> kinds;
    for (const auto& kind : submenu->Children()) {
        kinds.push_back(kind->Text());
        EXPECT_EQ(kind->Count(), 0u);
        EXPECT_FALSE(kind->AutoEnable());
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"Album", "Blog Collage", "Image Brander", "Zivurad Adaverov"}));
}

TEST_F(OpenSubProjectsMenuTest, SubProjectsAppearUnderTheirKindAsTheyAreAddedAndRemoved) {
    Create("Smith");
    Add(EnumSubProjects::Album, "Spring & Summer");
    Add(EnumSubProjects::Gallery, "Living room");
    Add(EnumSubProjects::Album, "Winter");
    Add(EnumSubProjects::BlogCollage, "Blog");
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{
                            {"Spring & Summer", "Winter"}, {"Blog"}, {}, {"Living room"}}));

    Projects().DeleteSubProject(Projects().SubProjectList().Find(
        EnumSubProjects::Album, Projects().SubProjectList().Map()[0].front()->Id()));
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{{"Winter"}, {"Blog"}, {}, {"Living room"}}));
}

TEST_F(OpenSubProjectsMenuTest, ChoosingAnItemLoadsItsSubProjectByIdAfterTheListsWereRebuilt) {
    Create("Smith");
    Add(EnumSubProjects::Album, "Spring");
    Add(EnumSubProjects::BlogCollage, "Blog");
    const auto springId = Projects().SubProjectList().Map()[0].front()->Id();
    ASSERT_NE(Projects().SubProjectList().Current()->Id(), springId);

    const auto spring = ItemCaptioned("Spring");
    ASSERT_TRUE(spring);
    // The lists are read again: the item still finds its sub-project.
    Projects().SubProjectList().SetMap(
        std::make_shared<ProjectManager::SubProjectMapping>(Projects().SubProjectList().Map()));
    EXPECT_TRUE(app.MenuBar()->Choose(spring->Name()));
    ASSERT_TRUE(Projects().SubProjectList().Current());
    EXPECT_EQ(Projects().SubProjectList().Current()->Id(), springId);
    // Loading rebuilt the submenu; the loaded album is listed once.
    EXPECT_EQ(Listed().front(), std::vector<std::string>{"Spring"});
}

TEST_F(OpenSubProjectsMenuTest, ARenamedSubProjectShowsItsNewNameOnceItIsAnnounced) {
    Create("Smith");
    Add(EnumSubProjects::Album, "Spring");
    Projects().SubProjectList().Current()->Name = "Spring wedding";
    app.EventManager().FireEvent(
        std::make_shared<ProjectItemUpdatedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu));
    EXPECT_EQ(Listed().front(), std::vector<std::string>{"Spring wedding"});
}

TEST_F(OpenSubProjectsMenuTest, WithoutAnOpenProjectTheSubmenuGoesAndOldItemsDoNothing) {
    Create("Smith");
    Add(EnumSubProjects::Album, "Spring");
    const auto spring = ItemCaptioned("Spring");
    ASSERT_TRUE(spring);
    Projects().SetCurrentSubproject(nullptr);
    Projects().SetCurrentProject(std::shared_ptr<Project>());
    EXPECT_TRUE(app.SubProjectsMenu()->HandleProjectClicked(*spring));
    EXPECT_FALSE(Projects().SubProjectList().Current());
    app.SubProjectsMenu()->Refresh();
    EXPECT_FALSE(app.SubProjectsMenu()->Submenu());
    const auto& items = Item("FileMenu")->Children();
    EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                             [](const auto& item) { return item->Text() == App::kFileOpenSubProject; }));
}

} // namespace
