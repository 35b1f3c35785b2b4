#include "app/App.h"
#include "app/Version.h"
#include "platform/Application.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(AppEventBus, TheApplicationObjectOwnsTheBusOfTheRun) {
    testsupport::TempHome home;
    int argc = 1;
    char name[16] = "orvix-vuzedido";
    char* argv[2] = {name, nullptr};
    platform::Application application(argc, argv, App::kAppName, AppVersion::kLongVersion);
    {
        App app;
        EXPECT_EQ(EventManager::Current(), &app.EventManager());
    }
    EXPECT_EQ(EventManager::Current(), nullptr);
}
