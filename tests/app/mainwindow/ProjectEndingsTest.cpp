// Every normal end of a project, through the window's own commands, lets go of its file cleanly, so
// that its next open does not read the whole file again: File > Quit (Ctrl+Q), File > New Project
// and opening another project, as the main window's close box does.
#include "app/App.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Application.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ProjectEndings : public testsupport::AppWindowTest {
protected:
    ProjectEndings() {
        MainFrame::Instance();
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
        auto& shell = Projects().Shell();
        shell.AskNewProject = [this]() -> std::optional<ProjectManager::NewProjectChoice> {
            return ProjectManager::NewProjectChoice{nextName, platform::FolderItem(home.Documents())};
        };
        shell.ChooseProjectFile = [this](const std::string&, const std::optional<platform::FolderItem>&) {
            return std::optional<platform::FolderItem>(File(nextName));
        };
    }
    ~ProjectEndings() override { MainMenuBar::Reset(); }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    platform::FolderItem File(const std::string& name) const {
        return platform::FolderItem(home.Documents() / (name + ".osd"));
    }
    // The project open and written to (the open stamps it), as the photographer leaves it at
    // the end of a session's work.
    void OpenChanged(const std::string& name) {
        if (!File(name).Exists())
            Projects().AddProject(name, File(name), true);
        else
            ASSERT_TRUE(Projects().Open(File(name), false));
        Projects().SaveProject("Saving");
        ASSERT_TRUE(DatabaseManager::Instance().NeedsWholeFileCheck(File(name)));
    }

    std::string nextName;
};

} // namespace

TEST_F(ProjectEndings, EveryWayOfEndingAProjectLetsGoOfItsFileCleanly) {
    struct Way {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Way> ways{
        {"File > New Project",
         [this] {
             nextName = "Next";
             std::filesystem::remove(File(nextName).NativePath());
             EXPECT_TRUE(app.MenuBar()->Choose("FileNewProject"));
         }},
        {"File > Open of another project",
         [this] {
             nextName = "Other";
             if (!File(nextName).Exists()) {
                 Projects().AddProject(nextName, File(nextName), true);
                 ASSERT_TRUE(Projects().Open(File("Wedding"), false));
             }
             app.MenuBar()->Choose("FileOpen");
             EXPECT_EQ(Projects().CurrentProject()->Name, "Other");
         }},
        {"File > Quit", [this] { EXPECT_TRUE(app.MenuBar()->Choose("FileQuit")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        OpenChanged("Wedding");
        way.end();
        EXPECT_FALSE(DatabaseManager::Instance().NeedsWholeFileCheck(File("Wedding")));
    }
    EXPECT_TRUE(platform::Application::QuitRequested()) << "File > Quit ends the run";
    EXPECT_EQ(MainFrame::Current(), nullptr) << "as the close box does";
}
