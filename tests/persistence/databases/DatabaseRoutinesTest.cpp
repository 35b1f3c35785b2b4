#include "AppDatabaseFixture.h"

#include "core/types/FException.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "support/FakeClock.h"
#include "support/StorageWiring.h"

#include <ctime>

namespace {

class DatabaseRoutines : public AppDatabaseTest {
protected:
    DatabaseManager& Manager() { return DatabaseManager::Instance(); }

    std::filesystem::path MakeFile(const std::string& name, const std::string& key,
                                   const std::string& sql = "") {
        const auto file = home.Root() / name;
        platform::SQLiteDatabase db(testsupport::Connections(), file, key);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        EXPECT_TRUE(db.SQLExecute(sql.empty() ? "CREATE TABLE Anything (Id TEXT)" : sql))
            << db.ErrorMessage();
        db.Close();
        testsupport::Connections()->CloseDatabaseConnections(file);
        return file;
    }
};

// Gives the manager's protected routines to the tests.
class OpenManager : public DatabaseManager {
public:
    using DatabaseManager::SQLExecute;
    using DatabaseManager::VerifyTablesExist;
};

OpenManager& Exposed() {
    return static_cast<OpenManager&>(DatabaseManager::Instance());
}

} // namespace

TEST_F(DatabaseRoutines, DerivedKeyIsTheLowerCaseMD5Digest) {
    EXPECT_EQ(DatabaseManager::EncodeMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DatabaseManager::EncodeMD5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    const std::string key = "5b0e4a2c-93d1-4f6e-b8a7-2c41d9e07f13";
    EXPECT_EQ(DatabaseManager::EncodeMD5(key), DatabaseManager::EncodeMD5(key));
    EXPECT_EQ(DatabaseManager::EncodeMD5(key).size(), 32u);
}

TEST_F(DatabaseRoutines, EitherKeyFormOpensAFileWhicheverIsTriedFirst) {
    using DatabaseKeys::KeyForm;
    const auto asGiven = MakeFile("as-given.db", AppKey());
    const auto derived = MakeFile("derived.db", DerivedKey());
    const auto foreign = MakeFile("foreign.db", "some other key");
    for (const KeyForm first : {KeyForm::Derived, KeyForm::AsGiven}) {
        for (const auto& file : {asGiven, derived}) {
            platform::SQLiteDatabase db(testsupport::Connections(), file, "");
            EXPECT_TRUE(DatabaseKeys::ConnectWithEitherForm(db, AppKey(), first)) << file;
            EXPECT_TRUE(db.SQLSelect("SELECT * FROM Anything")) << db.ErrorMessage();
            db.Close();
        }
        platform::SQLiteDatabase db(testsupport::Connections(), foreign, "");
        EXPECT_FALSE(DatabaseKeys::ConnectWithEitherForm(db, AppKey(), first));
    }
}

TEST_F(DatabaseRoutines, SchemaVersionIsReadAndWrittenUnderEitherKeyForm) {
    for (const std::string& key : {AppKey(), DerivedKey()}) {
        const auto file = MakeFile("version-" + std::to_string(key.size()) + ".db", key);
        const platform::FolderItem item(file);
        EXPECT_EQ(Manager().GetSchemaVersion(item, AppKey()), 0) << "never set";
        Manager().SetSchemaVersion(item, AppKey(), 17);
        EXPECT_EQ(Manager().GetSchemaVersion(item, AppKey()), 17);
    }
    const platform::FolderItem foreign(MakeFile("foreign.db", "some other key"));
    try {
        Manager().GetSchemaVersion(foreign, AppKey());
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(
            error.Message().rfind("Could not connect to the db and retrieve the schema version info ", 0),
            0u);
        EXPECT_EQ(error.Message().find(AppKey()), std::string::npos);
    }
    EXPECT_THROW(Manager().SetSchemaVersion(foreign, AppKey(), 3), FException);
}

TEST_F(DatabaseRoutines, ValidateEncryptionMovesAFileToTheDerivedKey) {
    const auto underDerived = MakeFile("derived.db", DerivedKey());
    Manager();
    AppLog::ResetForTesting();
    Manager().ValidateEncryption(platform::FolderItem(underDerived), AppKey());
    EXPECT_TRUE(AppLog::Lines().empty());

    const auto underKey = MakeFile("plain-key.db", AppKey());
    Manager().ValidateEncryption(platform::FolderItem(underKey), AppKey());
    EXPECT_TRUE(Logged("INFO: DatabaseManager | Repairing Database"));
    EXPECT_TRUE(Opens(underKey, DerivedKey()));
    EXPECT_FALSE(Opens(underKey, AppKey()));
    auto db = Open(underKey, DerivedKey());
    EXPECT_EQ(Count(*db, "SELECT count(*) FROM Anything"), 0);

    const auto foreign = MakeFile("foreign.db", "some other key");
    Manager().ValidateEncryption(platform::FolderItem(foreign), AppKey());
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | Automated Database Repair Failed"));
}

TEST_F(DatabaseRoutines, VerifyTablesExistNeedsTheSixCoreTables) {
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<OpenManager>(); });
    const std::string core =
        "CREATE TABLE CanvasText (Id TEXT); CREATE TABLE ImageFrame (Id TEXT); CREATE TABLE "
        "Page (Id TEXT); CREATE TABLE Project (Id TEXT); CREATE TABLE ProjectItem (Id TEXT);";
    const std::string projectKey = DatabaseKeys::ProjectKey();
    struct Case {
        std::string name;
        std::string key;
        std::string sql;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"lacks-data.osd", projectKey, core, false},
        {"complete.osd", DatabaseKeys::Derived(projectKey),
         core + "CREATE TABLE projectitemdata (Id TEXT); CREATE TABLE Extra (Id TEXT);", true},
        {"foreign.osd", "some other key", core + "CREATE TABLE ProjectItemData (Id TEXT);", false},
    };
    for (const auto& c : cases) {
        const auto file = MakeFile(c.name, c.key, c.sql);
        EXPECT_EQ(Exposed().VerifyTablesExist(platform::FolderItem(file), projectKey), c.expected) << c.name;
        // The lock is free again: another thread takes it at once.
        bool taken = false;
        platform::Thread other("other");
        other.Start([&](std::stop_token) {
            taken = Exposed().ProjDbLock().TryEnter();
            if (taken)
                Exposed().ProjDbLock().Leave();
        });
        other.Join();
        EXPECT_TRUE(taken) << c.name;
    }
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | Could Not Connect to ProjectDb"));
}

