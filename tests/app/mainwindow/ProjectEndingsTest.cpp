// Every normal end of a project, through the window's own commands, lets go of its file cleanly, so
// that its next open does not read the whole file again: File > Quit (Ctrl+Q), File > New Project
// and opening another project, as the main window's close box does.
#include "album/wizard/AlbumWizard.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/PickCustomCover.h"
#include "album/wizard/WizardMainPanel.h"
#include "app/App.h"
#include "app/chrome/RecentFilesMenu.h"
#include "app/dashboard/DashboardPanel.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/mainwindow/FileCheckWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "app/mainwindow/WorkWindow.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "model/project/KeptProjects.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "model/project/WritesWaiting.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/MenuBar.h"
#include "platform/ModalRun.h"
#include "support/AppFixture.h"
#include "support/ColumnValues.h"
#include "support/LegacyProjectDatabase.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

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
            Projects().AddProject(name, File(name));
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
                 Projects().AddProject(nextName, File(nextName));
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

    Projects().CloseProject();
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

namespace {

// A project in a folder of its own with a collage, and another project beside it, for every way
// the photographer can put another project in the open one's place.
class ProjectReplaced : public ProjectEndings {
protected:
    ProjectReplaced() {
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(elsewhere);
        Projects().AddProject("Other", File("Other"));
        Projects().AddProject("Wedding", platform::FolderItem(wedding));
        Projects().AddSubProject(Kind::BlogCollage, "Ceremony");
        EXPECT_TRUE(Projects().CloseProject());
        // The copy an import makes goes beside the file it is made from; a project saved
        // elsewhere goes to the safe folder.
        Projects().Shell().ImportDestinationDialog = [this](const ProjectFiles::ImportDestination& proposed,
                                                            const std::string& header) {
            asked.push_back(header);
            return std::optional<ProjectFiles::ImportDestination>(
                header == ProjectManager::kSaveElsewhereHeader
                    ? ProjectFiles::ImportDestination{platform::FolderItem(elsewhere), "Wedding"}
                    : ProjectFiles::ImportDestination{platform::FolderItem(home.Documents()), proposed.Name});
        };
    }

