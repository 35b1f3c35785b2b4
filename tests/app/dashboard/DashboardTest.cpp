// The start dashboard over a running application: its recent-projects rows, its actions and how
// it closes; and the whole round of making a project from it and finding it there again after a
// restart.
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/dashboard/DashboardPanel.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/dashboard/NewProjectViewModel.h"
#include "app/dashboard/RecentProjects.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/SurfaceHost.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlRawKeys.h"
#include "support/LegacyProjectDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DashboardTest : public testing::Test {
protected:
    DashboardTest() {
        fs::create_directories(Shoots());
        Start();
    }
    ~DashboardTest() override { Stop(); }

    void Start() {
        app = std::make_unique<App>(testsupport::Connections());
        app->Register();
        app->Event_Open();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    }
    void Stop() {
        MainFrame::ReleaseInstance();
        ProjectManager::Reset();
        app.reset();
        SettingsManager::ResetForTesting();
        DatabaseManager::ResetForTesting();
    }

    fs::path Shoots() const { return home.Documents() / "Shoots"; }
    static std::vector<std::string> RowCaptions(const DashboardPanel& panel) {
        std::vector<std::string> captions;
        for (const auto& row : panel.RecentProjectsList()->Buttons())
            captions.push_back(row->Label());
        return captions;
    }
    std::shared_ptr<DashboardPanel> ShowDashboard() {
        MainFrame::Instance();
        app->ShowDashboard(false);
        return app->OrvixDashboard() ? app->OrvixDashboard()->MainPanel() : nullptr;
    }

    testsupport::TempHome home;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(DashboardTest, TheRecentProjectsAreListedNewestFirstByNameWithoutExtension) {
    {
        RecentProjects recent;
        for (const auto* name : {"Old.osd", "Smith.Wedding.osd", "New.osd"}) {
            std::ofstream(Shoots() / name) << "project";
            recent.AddFile(platform::FolderItem(Shoots() / name));
        }
    }
    const auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    EXPECT_EQ(RowCaptions(*panel), (std::vector<std::string>{"New", "Smith.Wedding", "Old"}));
    EXPECT_EQ(panel->RecentProjectsList()->Left(), 20);
    EXPECT_EQ(panel->RecentProjectsList()->Top(), panel->RecentProjectsLabel()->Bottom() + 2);
    EXPECT_EQ(panel->OpenProjectButton()->Left(), 230);
}

TEST_F(DashboardTest, ARowWhoseFileWentAwayIsReportedAndTheDashboardStays) {
    std::ofstream(Shoots() / "Gone.osd") << "project";
    RecentProjects().AddFile(platform::FolderItem(Shoots() / "Gone.osd"));
    const auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->RecentProjectsList()->Buttons().size(), 1u);
    fs::remove(Shoots() / "Gone.osd");

    for (int click = 0; click < 2; ++click)
        panel->HandleProjectClicked(*panel->RecentProjectsList()->Buttons()[0]);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "File not found");
    EXPECT_EQ(shown[0].explanation, (Shoots() / "Gone.osd").string());
    EXPECT_EQ(panel->RecentProjectsList()->Buttons().size(), 1u) << "the row stays";
    EXPECT_TRUE(app->OrvixDashboard()->IsVisible());
    EXPECT_EQ(ProjectManager::Instance().CurrentProject(), nullptr);
}

// While the dashboard shows, the key of each project it lists is derived on a thread of its own,
// so that the first open of one in the run does not wait for it: the file's connections then
// take the key as it is.
TEST_F(DashboardTest, TheKeysOfTheListedProjectsAreDerivedWhileTheDashboardShows) {
    const auto file = Shoots() / "Wedding.osd";
    const std::string key = DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
    {
        platform::SQLiteDatabase made(testsupport::Connections(), file, key);
        ASSERT_TRUE(made.CreateDatabaseFile()) << made.ErrorMessage();
        ASSERT_TRUE(made.SQLExecute("CREATE TABLE Items (Name TEXT)"));
    }
    testsupport::Connections()->CloseAllDatabaseConnections();
    RecentProjects().AddFile(platform::FolderItem(file));
    const int before = testsupport::Connections()->Keys().KeyDerivationsOf(file);
    ASSERT_TRUE(ShowDashboard());
    EXPECT_TRUE(platform::RunEventsUntil(
        [&] { return testsupport::Connections()->Keys().KeyDerivationsOf(file) == before + 1; },
        std::chrono::seconds(20)));
    platform::SQLiteDatabase opened(testsupport::Connections(), file, key);
    EXPECT_TRUE(opened.Connect()) << opened.ErrorMessage();
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), before + 1);
}

TEST_F(DashboardTest, EscapeAndTheCloseCrossCloseTheDashboardWithoutTouchingTheProject) {
    auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    const auto window = app->OrvixDashboard();
    EXPECT_FALSE(window->FlatUI()->Event_KeyDown({"a", {}}));
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->FlatUI()->Event_KeyDown({std::string(1, platform::KeyCodes::kEscape), {}}));
    EXPECT_FALSE(window->IsVisible());

    panel = ShowDashboard();
    panel->CloseButton()->Clicked().Raise(*panel->CloseButton());
    EXPECT_FALSE(app->OrvixDashboard()->IsVisible());
    EXPECT_TRUE(panel->Closed());
}

