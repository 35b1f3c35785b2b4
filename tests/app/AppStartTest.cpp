#include "app/App.h"
#include "app/MainFrame.h"
#include "app/Version.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

class AppStart : public testing::Test {
protected:
    ~AppStart() override { DatabaseManager::ResetForTesting(); }

    testsupport::TempHome home;
};

} // namespace

TEST_F(AppStart, OpenLogsTheStartupLineInProduction) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app;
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
    EXPECT_TRUE(std::filesystem::exists(home.AppData() / "OSAppDataV7.osa"));
    EXPECT_TRUE(std::filesystem::exists(home.AppData() / "OrvixStudioLog.txt"));
}

TEST_F(AppStart, MainWindowShowsItsTitleAndClosesCleanly) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app;
    app.Event_Open();
    MainFrame frame;
    bool closed = false;
    frame.OnClosed = [&] {
        closed = true;
        platform::Application::Quit(0);
    };
    frame.Show();
    EXPECT_EQ(frame.Title(), "Orvix Vuzedido");
    EXPECT_TRUE(frame.IsVisible());
    platform::PostToMainThread([&] { frame.Close(); });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(frame.IsVisible());
}

TEST_F(AppStart, TheLogIsWrittenPeriodicallyAndAtShutdown) {
    const auto logFile = home.AppData() / "OrvixStudioLog.txt";
    {
        testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
        App app;
        app.Event_Open();
        platform::RunEventsFor(std::chrono::milliseconds(App::kLogFlushPeriod + 500));
        EXPECT_NE(testsupport::ReadFile(logFile).find("Orvix Vuzedido Startup"), std::string::npos);
        AppLog::Info(nullptr, "last words");
    }
    EXPECT_NE(testsupport::ReadFile(logFile).find("last words"), std::string::npos);
    EXPECT_TRUE(AppLog::Lines().empty());
}
