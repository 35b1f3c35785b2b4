// Every normal end of a project, through the window's own commands, lets go of its file cleanly, so
// that its next open does not read the whole file again: File > Quit (Ctrl+Q), File > New Project
// and opening another project, as the main window's close box does.
#include "album/wizard/AlbumWizard.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/PickCustomCover.h"
#include "album/wizard/WizardMainPanel.h"
#include "app/App.h"
#include "app/mainwindow/FileCheckWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "app/mainwindow/WorkWindow.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Application.h"
#include "platform/MenuBar.h"
#include "platform/ModalRun.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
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

// Logging out (one TERM) while the album wizard's cover template chooser is open ends the program
// as from any other window: the chooser answers as cancelled, the project is saved and let go of,
// and the run quits.
TEST_F(ProjectEndings, OneTermWhileTheCoverTemplateChooserIsOpenEndsTheProgramCleanly) {
    const QuitDuringWork quitDuringWork([] {
        if (const auto main = MainFrame::Current())
            main->Close();
    });
    platform::Application::SetTerminationHandler([] { QuitDuringWork::StopAndQuit(); });
    OpenChanged("Wedding");
    auto& top = *MainFrame::Current()->FlatUI()->FlatUI();
    MainFrame::Current()->MainNavBar()->GetServices().OpenAlbumWizard(
        top, nullptr, false, [](const MainTopBar::AlbumWizardResult&) {});
    auto& panel = std::dynamic_pointer_cast<AlbumWizard>(top.Children().back())->AlbumPanel();
    panel.AlbumTypeStep()->Choose(AlbumType::Custom);
    panel.ChangeStep(*panel.StepList(), panel.CustomList().at(2));
    auto& cover = dynamic_cast<PickCustomCover&>(*panel.CustomList().at(2));
    bool quit = false;
    dialogs->QueueFile(std::nullopt, [&] {
        std::raise(SIGTERM);
        quit = platform::RunDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                               std::chrono::seconds(30));
    });
    const auto& choice = *cover.TemplateButton();
    const auto bar = MainFrame::Current()->OwnMenuBar();
    const platform::Point at{choice.AbsoluteLeft() + choice.Height() / 2,
                             (bar ? bar->AttachedHeight() : 0) + choice.AbsoluteTop() + choice.Height() / 2};
    testsupport::ProcessDesktopEvents();
    // The user's click, through the main window, which the TERM closes while the chooser is open.
    testsupport::SyntheticInput(MainFrame::Current()->Title()).Click(at);
    std::vector<std::string> shown;
    for (const auto& dialog : dialogs->ShownDialogs())
        shown.push_back(dialog.message);
    EXPECT_EQ(shown, std::vector<std::string>{PickCustomCover::kOpenCoverTemplate}) << "no crash report";
    EXPECT_TRUE(quit);
    EXPECT_EQ(MainFrame::Current(), nullptr) << "as the close box does";
    EXPECT_FALSE(DatabaseManager::Instance().NeedsWholeFileCheck(File("Wedding")));
}

// A file the program did not let go of (here the open project, changed and opened again, as after a
// crash) is read through whole before it opens, and the window says so with a bar in front of the
// main window instead of standing still; a file let go of cleanly opens without it.
TEST_F(ProjectEndings, AFileReadThroughWholeBeforeItOpensIsToldInAWindowOfItsOwn) {
    auto& shell = Projects().Shell();
    ASSERT_TRUE(shell.WaitForWholeFileCheck) << "the program's windows tell of the check";
    const auto told = shell.WaitForWholeFileCheck;
    std::vector<std::string> shown;
    int checks = 0;
    shell.WaitForWholeFileCheck = [&](const std::string& name, const std::function<double()>& progress,
                                      const std::function<bool()>& done) {
        ++checks;
        EXPECT_EQ(name, "Wedding.osd");
        told(name, progress, [&] {
            if (const auto inFront = platform::ModalWindowTitle())
                shown.push_back(*inFront);
            return done();
        });
    };
    OpenChanged("Wedding");
    ASSERT_TRUE(Projects().Open(File("Wedding"), false));
    EXPECT_EQ(checks, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), FileCheckWindow::kTitle);
    EXPECT_FALSE(platform::ModalWindowTitle()) << "gone once the check has ended";

    Projects().UnloadProject();
    ASSERT_TRUE(Projects().Open(File("Wedding"), false));
    EXPECT_EQ(checks, 1) << "let go of cleanly, it opens without";
}

// The window names the file, and its bar follows how much of it has been read.
// The check of a project file is work like any other: in the record of running work by its words
// while it reads, so that a quit asks about it, and one that ended leaves nothing to tell.
TEST_F(ProjectEndings, TheCheckOfAProjectFileIsInTheRecordOfRunningWorkWhileItReads) {
    auto& work = Projects().Work();
    double read = 0.0;
    std::vector<std::string> running;
    FileCheckWindow::WaitForCheck(
        work, "Wedding.osd", [&] { return read; },
        [&] {
            if (read == 0.5)
                running = work.Running();
            read += 0.25;
            return read > 1.0;
        });
    EXPECT_EQ(running, std::vector<std::string>{"the check of the project file \"Wedding.osd\""});
    EXPECT_FALSE(work.AnyRunning());
    EXPECT_TRUE(work.ReadLeftUndone().Told().empty());
}

// A work window's bar follows its work's entry in the record, and it stands over the main window.
TEST_F(ProjectEndings, TheCheckWindowsBarFollowsTheRecordOfTheCheck) {
    RunningWork::Note note;
    note.Kind = FileCheckWindow::kRecordKind;
    note.Total = 4;
    const auto record = Projects().Work().Enter(note);
    WorkWindow window(*record, FileCheckWindow::kTitle, FileCheckWindow::kChecking,
                      WorkWindow::Stopping::ByItsEndOnly);
    int read = 1;
    std::vector<std::int64_t> bar;
    window.ShowUntil([&] {
        bar.push_back(window.Bar()->Value());
        EXPECT_TRUE(window.IsVisible());
        record->Advance(++read);
        return read > 4;
    });
    EXPECT_FALSE(window.IsVisible());
    ASSERT_GE(bar.size(), 3u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), bar.front());
    const auto main = MainFrame::Current()->Bounds();
    const auto placed = window.Bounds();
    EXPECT_NEAR(placed.Left + placed.Width / 2.0, main.Left + main.Width / 2.0, 1.0);
    record->Ended(true);
}
