#include "app/App.h"
#include "app/Version.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/minimenu/TouchUI.h"

#include <gtest/gtest.h>

TEST(AppEventBus, TheApplicationObjectOwnsTheBusOfTheRun) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    {
        App app{testsupport::Connections()};
        EXPECT_EQ(EventManager::Current(), &app.EventManager());
    }
    EXPECT_EQ(EventManager::Current(), nullptr);
}

TEST(AppPreferences, TheMiniMenusScaleByTheRunsTouchPreferenceAndByTheDefaultOutsideIt) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    {
        App app{testsupport::Connections()};
        auto prefs = app.UserPrefs();
        prefs.TouchUIMultiplier = 1.5;
        app.SetUserPrefs(prefs);
        EXPECT_EQ(TouchUI::Scaled(22), 33);
    }
    EXPECT_EQ(TouchUI::Scaled(22), 22);
}
