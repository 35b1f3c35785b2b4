#include "app/App.h"
#include "app/Version.h"
#include "core/log/AppLog.h"
#include "platform/Application.h"
#include "platform/InstanceLock.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AppInstance : public testing::Test {
protected:
    static long Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
};

} // namespace

TEST_F(AppInstance, ASecondCopyIsRefusedAndQuitsBeforeDoingAnything) {
    // The running copy's lock.
    platform::InstanceLock running(App::kInstanceLockName);
    ASSERT_TRUE(running.TryEnter());
    App app{testsupport::Connections()};
    app.Register();
    app.Event_Open();

    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, App::kAppAlreadyRunning);
    EXPECT_TRUE(platform::Application::QuitRequested());
    // No start-up line, no database, no "App Started".
    EXPECT_EQ(Logged("Orvix Vuzedido Startup"), 0);
    EXPECT_EQ(Logged("App Started"), 0);
    EXPECT_FALSE(std::filesystem::exists(home.AppData() / "OSAppDataV7.osa"));
    // The quit ends the run before its loop starts.
    EXPECT_EQ(application.Run(), 0);

    app.Event_Close();
    EXPECT_EQ(Logged("INFO: App | IllegalLockingException caught and ignored"), 1);
    EXPECT_TRUE(running.IsHeld());
    EXPECT_FALSE(platform::InstanceLock(App::kInstanceLockName).TryEnter());
}

TEST_F(AppInstance, TheFirstCopyHoldsTheLockUntilItsCloseEvent) {
    App app{testsupport::Connections()};
    app.Register();
    app.Event_Open();
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_FALSE(platform::Application::QuitRequested());
    EXPECT_FALSE(platform::InstanceLock(App::kInstanceLockName).TryEnter());

    app.Event_Close();
    EXPECT_TRUE(platform::InstanceLock(App::kInstanceLockName).TryEnter());
    // Released twice (a crash report, then the close): logged, otherwise harmless.
    app.Event_Close();
    EXPECT_EQ(Logged("IllegalLockingException caught and ignored"), 1);
}
