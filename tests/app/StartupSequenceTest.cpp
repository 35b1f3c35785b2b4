// The program itself, started as the desktop starts it, in a private home with nobody at the
// screen (messages go to its standard error).
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/ImportRun.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/mainwindow/FileCheckWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "core/config/AppConfig.h"
#include "core/work/RunningWork.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FileModes.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class StartupSequence : public testing::Test {
protected:
    StartupSequence() { ::setenv("ORVIX_UNATTENDED", "1", 1); }
    ~StartupSequence() override { ::unsetenv("ORVIX_UNATTENDED"); }

    std::string Log() const { return testsupport::ReadFile(home.AppData() / "OrvixStudioLog.txt"); }
    std::string OutputOf(const char* name) const { return testsupport::ReadFile(home.Root() / name); }
    testsupport::BackgroundProgram Start(const char* outputName) const {
        return testsupport::BackgroundProgram({ORVIX_PROGRAM}, (home.Root() / outputName).string());
    }
    // Waits until the log file holds the text.
    bool AwaitLog(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    testsupport::TempHome home;
};

} // namespace

TEST_F(StartupSequence, TheProgramStartsInOrderAndASecondCopyRefuses) {
    auto first = Start("first.txt");
    // The log is written every few seconds; the catalogue's thumbnail timer comes after the window.
    ASSERT_TRUE(AwaitLog("INFO: App | App Started")) << Log();
    auto second = Start("second.txt");
    EXPECT_EQ(second.Wait(std::chrono::seconds(30)), 0);
    EXPECT_NE(OutputOf("second.txt").find(App::kAppAlreadyRunning), std::string::npos)
        << OutputOf("second.txt");
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(first.Stop(), 0);

    const std::string log = Log();
    const auto startup = log.find("INFO: App | Orvix Vuzedido Startup: ");
    const auto database = log.find("Creating application database: OSAppDataV7.osa");
    const auto health = log.find("INFO: Server Connection Offline");
    const auto started = log.find("INFO: App | App Started");
    ASSERT_NE(startup, std::string::npos);
    EXPECT_LT(startup, database);
    EXPECT_LT(database, health);
    EXPECT_LT(health, started);
    EXPECT_NE(started, std::string::npos);
    // The second copy started nothing of its own and left the first one's lock alone.
    EXPECT_EQ(Count(log, "Orvix Vuzedido Startup"), 1u);
    EXPECT_EQ(Count(log, "IllegalLockingException caught and ignored"), 1u);
    // A start with no project open asks nothing of a project file: no error buries real ones.
    EXPECT_EQ(log.find("no Project is selected"), std::string::npos) << log;
    EXPECT_EQ(log.find("Could not connect to project database"), std::string::npos) << log;
}

// What the program left undone when it last ended, however it ended (the notes of its record of
// running work, as a killed program leaves them), is told at the next start, once.
TEST_F(StartupSequence, WhatWasLeftUndoneAtTheLastEndIsToldAtTheNextStartOnce) {
    {
        RunningWork work;
        RunningWork::Note import;
        import.Kind = ImportWindow::ImportRun::kRecordKind;
        import.Words = "the import of 150 files";
        import.Total = 150;
        const auto importing = work.Enter(import);
        importing->Advance(76);
        RunningWork::Note check;
        check.Kind = FileCheckWindow::kRecordKind;
        check.Place = "Wedding.osd";
        check.Total = 1000;
        const auto checking = work.Enter(check);
        checking->Advance(400);
        // Let go of with no end, as a program killed in the middle of them leaves them.
    }
    const std::string import =
        "An import was stopped when the program ended, after 76 of its 150 files. Add the files again to "
        "import the rest.";
    const std::string check = "The check of the project file \"Wedding.osd\" was stopped when the program "
                              "ended, after 40% of it.";
    for (const char* run : {"first.txt", "second.txt"}) {
        SCOPED_TRACE(run);
        auto program = Start(run);
        ASSERT_TRUE(AwaitLog("INFO: App | App Started")) << Log();
        EXPECT_EQ(program.Stop(), 0);
        const bool first = std::string(run) == "first.txt";
        const std::string output = OutputOf(run);
        EXPECT_EQ(output.find(RunningWork::kLeftUndoneHeadline) != std::string::npos, first) << output;
        EXPECT_EQ(output.find(import + "\n\n" + check) != std::string::npos, first) << output;
        std::filesystem::remove(home.AppData() / "OrvixStudioLog.txt");
    }
}

