#include "AppDatabaseFixture.h"

#include "core/types/FException.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "support/LegacyAppDatabase.h"
#include "support/StorageWiring.h"

#include <fstream>
#include <iterator>

namespace {

class ApplicationMigration : public AppDatabaseTest {
protected:
    void WriteLegacy() {
        std::filesystem::create_directories(home.AppData());
        testsupport::WriteLegacyAppDatabase(testsupport::Connections(), DbPath(), AppKey());
    }
    // A current database whose version reads `version`.
    void WriteCurrentAt(int version) {
        DatabaseManager::Instance();
        DatabaseManager::ResetForTesting();
        auto db = Open(DbPath(), DerivedKey());
        ASSERT_TRUE(db->SQLExecute("PRAGMA user_version = " + std::to_string(version)));
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.AppData()))
            if (entry.path().filename().string().rfind("Backup_", 0) == 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> BackupNames(int from, int to) {
        std::vector<std::string> names;
        for (int version = from; version <= to; ++version)
            names.push_back("Backup_OSAppDataV7_v" + std::to_string(version) + ".osa");
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Fails one step after it has changed the file, as a statement failing late in a step would.
class FailingStepManager : public DatabaseManager {
protected:
    void AppUpdateV12V13(platform::SQLiteDatabase& db) override {
        DatabaseManager::AppUpdateV12V13(db);
        throw FException("injected failure");
    }
};

// Stops before running the step from the given version, as a failure at its start would.
class StopBeforeStepManager : public DatabaseManager {
public:
    inline static int sStopAt = 0;

protected:
    void AppUpdateV07V08(platform::SQLiteDatabase& db) override {
        StopAt(7);
        DatabaseManager::AppUpdateV07V08(db);
    }
    void AppUpdateV19V20(platform::SQLiteDatabase& db) override {
        StopAt(19);
        DatabaseManager::AppUpdateV19V20(db);
    }

private:
    static void StopAt(int version) {
        if (version == sStopAt)
            throw FException("stopped before step " + std::to_string(version));
    }
};

// Its backups cannot be written: the data folder it is given does not exist.
class NoBackupFolderManager : public DatabaseManager {
public:
    void CheckAppSchema() override {
        SetAppDataFolder(platform::FolderItem("/nonexistent/orvix/backups"));
        DatabaseManager::CheckAppSchema();
    }
};

} // namespace

TEST_F(ApplicationMigration, AFirstReleaseFileReachesTheCurrentSchema) {
    WriteLegacy();

    EXPECT_TRUE(DatabaseManager::Instance().IsInitialized());

    EXPECT_FALSE(Opens(DbPath(), AppKey())) << "the file ends under the derived key";
    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Version(*db), 27);
    EXPECT_EQ(Schema(*db), GoldenSchema());
    EXPECT_EQ(Backups(), BackupNames(1, 26));
    // Each backup holds the file as it was before its step: versions below 19 under the key itself.
    for (int version : {1, 12, 18, 19, 25}) {
        auto backup = Open(BackupPath(version), version < 19 ? AppKey() : DerivedKey());
        EXPECT_EQ(Version(*backup), version);
    }

    EXPECT_EQ(Text(*db, "SELECT Name FROM Company WHERE Id = '00000000-0000-0000-0000-000000000000'"),
              "Custom");
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Company"), 14);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Company WHERE Active = 1 AND Direct = 0"), 14);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategory"), 8);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Keywords"), 73);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM KeywordCategoryAssignment"), 73);
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'ProjectsFolder'"), "/tmp");
    // The catalogue changed shape on the way: the next synchronisation fetches all of it.
    for (const char* key : {"CompaniesLastUpdated", "PrintSizesLastUpdated"})
        EXPECT_EQ(Text(*db, "SELECT substr(Value, 1, 4) FROM Preferences WHERE Key = ?", {std::string(key)}),
                  "1970")
            << key;

    const auto positions =
        LinePositions({"Application database version 1 requires update to 27", "AppUpdateV1V2",
                       "AppUpdateV5V6", "AppUpdateV18V19", "AppDB ReEncryption Complete", "AppUpdateV25V26",
                       "PROJDB: Add keyword data successful", "AppUpdateV26V27"});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_GE(positions[i], 0) << i;
        if (i > 0) {
            EXPECT_LT(positions[i - 1], positions[i]) << i;
        }
    }
    EXPECT_FALSE(Logged("Repairing Database"));
}

