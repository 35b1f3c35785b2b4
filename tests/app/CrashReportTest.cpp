#include "app/CrashReport.h"
#include "app/App.h"
#include "app/Version.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Application.h"
#include "platform/InstanceLock.h"
#include "platform/JSONItem.h"
#include "platform/MainThread.h"
#include "support/ScriptedDialogs.h"
#include "support/ServiceFixture.h"
#include "support/StorageWiring.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

class CrashReportTest : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        application = std::make_unique<testsupport::TestApplication>(App::kAppName, AppVersion::kLongVersion);
        // After the application, which installs the dialogs of the desktop.
        dialogs = std::make_unique<testsupport::ScopedDialogs>();
        app = std::make_unique<App>(testsupport::Connections());
        app->Register();
        // The application object works in production; its service is the test server.
        InstallationSettings::SetValueForTesting("service.host.production", "127.0.0.1");
        InstallationSettings::SetValueForTesting(App::kSupportSiteSetting, "https://support.example.test");
        mServer.SetReply("/health", testsupport::JsonReply(503, ""));
        app->Event_Open();
    }
    void TearDown() override {
        app.reset();
        dialogs.reset();
        // The server's connections deliver through the application: they end before it does.
        mServer.Stop();
        application.reset();
        DatabaseManager::ResetForTesting();
        ServiceFixture::TearDown();
    }

    // Raises the exception inside the event loop, as any handler of the program would.
    int CrashInTheLoop(const std::string& message) {
        platform::PostToMainThread([message] { throw FException(message); });
        return application->Run();
    }
    std::string LogFileText() const { return testsupport::ReadFile(mHome.AppData() / "OrvixStudioLog.txt"); }

    std::unique_ptr<testsupport::TestApplication> application;
    std::unique_ptr<testsupport::ScopedDialogs> dialogs;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(CrashReportTest, AnExceptionInTheLoopIsReportedWithTheLogTailAndNoSecret) {
    mServer.SetReply("/userLog/insert", testsupport::JsonReply(201, R"({"id":"log-1"})"));
    const std::string applicationKey = DatabaseKeys::ApplicationKey();
    // Written only to memory: the report must still show it.
    AppLog::Info(nullptr, "the last step before the crash");

    EXPECT_EQ(CrashInTheLoop("request refused for " + kToken + " and key " + applicationKey), 1);

    EXPECT_TRUE(app->Crashed());
    const auto sent = mServer.RequestsFor("/userLog/insert");
    ASSERT_EQ(sent.size(), 1u);
    const auto record = platform::JSONItem::Parse(sent[0].Body);
    EXPECT_EQ(record.Value("category").ToText(), "FException");
    EXPECT_EQ(record.Value("version").ToText(), std::string("OD ") + AppVersion::kShortVersion);
    const std::string data = record.Value("data").ToText();
    EXPECT_TRUE(data.starts_with("[")) << data;
    EXPECT_NE(data.find("] Crash Report: FException(request refused for [redacted] and key [redacted])\n"
                        "Orvix Vuzedido " +
                        std::string(AppVersion::kShortVersion) + " Linux\n\n"),
              std::string::npos)
        << data;
    const auto tail = data.find("\n\nLogfile:\n");
    ASSERT_NE(tail, std::string::npos) << data;
    EXPECT_NE(data.find("INFO: App | App Started", tail), std::string::npos);
    EXPECT_NE(data.find("the last step before the crash", tail), std::string::npos);

    const std::string logFile = LogFileText();
    EXPECT_NE(logFile.find("ERROR: App | ["), std::string::npos);
    EXPECT_NE(logFile.find("] Crash Report: FException(request refused for [redacted]"), std::string::npos);
    for (const std::string& text : {data, logFile, sent[0].Body}) {
        EXPECT_EQ(text.find(kToken), std::string::npos);
        EXPECT_EQ(text.find(applicationKey), std::string::npos);
    }

    const auto shown = (*dialogs)->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message,
              "Orvix Vuzedido quit unexpectedly.\n\nIf this problem persists, please contact "
              "Support via the help menu or at:\n\nhttps://support.example.test\n\n"
              "This error has been logged.");
}

TEST_F(CrashReportTest, WithoutAReplyTheUserIsNotToldTheErrorWasLogged) {
    mServer.SetReply("/userLog/insert", testsupport::JsonReply(500, ""));
    EXPECT_EQ(CrashInTheLoop("no reply"), 1);
    const auto shown = (*dialogs)->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].message.ends_with("https://support.example.test")) << shown[0].message;
    const std::string logFile = LogFileText();
    EXPECT_NE(logFile.find("INFO: Unable to submit error log for user "), std::string::npos);
    EXPECT_NE(logFile.find("Crash Report: FException(no reply)"), std::string::npos);
}

// An installation whose settings name no support site: the message ends at the help menu, never
// on an empty address.
TEST_F(CrashReportTest, WithoutASupportSiteTheMessageEndsAtTheHelpMenu) {
    InstallationSettings::SetValueForTesting(App::kSupportSiteSetting, "");
    mServer.SetReply("/userLog/insert", testsupport::JsonReply(500, ""));
    EXPECT_EQ(CrashInTheLoop("no site"), 1);
    const auto shown = (*dialogs)->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message,
              "Orvix Vuzedido quit unexpectedly.\n\nIf this problem persists, please contact "
              "Support via the help menu.");
}

TEST_F(CrashReportTest, ALaterExceptionOnlyReleasesTheInstanceLock) {
    mServer.SetReply("/userLog/insert", testsupport::JsonReply(201, "{}"));
    EXPECT_EQ(CrashInTheLoop("first"), 1);
    ASSERT_FALSE(platform::InstanceLock(App::kInstanceLockName).TryEnter());

    EXPECT_FALSE(app->Event_UnhandledException(std::make_exception_ptr(std::runtime_error("second"))));
    EXPECT_EQ((*dialogs)->ShownDialogs().size(), 1u);
    EXPECT_EQ(mServer.RequestsFor("/userLog/insert").size(), 1u);
    EXPECT_EQ(LogFileText().find("Crash Report: std.runtime_error"), std::string::npos);
    EXPECT_TRUE(platform::InstanceLock(App::kInstanceLockName).TryEnter());
}

TEST(CrashReportText, TheLogTailHoldsTheLast51Lines) {
    struct Case {
        std::size_t lines;
        std::size_t first; // the first line shown
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{51, 0}, Case{200, 149}}) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < c.lines; ++i)
            lines.push_back("line " + std::to_string(i));
        std::string expected = "Logfile:";
        for (std::size_t i = c.first; i < c.lines; ++i)
            expected += "\n" + lines[i];
        EXPECT_EQ(CrashReport::LogTail(lines), expected) << c.lines;
    }
}

TEST(CrashReportText, TheStackStopsWhereTheFrameworkBegins) {
    CrashReport::ExceptionFacts facts{
        "FException", "gone", {"Project::Save()", "App::Run()", "libQt6Core.so.6(+0x1)", "main"}};
    EXPECT_TRUE(CrashReport::Report(facts, "10:11:12")
                    .starts_with("[10:11:12] Crash Report: FException(gone)\nOrvix Vuzedido "));
    EXPECT_TRUE(
        CrashReport::Report(facts, "10:11:12").ends_with(" Linux\n\n\nProject::Save()\nApp::Run()\n\n"));
    facts.Stack = {"libQt6Widgets.so.6(+0x2)", "Project::Save()"};
    EXPECT_TRUE(CrashReport::Report(facts, "10:11:12").ends_with(" Linux\n\n\n\n"));
}