// The notice of work left undone goes from the record only once the photographer has read it: a
// start killed while the notice shows, or asked to end then (logging out), tells it again at the
// next start, which the photographer reads.
TEST_F(StartupSequence, WorkLeftUndoneIsToldAgainWhenTheStartEndsWhileItsNoticeShows) {
    {
        RunningWork work;
        RunningWork::Note import;
        import.Kind = ImportWindow::ImportRun::kRecordKind;
        import.Words = "the import of 150 files";
        import.Total = 150;
        work.Enter(import)->Advance(76);
    }
    const std::string told = "An import was stopped when the program ended, after 76 of its 150 files.";
    for (const int ending : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(ending == SIGKILL ? "killed" : "asked to end");
        {
            // Somebody at the screen: the notice waits in a window of its own until it is read.
            ::unsetenv("ORVIX_UNATTENDED");
            auto program = Start("shown.txt");
            ::setenv("ORVIX_UNATTENDED", "1", 1);
            ASSERT_TRUE(AwaitLog("Left undone when the program last ended")) << Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ASSERT_TRUE(program.Running()) << "the notice did not wait to be read";
            ::kill(program.Pid(), ending);
            program.Wait(std::chrono::seconds(20));
            ASSERT_FALSE(program.Running());
        }
        std::filesystem::remove(home.AppData() / "OrvixStudioLog.txt");
    }
    for (const char* run : {"read.txt", "after.txt"}) {
        SCOPED_TRACE(run);
        auto program = Start(run);
        ASSERT_TRUE(AwaitLog("INFO: App | App Started")) << Log();
        EXPECT_EQ(program.Stop(), 0);
        EXPECT_EQ(OutputOf(run).find(told) != std::string::npos, std::string(run) == "read.txt")
            << OutputOf(run);
        std::filesystem::remove(home.AppData() / "OrvixStudioLog.txt");
    }
}