    // The collage's description as the file holds it.
    static std::string Description(const std::filesystem::path& project) {
        const auto found =
            testsupport::ColumnValues(project, DatabaseKeys::Derived(DatabaseKeys::ProjectKey()),
                                      "SELECT \"Desc\" FROM ProjectItem WHERE Name = 'Ceremony'");
        return found.empty() ? "<none>" : found.front();
    }
    // Wedding open with its collage, the collage's description changed and not saved yet.
    void OpenWithAChange(const std::string& change) {
        ASSERT_TRUE(Projects().Open(platform::FolderItem(wedding), false));
        Projects().LoadSubProject(
            Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
        ASSERT_TRUE(Projects().CurrentCollage());
        Projects().CurrentCollage()->Description = change;
        ASSERT_NE(Description(wedding), change);
    }
    std::shared_ptr<DashboardPanel> Dashboard() {
        app.ShowDashboard(false);
        return app.OrvixDashboard() ? app.OrvixDashboard()->MainPanel() : nullptr;
    }
    // Whether a question since `from` said that the project's file is gone and offered to save
    // the project elsewhere.
    bool AskedAboutTheChanges(std::size_t from) {
        const auto shown = dialogs->ShownDialogs();
        return std::any_of(
            shown.begin() + static_cast<std::ptrdiff_t>(from), shown.end(), [this](const auto& s) {
                return s.message.find("is no longer in " + folder.string()) != std::string::npos &&
                       std::find(s.buttons.begin(), s.buttons.end(), kSaveElsewhere) != s.buttons.end();
            });
    }

    const std::filesystem::path folder = home.Documents() / "Smith Wedding";
    const std::filesystem::path wedding = folder / "Wedding.osd";
    const std::filesystem::path elsewhere = home.Root() / "Safe";
    std::vector<std::string> asked;
};

} // namespace

// Every way another project takes the open one's place, with a change to the open one not saved
// yet: the change is saved into its file first; and with its file gone (the folder moved away),
// the photographer is asked, Save Elsewhere keeps the change in the file chosen. Never dropped.
TEST_F(ProjectReplaced, EveryWayAnotherProjectTakesTheOpenOnesPlaceSavesItsChangesOrAsks) {
    const auto old = home.Documents() / "Old.osd";
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), old);
    struct Way {
        const char* name;
        std::function<void()> replace;
    };
    const std::vector<Way> ways{
        {"File > Open",
         [this] {
             nextName = "Other";
             app.MenuBar()->Choose("FileOpen");
         }},
        {"File > Open Recent",
         [this] {
             ASSERT_TRUE(app.RecentFiles());
             platform::MenuItem item("recent", "Other");
             item.SetTag(File("Other"));
             app.RecentFiles()->HandleProjectClicked(item);
         }},
        {"the dashboard's recent project",
         [this] {
             const auto dashboard = Dashboard();
             ASSERT_TRUE(dashboard);
             for (const auto& row : dashboard->RecentProjectsList()->Buttons())
                 if (row->Label() == "Other") {
                     dashboard->HandleProjectClicked(*row);
                     return;
                 }
             FAIL() << "Other is not among the recent projects";
         }},
        {"the dashboard's Open Project",
         [this] {
             nextName = "Other";
             const auto dashboard = Dashboard();
             ASSERT_TRUE(dashboard);
             dashboard->HandleOpenProjectClicked(*dashboard->OpenProjectButton());
         }},
        {"a project handed over by the desktop", [this] { app.Event_OpenDocument(File("Other")); }},
        {"File > New Project",
         [this] {
             nextName = "Next";
             std::filesystem::remove(File(nextName).NativePath());
             EXPECT_TRUE(app.MenuBar()->Choose("FileNewProject"));
         }},
        {"the dashboard's New Project",
         [this] {
             nextName = "Next";
             std::filesystem::remove(File(nextName).NativePath());
             const auto dashboard = Dashboard();
             ASSERT_TRUE(dashboard);
             dashboard->HandleNewProjectClicked(*dashboard->NewProjectButton());
         }},
        {"a new project of the image finder",
         [this] {
             std::filesystem::remove(File("Found").NativePath());
             Projects().AddProject("Found", File("Found"));
         }},
        {"the import of an earlier version's project",
         [this, old] {
             std::filesystem::remove(home.Documents() / "Old v7 Upgrade.osd");
             dialogs->QueueFile(old.string());
             const auto dashboard = Dashboard();
             ASSERT_TRUE(dashboard);
             dashboard->HandleImportProjectClicked(*dashboard->ImportProjectButton());
         }},
        {"a new collage asked for in another project",
         [this] {
             const auto other =
                 std::make_shared<ProjectPreview>(PersistenceManager::Instance(), File("Other"));
             app.EventManager().FireEvent(
                 std::make_shared<NewProjectSubItemRequestedEvent>(Kind::BlogCollage, other));
         }},
    };
    for (const bool gone : {false, true}) {
        for (const auto& way : ways) {
            const std::string change = std::string(gone ? "Asked at " : "Saved at ") + way.name;
            SCOPED_TRACE(change);
            OpenWithAChange(change);
            const auto moved = home.Documents() / "Smith Wedding (moved)";
            if (gone)
                std::filesystem::rename(folder, moved);
            const auto shownBefore = dialogs->ShownDialogs().size();
            if (gone)
                dialogs->QueueAnswer(0); // Save Elsewhere
            way.replace();
            dialogs->DropQueued();
            ASSERT_TRUE(Projects().CurrentProject());
            EXPECT_NE(Projects().CurrentProject()->Name, "Wedding") << "nothing took the project's place";
            if (gone) {
                EXPECT_TRUE(AskedAboutTheChanges(shownBefore)) << "the changes were dropped without a word";
                EXPECT_EQ(Description(elsewhere / "Wedding.osd"), change);
                std::filesystem::rename(moved, folder);
                std::filesystem::remove(elsewhere / "Wedding.osd");
            } else {
                EXPECT_EQ(Description(wedding), change);
            }
        }
    }
}

namespace {

// How the program is ended, and whether the project's folder has gone meanwhile.
class TheProgramsEnd : public ProjectReplaced,
                       public testing::WithParamInterface<std::tuple<const char*, bool>> {};

} // namespace