TEST_F(ApplicationMigration, PrintSizesCarryTheirHistory) {
    WriteLegacy();
    DatabaseManager::Instance();
    auto db = Open(DbPath(), DerivedKey());

    // The user's size with cover measures got a cover size of its own, still a cover.
    EXPECT_EQ(Text(*db, "SELECT Name || '|' || PrintType || '|' || VendorId || '|' || Dpi || '|' || Width || "
                        "'x' || Height "
                        "FROM PrintSize WHERE Name LIKE 'Cover %'"),
              "Cover 21.5 x 11|2|00000000-0000-0000-0000-000000000000|250|21.5x11.0");
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM PrintSize WHERE Name LIKE 'Cover %'"), 1);
    // Every other size is a standard print, active, not orderable online.
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM PrintSize WHERE Name NOT LIKE 'Cover %' AND "
                         "(PrintType IS NOT 1 OR Active IS NOT 1 OR Direct IS NOT 0)"),
              0);
    const std::vector<std::pair<std::string, std::string>> rows = {
        // The former CompanyId is the VendorId; the new text columns are empty.
        {"SELECT VendorId || '|' || ifnull(ProductType, 'NULL') || '|' || ifnull(GroupTag, 'NULL') FROM "
         "PrintSize "
         "WHERE Id = 'c1a55e00-0000-4000-8000-000000000004'",
         "ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC|NULL|NULL"},
        // Millers lay-flat sizes: single first and last pages again after 3 -> 4.
        {"SELECT SingleFirstLast FROM PrintSize WHERE Id = 'c1a55e00-0000-4000-8000-000000000004'", "1"},
        {"SELECT Dpi FROM PrintSize WHERE Id = 'c1a55e00-0000-4000-8000-000000000005'", "300"},
        {"SELECT count(*) FROM PrintSize WHERE Id IN ('bf4bd068-52d9-11e3-a860-7b9fab7c6aa1', "
         "'bf4b9d50-52d9-11e3-a860-7b9fab7c6aa1')",
         "0"},
        {"SELECT group_concat(Name, ',') FROM (SELECT Name FROM PrintSize WHERE Id LIKE 'bf4b%' ORDER BY "
         "Name, Id)",
         "Renzo Album 11x14,Renzo Album 11x14,Renzo Album 14x11,Renzo Album 14x11"},
        {"SELECT Name FROM Company WHERE Id = 'E9F78332-72F7-4D67-A1F3-67A403AEAE12'", "RedTree Albums"},
        {"SELECT SingleFirstLast || '|' || ifnull(SingleWidth, 'NULL') FROM PrintSize WHERE Id = '" +
             std::string(testsupport::kLegacyRedTreeSize) + "'",
         "0|NULL"},
        {"SELECT Name FROM PrintSize WHERE Id = 'bf5275bc-52d9-11e3-a860-7b9fab7c6aa1'", "Press Book 13x10"},
        {"SELECT Rotation FROM PrintSize WHERE Id = 'bf5275bc-52d9-11e3-a860-7b9fab7c6aa1'", "0"},
    };
    for (const auto& [sql, expected] : rows)
        EXPECT_EQ(Text(*db, sql), expected) << sql;
}

TEST_F(ApplicationMigration, AFailedStepLeavesTheLastGoodVersionAndTheNextStartResumes) {
    WriteLegacy();
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<FailingStepManager>(); });

    EXPECT_THROW(DatabaseManager::Instance(), FException);

    {
        auto db = Open(DbPath(), AppKey());
        EXPECT_EQ(Version(*db), 12);
        EXPECT_EQ(Count(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'ProductMeta'"), 0)
            << "the failed step's own change is undone with it";
    }
    EXPECT_EQ(Backups(), BackupNames(1, 12));
    const std::string backupBefore = Bytes(BackupPath(12));

    DatabaseManager::ResetForTesting();
    DatabaseManager::Instance();

    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Version(*db), 27);
    EXPECT_EQ(Schema(*db), GoldenSchema());
    EXPECT_EQ(Backups(), BackupNames(1, 26));
    EXPECT_EQ(Bytes(BackupPath(12)), backupBefore) << "the first backup of a version is kept";
}

