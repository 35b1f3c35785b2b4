#include "app/App.h"
#include "app/Version.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"
#include "support/FreshAppDatabase.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AppClearDatabase : public testing::Test {
protected:
    ~AppClearDatabase() override { App::SetRestoreUserDataOnLoad(std::nullopt); }
    static bool Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

} // namespace

TEST_F(AppClearDatabase, TheDatabaseIsCopiedAsideAndMadeAnewOnTheNextOpen) {
    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app{testsupport::Connections()};
    app.Event_Open();
    DatabaseManager::ResetForTesting();
    const auto database = home.AppData() / "OSAppDataV7.osa";
    const auto copy = home.AppData() / "Backup_OSAppDataV7_Manual.osa";
    testsupport::WriteFile(copy, "an older copy");
    const std::string before = testsupport::ReadFile(database);

    App::ClearAppDb(*testsupport::Connections());

    EXPECT_FALSE(std::filesystem::exists(database));
    EXPECT_EQ(testsupport::ReadFile(copy), before);
    ASSERT_TRUE(App::RestoreUserDataOnLoad().has_value());
    EXPECT_EQ(App::RestoreUserDataOnLoad()->NativePath(), copy);
    EXPECT_TRUE(Logged("INFO: App | Cleared Application Database"));

    // The next open makes the database anew and takes the copy to restore from.
    EXPECT_FALSE(DatabaseManager::Instance().IsInitialized());
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_FALSE(App::RestoreUserDataOnLoad().has_value());
    EXPECT_TRUE(std::filesystem::exists(copy));
}

TEST_F(AppClearDatabase, NothingHappensWithoutADatabase) {
    App::ClearAppDb(*testsupport::Connections());
    EXPECT_FALSE(App::RestoreUserDataOnLoad().has_value());
    EXPECT_FALSE(std::filesystem::exists(home.AppData() / "Backup_OSAppDataV7_Manual.osa"));
    EXPECT_FALSE(Logged("Cleared Application Database"));
}
