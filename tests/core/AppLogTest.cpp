#include "core/log/AppLog.h"
#include "core/config/InstallationSettings.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace GD::UI {
class MainView {
public:
    virtual ~MainView() = default;
};
} // namespace GD::UI

namespace {

class AppLogTest : public testing::Test {
protected:
    testsupport::TempHome home;
    std::filesystem::path LogPath() const { return home.AppData() / "OrvixStudioLog.txt"; }
};

const std::string kStamp = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] )";

} // namespace

TEST_F(AppLogTest, LineShapesBySender) {
    GD::UI::MainView view;
    AppLog::Info(nullptr, "plain");
    AppLog::Error(&view, "failed");
    AppLog::Info("DatabaseManager", "opened");
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(kStamp + "INFO: plain"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(kStamp + R"(ERROR: GD\.UI\.MainView \| failed)")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(kStamp + R"(INFO: DatabaseManager \| opened)")))
        << lines[2];
}

TEST_F(AppLogTest, NewFileHasHeaderAndEmptyLineThenFlushedLines) {
    AppLog::Info(nullptr, "first");
    AppLog::Info(nullptr, "second");
    AppLog::Flush();
    const std::string text = testsupport::ReadFile(LogPath());
    EXPECT_TRUE(std::regex_match(
        text, std::regex(R"(Orvix Studio Application Log Created On: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n\n)" +
                         kStamp + "INFO: first\n" + kStamp + "INFO: second\n")))
        << text;
    EXPECT_TRUE(AppLog::Lines().empty());

    AppLog::Info(nullptr, "third");
    AppLog::Flush();
    const std::string again = testsupport::ReadFile(LogPath());
    EXPECT_EQ(again.find("first"), again.rfind("first")) << "no line is written twice";
    EXPECT_NE(again.find("third"), std::string::npos);
}

