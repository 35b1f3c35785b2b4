#include "AppDatabaseFixture.h"

#include "core/config/InstallationSettings.h"
#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/UserInfo.h"
#include "platform/ResourcesFolder.h"
#include "support/StorageWiring.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ApplicationDatabaseCreation : public AppDatabaseTest {
protected:
    ~ApplicationDatabaseCreation() override { platform::SetResourcesFolderForTesting(std::nullopt); }

    std::vector<std::string> DataFolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.AppData()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(ApplicationDatabaseCreation, FirstRunCopiesTheSeedAndWritesTheFirstRows) {
    auto& manager = DatabaseManager::Instance();

    EXPECT_FALSE(manager.IsInitialized());
    ASSERT_TRUE(std::filesystem::exists(DbPath()));
    const auto held = manager.AppDataDb();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held, manager.AppDataDb()) << "one connection object for the whole run";
    EXPECT_EQ(held->DatabaseFile(), DbPath());
    EXPECT_FALSE(held->IsConnected());

    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Version(*db), 27);
    EXPECT_EQ(Schema(*db), GoldenSchema());
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM UserInfo"), 1);
    const char* user = std::getenv("USER");
    EXPECT_EQ(Text(*db, "SELECT Name FROM UserInfo WHERE Id = '00000000-0000-0000-0000-000000000000'"),
              user != nullptr ? user : "");
    EXPECT_EQ(Text(*db, "SELECT Phone FROM UserInfo"), "(000) 000-0000");
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategory"), 8);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Keywords"), 73);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategoryAssignment"), 73);

    const auto positions =
        LinePositions({"INFO: DatabaseManager | Creating application database: OSAppDataV7.osa",
                       "INFO: DatabaseManager | Copying new Application Database",
                       "INFO: DatabaseManager | APPDB: Created Initial UserInfo Record"});
    EXPECT_GE(positions[0], 0);
    EXPECT_LT(positions[0], positions[1]);
    EXPECT_LT(positions[1], positions[2]);
    // Nothing but the database is left in the folder: no temporary copy, no backup.
    EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"OSAppDataV7.osa"});
}

TEST_F(ApplicationDatabaseCreation, TheFileIsEncryptedUnderTheDerivedKeyOnly) {
    DatabaseManager::Instance();
    EXPECT_TRUE(Opens(DbPath(), DerivedKey()));
    EXPECT_FALSE(Opens(DbPath(), AppKey()));
    EXPECT_FALSE(Opens(DbPath(), "")) << "a plain SQLite reader must not open it";
}

TEST_F(ApplicationDatabaseCreation, EachEnvironmentHasItsOwnFile) {
    const std::vector<std::pair<int, std::string>> cases = {{AppConfig::kProduction, "OSAppDataV7.osa"},
                                                            {AppConfig::kTest, "OSAppDataV7-Test.osa"},
                                                            {AppConfig::kDevelopment, "OSAppDataV7-Dev.osa"},
                                                            {AppConfig::kLocal, "OSAppDataV7-Dev.osa"}};
    for (const auto& [environment, name] : cases) {
        DatabaseManager::ResetForTesting();
        AppConfig::SetEnvironment(environment);
        EXPECT_EQ(DatabaseManager::Instance().AppDataDb()->DatabaseFile().filename(), name);
        EXPECT_TRUE(std::filesystem::exists(home.AppData() / name));
    }
}

TEST_F(ApplicationDatabaseCreation, NextRunOpensTheFileAsItIs) {
    DatabaseManager::Instance();
    {
        auto db = Open(DbPath(), DerivedKey());
        ASSERT_TRUE(db->SQLExecute("INSERT INTO Keywords (Id, Name) VALUES ('mine', 'Mine')"));
    }
    DatabaseManager::ResetForTesting();
    AppLog::ResetForTesting();

    auto& manager = DatabaseManager::Instance();

    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_TRUE(AppLog::Lines().empty()) << AppLog::Lines().front();
    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Keywords"), 74) << "the keyword set is written only once";
    EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"OSAppDataV7.osa"});
}

TEST_F(ApplicationDatabaseCreation, TheNextRunDeletesWhatKilledCopiesLeftAndNothingElse) {
    DatabaseManager::Instance();
    DatabaseManager::ResetForTesting();
    for (const char* name : {".OSAppDataV7.osa.a1b2c3d4e5.tmp", ".OSAppDataV7.osa.a1b2c3d4e5.tmp-journal",
                             ".Backup_OSAppDataV7_v25.osa.0z9y8x7w6v.tmp", "Notes.txt"})
        testsupport::WriteFile(home.AppData() / name, "left");

    EXPECT_TRUE(DatabaseManager::Instance().IsInitialized());
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"Notes.txt", "OSAppDataV7.osa"}));
    EXPECT_TRUE(Logged("Deleted 3 unfinished files in " + home.AppData().string()));
}

TEST_F(ApplicationDatabaseCreation, AMissingSeedFailsAndLeavesNoFile) {
    const auto empty = home.Root() / "NoResources";
    std::filesystem::create_directories(empty);
    platform::SetResourcesFolderForTesting(empty);

    try {
        DatabaseManager::Instance();
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message(), "Could not connect to the application data db");
    }
    EXPECT_TRUE(DataFolderNames().empty()) << DataFolderNames().front();

    // No instance was kept: the next call tries again, and now finds the seed.
    platform::SetResourcesFolderForTesting(std::nullopt);
    EXPECT_FALSE(DatabaseManager::Instance().IsInitialized());
    EXPECT_TRUE(std::filesystem::exists(DbPath()));
}

