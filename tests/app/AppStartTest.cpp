#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/MainThread.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/service/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>

namespace {

class AppStart : public testing::Test {
protected:
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

} // namespace

TEST_F(AppStart, OpenLogsTheStartupLineInProduction) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app{testsupport::Connections()};
    // Nothing that the construction runs can reach the object through Instance.
    EXPECT_EQ(App::Instance(), nullptr);
    app.Register();
    EXPECT_EQ(App::Instance(), &app);
    EXPECT_EQ(AppConfig::Environment(), AppConfig::kProduction);
    EXPECT_FALSE(AppConfig::InternalBuild());
    app.Event_Open();

    const auto lines = AppLog::Lines();
    const std::regex shape(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] INFO: App \| Orvix Vuzedido Startup: )" +
                           std::string(AppVersion::kLongVersion) + "-Pro");
    const auto startup = std::find_if(lines.begin(), lines.end(),
                                      [&](const std::string& line) { return std::regex_match(line, shape); });
    ASSERT_NE(startup, lines.end());
    // The application database is opened (here: created) after the start-up line.
    EXPECT_NE(std::find_if(startup, lines.end(),
                           [](const std::string& line) {
                               return line.find("Creating application database: OSAppDataV7.osa") !=
                                      std::string::npos;
                           }),
              lines.end());
    // The health check and the rest of the opening come before the last line.
    const auto started = std::find_if(startup, lines.end(), [](const std::string& line) {
        return line.ends_with("INFO: App | App Started");
    });
    ASSERT_NE(started, lines.end());
    EXPECT_NE(std::find_if(
                  startup, started,
                  [](const std::string& line) { return line.ends_with("INFO: Server Connection Offline"); }),
              started);
    EXPECT_TRUE(std::filesystem::exists(home.AppData() / "OSAppDataV7.osa"));
    EXPECT_EQ(DatabaseManager::Instance().GetSchemaVersion(
                  platform::FolderItem(home.AppData() / "OSAppDataV7.osa"), DatabaseKeys::ApplicationKey()),
              DatabaseManager::kAppSchemaVersion);
    EXPECT_TRUE(std::filesystem::exists(home.AppData() / "OrvixStudioLog.txt"));
}

TEST_F(AppStart, MainWindowShowsItsTitleAndClosesCleanly) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app{testsupport::Connections()};
    app.Register();
    app.Event_Open();
    SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    const auto frame = MainFrame::Instance();
    EXPECT_EQ(MainFrame::Instance(), frame);
    EXPECT_EQ(frame->Title(), "Orvix Vuzedido");
    EXPECT_TRUE(frame->IsVisible());
    platform::PostToMainThread([&] { frame->Close(); });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(MainFrame::Current(), nullptr);
    const auto lines = AppLog::Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.ends_with("INFO: MainFrame | Orvix Vuzedido has shut down");
                           }),
              lines.end());
}

TEST_F(AppStart, TheOptionKeyHeldAtStartOffersToClearTheApplicationDatabase) {
    struct Case {
        std::optional<bool> keyDown;
        int answer; // 0 OK, 1 Cancel
        bool asked;
        bool cleared;
    };
    for (const Case& c :
         {Case{true, 0, true, true}, Case{true, 1, true, false}, Case{false, 0, false, false}}) {
        testsupport::TempHome caseHome;
        testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
        std::filesystem::create_directories(caseHome.AppData());
        testsupport::WriteFile(caseHome.AppData() / "OSAppDataV7.osa", "the user's database");
        testsupport::ScopedDialogs dialogs;
        dialogs->QueueAnswer(c.answer);
        platform::SetOptionKeyForTesting(c.keyDown);
        {
            App app{testsupport::Connections()};
            platform::SetOptionKeyForTesting(std::nullopt);
            const auto shown = dialogs->ShownDialogs();
            ASSERT_EQ(shown.size(), c.asked ? 1u : 0u);
            if (c.asked) {
                EXPECT_EQ(shown[0].message, App::kClearAppDbWarning);
                EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
            }
            EXPECT_EQ(std::filesystem::exists(caseHome.AppData() / "OSAppDataV7.osa"), !c.cleared);
            EXPECT_EQ(std::filesystem::exists(caseHome.AppData() / "Backup_OSAppDataV7_Manual.osa"),
                      c.cleared);
        }
        App::SetRestoreUserDataOnLoad(std::nullopt);
    }
}

TEST_F(AppStart, TheHealthCheckAsksTheConfiguredServiceAndWaitsAtMostItsLimit) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    testsupport::HttpsTestServer server;
    App app{testsupport::Connections()};
    app.Register();
    InstallationSettings::SetValueForTesting("service.host.production", "127.0.0.1");
    RestConnector::SetServicePortForTesting(server.Port());
    server.SetReply("/health", testsupport::NoAnswerReply());
    const auto before = std::chrono::steady_clock::now();
    app.Event_Open();
    const auto waited = std::chrono::steady_clock::now() - before;
    RestConnector::SetServicePortForTesting(0);

    EXPECT_EQ(server.RequestsFor("/health").size(), 1u);
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LT(waited, std::chrono::milliseconds(RestConnector::kHealthTimeout * 1000 + 2500));
    const auto lines = AppLog::Lines();
    const auto offline = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.ends_with("INFO: Server Connection Offline");
    });
    ASSERT_NE(offline, lines.end());
    EXPECT_NE(std::find_if(offline, lines.end(),
                           [](const std::string& line) { return line.ends_with("INFO: App | App Started"); }),
              lines.end());
    EXPECT_FALSE(DataSyncManager::Syncing());
}

TEST_F(AppStart, TheLogIsWrittenPeriodicallyAndAtShutdown) {
    const auto logFile = home.AppData() / "OrvixStudioLog.txt";
    {
        testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
        App app{testsupport::Connections()};
        app.Event_Open();
        platform::RunEventsFor(std::chrono::milliseconds(App::kLogFlushPeriod + 500));
        EXPECT_NE(testsupport::ReadFile(logFile).find("Orvix Vuzedido Startup"), std::string::npos);
        AppLog::Info(nullptr, "last words");
    }
    EXPECT_NE(testsupport::ReadFile(logFile).find("last words"), std::string::npos);
    EXPECT_TRUE(AppLog::Lines().empty());
}