TEST_F(DashboardTest, ACancelledNewProjectKeepsTheDashboardOpen) {
    const auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    panel->HandleNewProjectClicked(*panel->NewProjectButton()); // no screen: the dialog is cancelled
    EXPECT_TRUE(app->OrvixDashboard()->IsVisible());
    EXPECT_FALSE(panel->Closed());
    EXPECT_EQ(ProjectManager::Instance().CurrentProject(), nullptr);
}

TEST_F(DashboardTest, NewMakesAProjectInTheChosenFolderAndTheDashboardReopensItAfterARestart) {
    SettingsManager::Instance().SetPreference(NewProjectViewModel::kLocationKey, Shoots().string());
    auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    dialogs->QueueModal([] {
        testsupport::SyntheticInput input("");
        input.Click({40, 105}); // the name field
        for (const char c : std::string("Wedding"))
            input.Type(c);
        input.Click({320, 225}); // OK
    });
    panel->HandleNewProjectClicked(*panel->NewProjectButton());
    ASSERT_TRUE(fs::exists(Shoots() / "Wedding.osd"));
    ASSERT_TRUE(ProjectManager::Instance().CurrentProject());
    EXPECT_EQ(ProjectManager::Instance().CurrentProject()->ProjectDbFile->NativePath(),
              Shoots() / "Wedding.osd");
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(app->OrvixDashboard()->IsVisible());

    Stop();
    Start();
    panel = ShowDashboard();
    ASSERT_TRUE(panel);
    ASSERT_EQ(RowCaptions(*panel), std::vector<std::string>{"Wedding"});
    panel->HandleProjectClicked(*panel->RecentProjectsList()->Buttons()[0]);
    EXPECT_TRUE(panel->Closed());
    ASSERT_TRUE(ProjectManager::Instance().CurrentProject());
    EXPECT_EQ(ProjectManager::Instance().CurrentProject()->ProjectDbFile->NativePath(),
              Shoots() / "Wedding.osd");
}

TEST_F(DashboardTest, OpenProjectOpensTheProjectChosenInTheOpenDialog) {
    const auto file = Shoots() / "Portraits.osd";
    {
        auto project = std::make_shared<Project>(PersistenceManager::Instance(), "Portraits");
        project->ProjectDbFile = platform::FolderItem(file);
        project->Save(SaveFlags::None);
    }
    auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    dialogs->QueueFile(file.string());
    panel->HandleOpenProjectClicked(*panel->OpenProjectButton());
    ASSERT_TRUE(ProjectManager::Instance().CurrentProject()) << "the open dialog was never asked";
    EXPECT_EQ(ProjectManager::Instance().CurrentProject()->ProjectDbFile->NativePath(), file);
    EXPECT_TRUE(panel->Closed());
}

TEST_F(DashboardTest, DraggingTheBareGroundMovesTheWindowOnceTheDragPassesTwoPixels) {
    ASSERT_TRUE(ShowDashboard());
    const auto window = app->OrvixDashboard();
    const auto start = window->Bounds();
    auto& root = *window->FlatUI();
    EXPECT_TRUE(root.Event_MouseDown({900, 10}, false)); // right of the news, above the links
    root.Event_MouseDrag({902, 12});
    EXPECT_EQ(window->Bounds(), start);
    root.Event_MouseDrag({903, 10});
    EXPECT_EQ(window->Bounds().Left, start.Left + 3);
    EXPECT_EQ(window->Bounds().Top, start.Top);
}

TEST_F(DashboardTest, ASuccessfulImportClosesTheDashboardAndLeavesOtherWindowsOpen) {
    fs::create_directories(home.Documents() / "Old");
    const auto earlier = home.Documents() / "Old" / "Smith.osd";
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), earlier);
    SettingsManager::Instance().SetPreference(NewProjectViewModel::kLocationKey, Shoots().string());
    const auto panel = ShowDashboard();
    ASSERT_TRUE(panel);
    platform::Window other;
    other.SetTitle("other");
    other.Show();

    dialogs->QueueFile(earlier.string());
    dialogs->QueueModal([] { testsupport::SyntheticInput("").Click({320, 225}); }); // OK
    panel->HandleImportProjectClicked(*panel->ImportProjectButton());
    EXPECT_TRUE(fs::exists(Shoots() / "Smith v7 Upgrade.osd"));
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(app->OrvixDashboard()->IsVisible());
    EXPECT_TRUE(other.IsVisible());
}

TEST_F(DashboardTest, TheLinksReadClearlyOnTheWindowsGround) {
    // The contrast ratio of two colours as the accessibility guidelines measure it; 4.5 is the
    // least they ask for text of this size.
    const auto luminance = [](platform::Colour colour) {
        double sum = 0;
        for (const auto& [shift, weight] :
             {std::pair{16, 0.2126}, std::pair{8, 0.7152}, std::pair{0, 0.0722}}) {
            const double c = ((colour >> shift) & 0xFF) / 255.0;
            sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const auto contrast = [&](platform::Colour a, platform::Colour b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    EXPECT_GE(contrast(DashboardWindow::kLinkLabelColor, DashboardWindow::kBackColor), 4.5);
    EXPECT_GE(contrast(DashboardWindow::kLinkHoverColor, DashboardWindow::kBackColor), 4.5);
    EXPECT_GE(contrast(DashboardPanel::kImportLinkColor, DashboardWindow::kBackColor), 4.5);
}