TEST_F(ApplicationDatabaseCreation, AFailedFirstRowLeavesNoFile) {
    // A seed whose UserInfo table cannot take the first row.
    const auto resources = home.Root() / "BrokenResources";
    std::filesystem::create_directories(resources);
    {
        platform::SQLiteDatabase seed(testsupport::Connections(), resources / "ApplicationDb.osa",
                                      DerivedKey());
        ASSERT_TRUE(seed.CreateDatabaseFile());
        ASSERT_TRUE(seed.SQLExecute("CREATE TABLE UserInfo (Id TEXT PRIMARY KEY, Name TEXT CHECK (0));"));
    }
    testsupport::Connections()->CloseAllDatabaseConnections();
    platform::SetResourcesFolderForTesting(resources);

    try {
        DatabaseManager::Instance();
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message().rfind("Error Creating Table: ", 0), 0u) << error.Message();
    }
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | APPDB: User Info Record"));
    EXPECT_TRUE(DataFolderNames().empty()) << DataFolderNames().front();
}

TEST_F(ApplicationDatabaseCreation, AnInstallationKeyOfItsOwnEncryptsTheNewFile) {
    const std::string ownKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    InstallationSettings::SetValueForTesting(DatabaseKeys::kApplicationKeySetting, ownKey);

    DatabaseManager::Instance();

    EXPECT_TRUE(Opens(DbPath(), DatabaseKeys::Derived(ownKey)));
    EXPECT_FALSE(Opens(DbPath(), DatabaseKeys::Derived(DatabaseKeys::ShippedApplicationKey())));
    for (const auto& line : AppLog::Lines())
        EXPECT_EQ(line.find(ownKey), std::string::npos) << line;
}

TEST_F(ApplicationDatabaseCreation, TheShippedSeedIsTheCurrentSchemaWithNoRows) {
    const auto seed = platform::ResourcesFolder()->Child("ApplicationDb.osa");
    ASSERT_TRUE(seed && seed->Exists());
    auto db = Open(seed->NativePath(), DatabaseKeys::Derived(DatabaseKeys::ShippedApplicationKey()));
    EXPECT_EQ(Version(*db), 27);
    EXPECT_EQ(Schema(*db), GoldenSchema());
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM UserInfo"), 0);
}

TEST_F(ApplicationDatabaseCreation, ColumnDefaultsHoldForRowsThatOmitThem) {
    DatabaseManager::Instance();
    auto db = Open(DbPath(), DerivedKey());
    ASSERT_TRUE(db->SQLExecute("INSERT INTO ProductPricing (Id) VALUES ('p');"
                               "INSERT INTO PrintSize (Id) VALUES ('s');"
                               "INSERT INTO Keywords (Id) VALUES ('k');"
                               "INSERT INTO ImageFrame (Id) VALUES ('f');"
                               "INSERT INTO KeywordCategoryAssignment VALUES ('c', 'k');"))
        << db->ErrorMessage();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SELECT Tier1 || '/' || Tier2 || '/' || ifnull(Tier3, 'NULL') FROM ProductPricing", "0/0/NULL"},
        {"SELECT Rotation FROM PrintSize", "0"},
        {"SELECT Editable FROM Keywords WHERE Id = 'k'", "1"},
        {"SELECT AspectRatioSetting FROM ImageFrame", "5"},
        {"SELECT typeof(KeywordId) || ':' || KeywordId FROM KeywordCategoryAssignment WHERE CategoryId = 'c'",
         "text:k"}};
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(Text(*db, sql), expected) << sql;
}

TEST_F(ApplicationDatabaseCreation, ThePersistenceEngineWorksOnTheManagersConnectionUnderItsLock) {
    auto& manager = DatabaseManager::Instance();
    UserInfo info(PersistenceManager::Instance());
    info.Name = "before";
    {
        DatabaseTransaction transaction(info);
        EXPECT_EQ(transaction.DatabasePointer(), manager.AppDataDb());
        EXPECT_TRUE(manager.AppDbLock().Locked());
        auto rows =
            transaction.Database().SQLSelect("SELECT * FROM UserInfo WHERE Id = ?", {info.Id().GuidString()});
        ASSERT_NE(rows, nullptr);
        info.FromRecord(rows.get(), false, false);
        transaction.Commit();
    }
    EXPECT_FALSE(manager.AppDbLock().Locked());
    const char* user = std::getenv("USER");
    EXPECT_EQ(info.Name, user != nullptr ? user : "");
    EXPECT_EQ(info.Phone, "(000) 000-0000");
    EXPECT_EQ(info.Id().GuidString(), "00000000-0000-0000-0000-000000000000");
}

// The program's own files are read by every user of the installation: a first start as another
// user than the one who built or installed it makes its database from the shipped seed.
TEST_F(ApplicationDatabaseCreation, TheShippedFilesAreReadableByEveryUser) {
    const auto resources = platform::ResourcesFolder();
    ASSERT_TRUE(resources);
    std::vector<std::string> private_;
    for (const auto& entry : std::filesystem::directory_iterator(resources->NativePath()))
        if (entry.is_regular_file() && (entry.status().permissions() & std::filesystem::perms::others_read) ==
                                           std::filesystem::perms::none)
            private_.push_back(entry.path().filename().string());
    EXPECT_TRUE(private_.empty()) << private_.front();
    EXPECT_FALSE(DatabaseManager::UnreadableSeedForFirstStart());
}