// The program's end with a change not saved yet, by the menu, by Ctrl+Q in front of any window
// and by the main window's close box: the change is saved, or, with the project's file gone, the
// photographer is asked, over the main window still showing the project, and Save Elsewhere
// keeps it.
TEST_P(TheProgramsEnd, SavesTheOpenProjectsChangesOrAsks) {
    const auto [ending, gone] = GetParam();
    const QuitDuringWork quitDuringWork([] {
        if (const auto main = MainFrame::Current())
            main->Close();
    });
    OpenWithAChange("Changed before the end");
    const auto main = MainFrame::Current();
    const auto moved = home.Documents() / "Smith Wedding (moved)";
    if (gone) {
        std::filesystem::rename(folder, moved);
        dialogs->QueueAnswer(0, [&] { // Save Elsewhere
            EXPECT_TRUE(main->IsVisible() && main->FlatUI()->FlatUI())
                << "the question stands over a window that shows nothing";
        });
    }
    const std::string way = ending;
    if (way == "File > Quit")
        EXPECT_TRUE(app.MenuBar()->Choose("FileQuit"));
    else if (way == "Ctrl+Q")
        QuitDuringWork::Current()->Asked();
    else
        testsupport::SyntheticInput(main->Title()).CloseBox();
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_EQ(Projects().CurrentProject(), nullptr);
    if (gone) {
        EXPECT_TRUE(AskedAboutTheChanges(0)) << "the changes were dropped without a word";
        EXPECT_EQ(Description(elsewhere / "Wedding.osd"), "Changed before the end");
    } else {
        EXPECT_EQ(Description(wedding), "Changed before the end");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, TheProgramsEnd,
                         testing::Combine(testing::Values("File > Quit", "Ctrl+Q", "the close box"),
                                          testing::Bool()),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name + (std::get<1>(info.param) ? "WithTheFolderGone" : "");
                         });

namespace {

// A logout while the project's folder is gone: the desktop's TERM, as the program's start-up
// answers it.
class LogoutWithTheFolderGone : public ProjectReplaced {
protected:
    LogoutWithTheFolderGone() {
        platform::Application::SetTerminationHandler([] { QuitDuringWork::StopAndQuit(); });
        // The program's own window shows nothing once the program is ending, and answers
        // cancelled; asked again and again, the end would never come.
        Projects().Shell().ImportDestinationDialog =
            [this](const ProjectFiles::ImportDestination&,
                   const std::string&) -> std::optional<ProjectFiles::ImportDestination> {
            if (++placesAsked > 3)
                throw FException("asked where to save the project again and again while the program ends");
            return std::nullopt;
        };
    }
    ~LogoutWithTheFolderGone() override { platform::Application::SetTerminationHandler(nullptr); }

    std::filesystem::path Kept() const { return home.AppData() / KeptProjects::kFolderName / "Wedding.osd"; }
    int QuestionsAboutTheChanges() {
        int asked = 0;
        for (const auto& shown : dialogs->ShownDialogs())
            asked += shown.explanation == ProjectManager::kClosingAdviceGone;
        return asked;
    }

    const QuitDuringWork quitDuringWork{[] {
        if (const auto main = MainFrame::Current())
            main->Close();
    }};
    int placesAsked = 0;
};

} // namespace

// The photographer has quit, and is asked what to do with the changes the gone folder cannot take
// ("... Save Elsewhere… / Try Again / Close Without Saving") when the session logs out: the
// program ends at once, within the time a desktop gives, asking nothing more, and keeps the
// project with every change in its own data folder, beside a note of where it was.
TEST_F(LogoutWithTheFolderGone, UnderTheQuestionEndsAtOnceKeepingTheChangesInTheProgramsFolder) {
    OpenWithAChange("Kept at a logout");
    std::filesystem::rename(folder, home.Documents() / "Smith Wedding (moved)");
    std::chrono::steady_clock::time_point loggedOut;
    dialogs->QueueAnswer(1, [&] {
        loggedOut = std::chrono::steady_clock::now();
        std::raise(SIGTERM);
        platform::RunDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                        std::chrono::seconds(10));
    });
    EXPECT_TRUE(app.MenuBar()->Choose("FileQuit"));
    EXPECT_LT(std::chrono::steady_clock::now() - loggedOut, std::chrono::seconds(5));
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_EQ(Projects().CurrentProject(), nullptr);
    EXPECT_EQ(QuestionsAboutTheChanges(), 1);
    EXPECT_EQ(placesAsked, 0);
    EXPECT_EQ(Description(Kept()), "Kept at a logout");
    EXPECT_EQ(testsupport::ReadFile(Kept().string() + KeptProjects::kNoteExtension), wedding.string());
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
}