TEST_F(DatabaseRoutines, SQLExecuteReportsUnderTheProjectPrefix) {
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<OpenManager>(); });
    auto db = Open(MakeFile("exec.db", AppKey()), AppKey());
    Exposed().SQLExecute(*db, "INSERT INTO Anything VALUES ('a')", "Adding a row");
    EXPECT_TRUE(Logged("INFO: DatabaseManager | PROJDB: Adding a row successful"));
    try {
        Exposed().SQLExecute(*db, "INSERT INTO Nothing VALUES ('a')", "Adding another row");
        FAIL() << "no error";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message(), "Error Adding another row: no such table: Nothing");
    }
    EXPECT_TRUE(Logged("ERROR: DatabaseManager | PROJDB: Adding another row no such table: Nothing"));
}

TEST_F(DatabaseRoutines, RequireReSyncStoresTodayIn1970) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 35;
    local.tm_isdst = -1;
    auto clock = std::make_shared<testsupport::FakeClock>();
    clock->SetWallStart(std::chrono::system_clock::from_time_t(std::mktime(&local)) -
                        std::chrono::microseconds(clock->Microseconds()));
    platform::SetClock(clock);

    Manager().RequireReSync();
    Manager().RequireReSync();
    platform::SetClock(nullptr);

    auto db = Open(DbPath(), DerivedKey());
    for (const std::string key : {"CompaniesLastUpdated", "PrintSizesLastUpdated"}) {
        EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = ?", {key}), "1970-03-03 14:35:00");
        EXPECT_EQ(Count(*db, "SELECT count(*) FROM Preferences WHERE Key = ?", {key}), 1);
    }
}