TEST_F(AppLogTest, FlushWithNothingToWriteDoesNotTouchTheFile) {
    AppLog::Flush();
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(AppLogTest, FailedFlushKeepsEveryLineAndTheNextFlushWritesThemOnce) {
    AppLog::Info(nullptr, "kept one");
    AppLog::Info(nullptr, "kept two");
    AppLog::LogFile();
    // Something unwritable where the log file should be.
    std::filesystem::remove(LogPath());
    std::filesystem::create_directory(LogPath());
    AppLog::Flush();
    EXPECT_EQ(AppLog::Lines().size(), 2u);
    std::filesystem::remove(LogPath());
    AppLog::Info(nullptr, "later");
    AppLog::Flush();
    const std::string text = testsupport::ReadFile(LogPath());
    for (const char* line : {"kept one", "kept two", "later"}) {
        const auto at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << line << " written twice";
    }
    EXPECT_LT(text.find("kept two"), text.find("later"));
}

TEST_F(AppLogTest, UnwritableLogKeepsMemoryBounded) {
    std::filesystem::create_directories(home.AppData());
    std::filesystem::create_directory(LogPath()); // a folder where the file should be
    for (std::size_t i = 0; i < AppLog::kMaxLines + 50; ++i)
        AppLog::Info(nullptr, "line " + std::to_string(i));
    AppLog::Flush();
    const auto lines = AppLog::Lines();
    EXPECT_EQ(lines.size(), AppLog::kMaxLines);
    EXPECT_NE(lines.back().find("line " + std::to_string(AppLog::kMaxLines + 49)), std::string::npos);

    std::filesystem::remove(LogPath());
    AppLog::Info(nullptr, "after");
    for (std::size_t i = 0; i < AppLog::kMaxLines; ++i)
        AppLog::Info(nullptr, "fill");
    AppLog::Flush();
    EXPECT_NE(testsupport::ReadFile(LogPath()).find("earlier lines were dropped"), std::string::npos);
}

// A log grown too long starts afresh at the next start, the previous session's kept beside it
// (one generation) so whatever went wrong there can still be read.
TEST_F(AppLogTest, ALogOverTheLimitIsKeptBesideTheNewOne) {
    struct Case {
        std::int64_t length;
        bool moved;
    };
    const auto previous = home.AppData() / AppLog::kPreviousLogFileName;
    for (const Case c : {Case{100000, false}, Case{100001, true}}) {
        AppLog::ResetForTesting();
        std::filesystem::create_directories(home.AppData());
        testsupport::WriteFile(previous, "an older session");
        const std::string session(static_cast<std::size_t>(c.length), 'x');
        testsupport::WriteFile(LogPath(), session);
        AppLog::Purge();
        EXPECT_EQ(testsupport::ReadFile(previous), c.moved ? session : "an older session") << c.length;
        EXPECT_EQ(std::filesystem::exists(LogPath()), !c.moved) << c.length;
        const auto lines = AppLog::Lines();
        if (c.moved) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(std::regex_match(
                lines[0],
                std::regex(kStamp + "INFO: Previous log moved to OrvixStudioLog-Previous.txt for length.")));
            AppLog::Flush();
            EXPECT_TRUE(
                testsupport::ReadFile(LogPath()).starts_with("Orvix Studio Application Log Created On: "));
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(AppLogTest, NilTestFailed) {
    int present = 1;
    EXPECT_FALSE(AppLog::NilTestFailed(nullptr, &present, "the value"));
    EXPECT_TRUE(AppLog::Lines().empty());
    std::shared_ptr<int> missing;
    EXPECT_TRUE(AppLog::NilTestFailed("DropZoneControl", missing, "the handled drop zone"));
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(
        lines[0].ends_with("ERROR: DropZoneControl | NilObjectError test failed: the handled drop zone"));
}

TEST_F(AppLogTest, SecretsNeverReachTheLogOrItsFile) {
    home.WriteInstallationSettings("secret.service.token = tok-3f9a8b7c6d5e\n");
    const std::string token = InstallationSettings::Secret("secret.service.token", "");
    ASSERT_EQ(token, "tok-3f9a8b7c6d5e");
    AppLog::RegisterSecret("0123456789abcdef-database-key");
    AppLog::Error("RestConnector", "Unable to reach service with header access_token: " + token);
    AppLog::Error("DatabaseManager", "open failed, key 0123456789abcdef-database-key rejected");
    AppLog::Info(nullptr, R"(login body {"email":"a@b.c","password":"hunter2!"})");
    AppLog::Info(nullptr, "PRAGMA key = 'plainkey99';");
    AppLog::Flush();
    const std::string text = testsupport::ReadFile(LogPath());
    for (const char* secret : {"tok-3f9a8b7c6d5e", "0123456789abcdef-database-key", "hunter2!", "plainkey99"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("access_token: [redacted]"), std::string::npos) << text;
    EXPECT_NE(text.find("a@b.c"), std::string::npos) << "ordinary text stays";
}

// Each secret named in a line is redacted wherever it stands, however the name is written, and
// the rest of the line stays as it was.
TEST(AppLogRedact, EverySecretNamedInALineIsRedactedAndTheRestKept) {
    const std::string longText(20000, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"nothing secret here", "nothing secret here"},
        {"Password=hunter2 then apikey: abc and API_KEY=\"def\"",
         "Password=[redacted] then apikey: [redacted] and API_KEY=\"[redacted]\""},
        {"mypasswd='x1';accesstoken=t2&passphrase = p3}",
         "mypasswd='[redacted]';accesstoken=[redacted]&passphrase = [redacted]}"},
        {"pragma   REKEY = 'k9'", "pragma   REKEY = '[redacted]'"},
        {"an empty password=\"\" and a pass word", "an empty password=\"\" and a pass word"},
        {"access access_token=a secretive secret:s",
         "access access_token=[redacted] secretive secret:[redacted]"},
        {longText + " secret=late", longText + " secret=[redacted]"},
    };
    for (const auto& [line, redacted] : cases)
        EXPECT_EQ(AppLog::Redact(line), redacted) << line.substr(0, 80);
}

TEST_F(AppLogTest, LinesFromManyThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                AppLog::Info(nullptr, "t" + std::to_string(t) + " " + std::to_string(i));
        });
    for (int i = 0; i < 20; ++i)
        AppLog::Flush();
    for (auto& thread : threads)
        thread.join();
    AppLog::Flush();
    const std::string text = testsupport::ReadFile(LogPath());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 4 * 500);
}

TEST_F(AppLogTest, DebugOutputOnlyWithTheSwitch) {
    testsupport::TimerPump pump;
    AppLog::SetDebugSwitch(false);
    AppLog::Debug("value", 42);
    AppLog::StartTimer("load");
    AppLog::LogTimer("load", 0);
    AppLog::WriteToDebugWindow("line");
    EXPECT_TRUE(AppLog::PendingDebugLines().empty());

    AppLog::SetDebugSwitch(true);
    AppLog::Debug("value", 42);
    AppLog::LogTimer("never started", 0);
    pump.Clock().AdvanceMicroseconds(12'340);
    AppLog::LogTimer("never started", 0);
    AppLog::SetDebugSwitch(ORVIX_DEBUG_OUTPUT != 0);
    const auto pending = AppLog::PendingDebugLines();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], "value 42 ");
    EXPECT_TRUE(std::regex_match(pending[1], std::regex(kStamp + R"(TIMER: never started \| 12\.3ms )")))
        << pending[1];
}
