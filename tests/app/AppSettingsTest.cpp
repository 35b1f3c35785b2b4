#include "app/App.h"
#include "app/Version.h"
#include "app/commands/HelpMenuCommands.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectModelServices.h"
#include "online/service/AccountIdentity.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

class AppSettings : public testing::Test {
protected:
    ~AppSettings() override {
        AccountIdentity::SetPreferenceReader(nullptr);
        AccountIdentity::SetPreferenceWriter(nullptr);
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::FreshSingletons singletons;
};

TEST_F(AppSettings, TheAccountIdentityReadsTheStoredPreferencesAfterOpen) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app;
    app.Event_Open();
    EXPECT_EQ(AccountIdentity::UserID(), "");
    SettingsManager::Instance().SetPreference("UserID", Variant("user-42"));
    EXPECT_EQ(AccountIdentity::UserID(), "user-42");
}

TEST_F(AppSettings, LogOutForgetsTheSignedInAccount) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    testsupport::ScopedDialogs dialogs;
    App app;
    app.Event_Open();
    AccountIdentity::SetUserID("user-42");
    AccountIdentity::SetUserEmail("ann@example.org");
    HelpMenuCommands help(app.DataSyncManager());
    EXPECT_TRUE(help._HelpLogOut_Action());
    EXPECT_EQ(AccountIdentity::UserID(), "");
    EXPECT_EQ(AccountIdentity::UserEmail(), "");
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, HelpMenuCommands::kLoggedOut);
}

TEST_F(AppSettings, StoredSubProjectRowsBecomeSubProjectRecords) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app;
    const auto item = ProjectModel().NewProjectItem();
    EXPECT_NE(std::dynamic_pointer_cast<ProjectItem>(item), nullptr);
    ProjectModelServices::Unregister();
}

} // namespace