// The same logout with no question up: nothing is asked at all.
TEST_F(LogoutWithTheFolderGone, WhileWorkingAsksNothingAndKeepsTheChanges) {
    OpenWithAChange("Kept at a logout");
    std::filesystem::rename(folder, home.Documents() / "Smith Wedding (moved)");
    std::raise(SIGTERM);
    EXPECT_TRUE(platform::RunDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                                std::chrono::seconds(5)));
    EXPECT_EQ(Projects().CurrentProject(), nullptr);
    EXPECT_EQ(QuestionsAboutTheChanges(), 0);
    EXPECT_EQ(Description(Kept()), "Kept at a logout");
}

// The next start offers a kept project back, naming it and the file its changes could not reach:
// Not Now keeps it for the start after; Discard asks again before it throws it away; Save Elsewhere
// copies it where the photographer chooses (proposed beside the file it came from, under a free
// name) and opens it there, and the kept one goes.
TEST_F(ProjectReplaced, TheNextStartOffersAKeptProjectBack) {
    OpenWithAChange("Kept at a logout");
    ASSERT_TRUE(Projects().CloseProject());
    const auto keptFolder = home.AppData() / KeptProjects::kFolderName;
    const auto kept = keptFolder / "Wedding.osd";
    const auto keep = [&] {
        std::filesystem::create_directories(keptFolder);
        std::filesystem::copy_file(wedding, kept, std::filesystem::copy_options::overwrite_existing);
        testsupport::WriteFile(kept.string() + KeptProjects::kNoteExtension, wedding.string());
    };
    keep();
    std::vector<ProjectFiles::ImportDestination> proposed;
    auto chosen = keptFolder;
    Projects().Shell().ImportDestinationDialog = [&](const ProjectFiles::ImportDestination& offered,
                                                     const std::string& header) {
        EXPECT_EQ(header, ProjectManager::kSaveElsewhereHeader);
        proposed.push_back(offered);
        return std::optional<ProjectFiles::ImportDestination>(
            ProjectFiles::ImportDestination{platform::FolderItem(chosen), "Wedding"});
    };

    dialogs->QueueAnswer(1); // Not Now
    app.OfferKeptProjects();
    const auto offer = dialogs->ShownDialogs().back();
    EXPECT_EQ(offer.message,
              Extensions::ReplaceFirst(Extensions::ReplaceFirst(App::kKeptProject, "{0}", "Wedding"), "{1}",
                                       wedding.string()));
    EXPECT_EQ(offer.buttons, (std::vector<std::string>{kSaveElsewhere, kNotNow, App::kDiscard}));
    EXPECT_TRUE(std::filesystem::exists(kept));

    dialogs->QueueAnswer(2); // Discard
    dialogs->QueueAnswer(0); // Cancel
    app.OfferKeptProjects();
    EXPECT_TRUE(std::filesystem::exists(kept));

    // Not in the folder it is kept in, where it would go with the kept copy.
    dialogs->QueueAnswer(0); // Save Elsewhere
    app.OfferKeptProjects();
    EXPECT_EQ(dialogs->ShownDialogs().back().explanation, ProjectManager::kKeptProjectsFolderRefused);
    EXPECT_TRUE(std::filesystem::exists(kept));

    chosen = elsewhere;
    proposed.clear();
    dialogs->QueueAnswer(0); // Save Elsewhere
    app.OfferKeptProjects();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].Folder.NativePath(), folder);
    EXPECT_EQ(proposed[0].Name, "Wedding 2");
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(kept.string() + KeptProjects::kNoteExtension));
    EXPECT_TRUE(platform::RunEventsUntil([] { return Projects().CurrentProject() != nullptr; },
                                         std::chrono::seconds(5)));
    ASSERT_TRUE(Projects().CurrentProject());
    EXPECT_EQ(Projects().CurrentProject()->ProjectDbFile->NativePath(), elsewhere / "Wedding.osd");
    EXPECT_EQ(Description(elsewhere / "Wedding.osd"), "Kept at a logout");

    keep();
    dialogs->QueueAnswer(2); // Discard
    dialogs->QueueAnswer(1); // Discard, said again
    app.OfferKeptProjects();
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_TRUE(KeptProjects::List().empty());
}