// Ctrl+Q while the notice of work left undone shows quits, and the notes stay: only the
// photographer's OK on the notice clears them, whatever ends the program. The program runs with
// its real windows on the test's X server; the key is sent to the notice's window.
TEST_F(StartupSequence, CtrlQAtTheNoticeOfWorkLeftUndoneKeepsItForTheNextStart) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !testsupport::RunProgram({"xdotool", "version"}))
        GTEST_SKIP() << "needs an X server and xdotool";
    {
        RunningWork work;
        RunningWork::Note import;
        import.Kind = ImportWindow::ImportRun::kRecordKind;
        import.Words = "the import of 150 files";
        import.Total = 150;
        work.Enter(import)->Advance(76);
    }
    const std::string told = "An import was stopped when the program ended, after 76 of its 150 files.";
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("ORVIX_UNATTENDED");
    {
        auto program = Start("shown.txt");
        ::setenv("ORVIX_UNATTENDED", "1", 1);
        ASSERT_TRUE(AwaitLog("Left undone when the program last ended")) << Log();
        // The notice is the one window the program shows before its main window.
        std::optional<std::string> notice;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && (!notice || notice->empty())) {
            notice = testsupport::RunProgram(
                {"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(program.Pid()), "--name", ""});
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(notice && !notice->empty()) << "the notice did not show";
        const std::string window = notice->substr(0, notice->find('\n'));
        testsupport::RunProgram({"xdotool", "key", "--window", window, "ctrl+q"});
        EXPECT_EQ(program.Wait(std::chrono::seconds(30)), 0) << "Ctrl+Q at the notice did not quit";
        ASSERT_FALSE(program.Running());
    }
    if (platform.empty())
        ::unsetenv("QT_QPA_PLATFORM");
    else
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    std::filesystem::remove(home.AppData() / "OrvixStudioLog.txt");
    auto program = Start("read.txt");
    ASSERT_TRUE(AwaitLog("INFO: App | App Started")) << Log();
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_NE(OutputOf("read.txt").find(told), std::string::npos) << "the notes went: " << OutputOf("read.txt");
}

TEST_F(StartupSequence, AnExceptionAtStartWritesTheCrashReportAndEndsTheRun) {
    // An application database that cannot be opened makes the open event raise.
    std::filesystem::create_directories(home.AppData());
    testsupport::WriteFile(home.AppData() / "OSAppDataV7.osa", "not a database");
    auto program = Start("output.txt");
    EXPECT_EQ(program.Wait(std::chrono::seconds(30)), 1);
    const std::string log = Log();
    EXPECT_NE(log.find("ERROR: App | ["), std::string::npos) << log;
    EXPECT_NE(log.find("] Crash Report: FException(Could not connect to the db"), std::string::npos) << log;
    EXPECT_NE(log.find("App::Event_Open()"), std::string::npos) << log;
    EXPECT_EQ(log.find("App Started"), std::string::npos);
    EXPECT_NE(OutputOf("output.txt").find("Orvix Vuzedido quit unexpectedly."), std::string::npos);
}

// A photographer's data is theirs alone, whatever the umask: the data folder the program makes
// (and the folders above it it made), the application database and the log can be read by no
// other local user.
TEST_F(StartupSequence, TheProgramsDataCanBeReadByItsUserAlone) {
    const testsupport::ScopedUmask umask(022);
    auto program = Start("output.txt");
    ASSERT_TRUE(AwaitLog("INFO: App | App Started")) << Log();
    EXPECT_EQ(program.Stop(), 0);
    for (auto folder = home.AppData(); folder != home.DataHome(); folder = folder.parent_path())
        EXPECT_EQ(testsupport::PermissionBits(folder), 0700) << folder;
    EXPECT_EQ(testsupport::PermissionBits(home.AppData() / "OSAppDataV7.osa"), 0600);
    EXPECT_EQ(testsupport::PermissionBits(home.AppData() / "OrvixStudioLog.txt"), 0600);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.AppData()))
        EXPECT_EQ(testsupport::PermissionBits(entry.path()) & 077, 0) << entry.path();
}

// Logging out sends TERM, and KILL a little later: one TERM ends the program cleanly from
// whichever window is in front, the agreement of the first start and the start dashboard (both
// modal) included. The program runs with its real windows on the test's X server.
TEST_F(StartupSequence, OneTermEndsTheProgramFromTheWindowInFront) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !testsupport::RunProgram({"xdotool", "version"}))
        GTEST_SKIP() << "needs an X server and xdotool";
    ::unsetenv("ORVIX_UNATTENDED");
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const auto shown = [](const testsupport::BackgroundProgram& program, const std::string& title) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto found =
                testsupport::RunProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                         std::to_string(program.Pid()), "--name", title});
            if (found && !found->empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    {
        auto program = Start("agreement.txt");
        EXPECT_TRUE(shown(program, EULAWindow::kTitle)) << OutputOf("agreement.txt");
        EXPECT_EQ(program.Stop(), 0) << "the agreement's loop ended and the start went on";
    }
    {
        // The program's own database: the one of the production environment.
        AppConfig::SetEnvironment(AppConfig::kProduction);
        DatabaseManager::Instance();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, Variant(true));
        SettingsManager::ResetForTesting();
        DatabaseManager::ResetForTesting();
    }
    {
        auto program = Start("dashboard.txt");
        EXPECT_TRUE(shown(program, DashboardWindow::kTitle)) << OutputOf("dashboard.txt");
        EXPECT_EQ(program.Stop(), 0) << "the dashboard's loop ended and the program went on";
    }
    if (platform.empty())
        ::unsetenv("QT_QPA_PLATFORM");
    else
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // The second run shut down as when its window is closed.
    EXPECT_EQ(Count(Log(), MainFrame::kShutDown), 1u) << Log();
}
