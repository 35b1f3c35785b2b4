#include "app/commands/HelpMenuCommands.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectModelServices.h"
#include "online/service/AccountIdentity.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

class AppSettings : public testsupport::AppTest {
protected:
    ~AppSettings() override {
        AccountIdentity::SetPreferenceReader(nullptr);
        AccountIdentity::SetPreferenceWriter(nullptr);
    }
};

TEST_F(AppSettings, TheAccountIdentityReadsTheStoredPreferencesAfterOpen) {
    app.Event_Open();
    EXPECT_EQ(AccountIdentity::UserID(), "");
    SettingsManager::Instance().SetPreference("UserID", Variant("user-42"));
    EXPECT_EQ(AccountIdentity::UserID(), "user-42");
}

TEST_F(AppSettings, LogOutForgetsTheSignedInAccount) {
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
    const auto item = ProjectModel().NewProjectItem(PersistenceManager::Instance());
    EXPECT_NE(std::dynamic_pointer_cast<ProjectItem>(item), nullptr);
    ProjectModelServices::Unregister();
}

} // namespace
