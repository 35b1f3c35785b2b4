#pragma once
// The application as start-up makes it, for tests of what the program does once it runs. Each
// fixture holds, in this order, a private home, a fresh application database of that home (closed
// and forgotten when the test ends), fresh single instances, the program's event loop under its
// own name and version, scripted dialogs and the application object.
//
// - AppTest: the application made and nothing more (a test registers or opens it itself).
// - RegisteredAppTest: the application registered as start-up registers it (the stored classes,
//   the image services a photograph's loading asks the running application for), over the
//   home's application database; no window.
// - AppWindowTest: the application opened as start-up opens it: the main window shown and, unless
//   the fixture says otherwise, the licence agreement accepted, as after the first run.
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace testsupport {

class AppTest : public testing::Test {
protected:
    TempHome home;
    FreshAppDatabase database{FreshAppDatabase::Opening::OnFirstUse};
    FreshSingletons singletons;
    TestApplication application{App::kAppName, AppVersion::kLongVersion};
    ScopedDialogs dialogs;
    App app{testsupport::Connections()};
};

class RegisteredAppTest : public AppTest {
protected:
    RegisteredAppTest() {
        app.Register();
        DatabaseManager::Instance();
    }
};

class AppWindowTest : public AppTest {
protected:
    enum class Agreement { Accepted, NotYetAccepted };

    explicit AppWindowTest(Agreement agreement = Agreement::Accepted) {
        app.Register();
        app.Event_Open();
        if (agreement == Agreement::Accepted)
            SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    }
    ~AppWindowTest() override { MainFrame::ReleaseInstance(); }
};

} // namespace testsupport