TEST_F(ApplicationMigration, AFailedBackupStopsTheMigrationBeforeItsStep) {
    WriteLegacy();
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<NoBackupFolderManager>(); });

    try {
        DatabaseManager::Instance();
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message().rfind("Could not back up the application database before updating it from "
                                        "version 1: ",
                                        0),
                  0u)
            << error.Message();
    }
    auto db = Open(DbPath(), AppKey());
    EXPECT_EQ(Version(*db), 1);
    EXPECT_FALSE(Logged("AppUpdateV1V2"));
}

TEST_F(ApplicationMigration, VersionsWithoutAStepAreRefusedOrLeftAlone) {
    struct Case {
        int version;
        std::string error; // empty: nothing happens
    };
    const std::vector<Case> cases = {{0, "No Application Schema update path exists for 0 -> 27"},
                                     {-3, "No Application Schema update path exists for -3 -> 27"},
                                     {27, ""},
                                     {28, ""}};
    for (const auto& [version, error] : cases) {
        WriteCurrentAt(version);
        const std::string before = Bytes(DbPath());
        AppLog::ResetForTesting();
        if (error.empty()) {
            EXPECT_NO_THROW(DatabaseManager::Instance()) << version;
            EXPECT_TRUE(AppLog::Lines().empty()) << version;
        } else {
            try {
                DatabaseManager::Instance();
                ADD_FAILURE() << "no error for version " << version;
            } catch (const FException& e) {
                EXPECT_EQ(e.Message(), error);
            }
            EXPECT_TRUE(Logged("ERROR: DatabaseManager | No AppUpdate case found for " +
                               std::to_string(version) + " -> 27"));
        }
        EXPECT_EQ(Bytes(DbPath()), before) << version;
        EXPECT_TRUE(Backups().empty()) << version;
        DatabaseManager::ResetForTesting();
        std::filesystem::remove(DbPath());
    }
}

TEST_F(ApplicationMigration, TheDriverRefusesToStepPastTheLatestVersion) {
    auto& manager = DatabaseManager::Instance();
    try {
        manager.AppUpdate(27, 28);
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message(), "No Application Schema update path exists for version 27");
    }
    EXPECT_TRUE(Logged("Intermediate app version is at latest (v27), update process should have ended"));
    AppLog::ResetForTesting();
    manager.AppUpdate(5, 5);
    EXPECT_TRUE(AppLog::Lines().empty());
}

TEST_F(ApplicationMigration, AStepFailingAtItsThirdTableUndoesTheFirstTwo) {
    WriteLegacy();
    StopBeforeStepManager::sStopAt = 7;
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<StopBeforeStepManager>(); });
    EXPECT_THROW(DatabaseManager::Instance(), FException);
    DatabaseManager::ResetForTesting();
    {
        // A table of the step's own name already there makes its third statement fail.
        auto db = Open(DbPath(), AppKey());
        ASSERT_EQ(Version(*db), 7);
        ASSERT_TRUE(db->SQLExecute("CREATE TABLE Logo (Id TEXT)"));
    }

    try {
        DatabaseManager::Instance();
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message(), "Error Creating Logo Table: table Logo already exists");
    }
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | APPDB: Creating Logo Table table Logo already exists"));
    auto db = Open(DbPath(), AppKey());
    EXPECT_EQ(Version(*db), 7);
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM sqlite_master WHERE name IN ('BranderLook', 'BranderText')"),
              0);
}

TEST_F(ApplicationMigration, AChangeOfKeyWhoseVersionWasNotStoredIsCompletedOnTheNextStart) {
    WriteLegacy();
    StopBeforeStepManager::sStopAt = 19;
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<StopBeforeStepManager>(); });
    EXPECT_THROW(DatabaseManager::Instance(), FException);
    DatabaseManager::ResetForTesting();
    {
        // As if the run had stopped right after the change of key, before storing version 19.
        auto db = Open(DbPath(), DerivedKey());
        ASSERT_EQ(Version(*db), 19);
        ASSERT_TRUE(db->SQLExecute("PRAGMA user_version = 18"));
    }

    DatabaseManager::Instance();

    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Version(*db), 27);
    EXPECT_EQ(Schema(*db), GoldenSchema());
}
