// The user-data backup: what an export writes, and how an import merges a backup back.
#include "AppDatabaseFixture.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/BackupFileChooser.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/UserDataBackup.h"
#include "persistence/settings/UserDataExporter.h"
#include "persistence/settings/UserDataImporter.h"
#include "support/ScopedSettingsHooks.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

// Every row of a table with each value's kind, in key order: equal dumps mean equal data.
std::vector<std::string> Dump(platform::SQLiteDatabase& db, const std::string& table) {
    std::vector<std::string> lines;
    auto rows = db.SQLSelect("SELECT * FROM " + platform::QuoteSqlIdentifier(table) + " ORDER BY 1, 2");
    EXPECT_NE(rows, nullptr) << table << ": " << db.ErrorMessage();
    for (; rows != nullptr && !rows->AfterLastRow(); rows->MoveNext()) {
        std::string line;
        for (int index = 1; index <= rows->FieldCount(); ++index) {
            const auto* field = rows->IdxField(index);
            line += field->Name() + "=" + std::to_string(field->Value().index()) + ":" +
                    field->StringValue() + "|";
        }
        lines.push_back(line);
    }
    return lines;
}

class UserDataBackups : public AppDatabaseTest {
protected:
    UserDataBackups() {
        DatabaseManager::Instance();
        auto db = Open(DbPath(), DerivedKey());
        const char* const rows[] = {
            "INSERT INTO Preferences VALUES ('p1', 'Theme', 'Dark')",
            "INSERT INTO Preferences VALUES ('p2', 'UserID', 'account-7')",
            "INSERT INTO Preferences VALUES ('p3', 'LastUserIDShown', 'x')",
            "INSERT INTO Preferences VALUES ('p4', 'ProjectsFolder', '/home/me/Projects')",
            "INSERT INTO Preferences VALUES ('p5', 'EditorPath', '/usr/bin/editor')",
            "INSERT INTO Preferences VALUES ('p6', 'RecentProjectsSettingsKey', 'a;b')",
            "INSERT INTO Logo VALUES ('logo', '2026-01-02 03:04:05', x'89504E470D0A1A0A00')",
            "INSERT INTO BatchExportSize VALUES ('size', 300, 'JPEG', NULL, 2048, 90)",
            "INSERT INTO Pagemold (Id, Name) VALUES ('mold', 'Two up')",
            "INSERT INTO DropZone (Id, PageId, ItemIndex) VALUES ('zone', 'mold', 2)",
            "INSERT INTO Company (Id, Name) VALUES ('lab', 'Local lab')",
        };
        for (const char* row : rows)
            EXPECT_TRUE(db->SQLExecute(row)) << row << ": " << db->ErrorMessage();
    }
    ~UserDataBackups() override { BackupFileChooser::Register(nullptr); }

    std::filesystem::path Target() const { return home.Documents() / "MyOrvixData.ovd"; }

    // A backup file written by hand, keyed as the program keys backups.
    std::filesystem::path HandMadeBackup(const std::vector<std::string>& statements) {
        const auto file = home.Documents() / "hand.ovd";
        platform::SQLiteDatabase db(testsupport::Connections(), file, DerivedKey());
        EXPECT_TRUE(db.CreateDatabaseFile());
        for (const auto& statement : statements)
            EXPECT_TRUE(db.SQLExecute(statement)) << statement << ": " << db.ErrorMessage();
        db.Close();
        testsupport::Connections()->CloseDatabaseConnections(file);
        return file;
    }

    std::map<std::string, std::vector<std::string>> ApplicationData() {
        auto db = Open(DbPath(), DerivedKey());
        std::map<std::string, std::vector<std::string>> data;
        for (const auto& table : UserDataBackup::Tables())
            data[table.name] = Dump(*db, table.name);
        data["Company"] = Dump(*db, "Company");
        return data;
    }

    bool Export() { return DatabaseManager::Instance().ExportUserData(platform::FolderItem(Target())); }
    bool Import(const std::filesystem::path& file) {
        return DatabaseManager::Instance().ImportUserData(platform::FolderItem(file));
    }

    testsupport::ScopedDialogs dialogs;
    testsupport::ScopedSettingsHooks hooks{SettingsManager::Instance()};
};

TEST_F(UserDataBackups, ExportWritesTheThirteenTablesWithTheUsersRows) {
    testsupport::WriteFile(Target(), "an older file that is replaced whole");
    ASSERT_TRUE(Export());

    EXPECT_FALSE(Opens(Target(), AppKey()));
    auto backup = Open(Target(), DerivedKey());
    EXPECT_EQ(Version(*backup), 27);
    std::set<std::string> tables;
    for (const auto& [name, columns] : Schema(*backup))
        tables.insert(name);
    std::set<std::string> expected;
    for (const auto& table : UserDataBackup::Tables())
        expected.insert(table.name);
    EXPECT_EQ(tables, expected);
    EXPECT_EQ(Schema(*backup).at("Preferences"),
              (std::vector<std::string>{"Id VARCHAR(36) NOT NULL PK", "Key TEXT NOT NULL",
                                        "Value BINARY NOT NULL"}));

    // Preferences of the account and of this machine's catalogue and folders stay behind.
    EXPECT_EQ(Count(*backup, "SELECT COUNT(*) FROM Preferences WHERE Key IN ('UserID', 'LastUserIDShown', "
                             "'ProjectsFolder')"),
              0);
    EXPECT_EQ(Count(*backup,
                    "SELECT COUNT(*) FROM Preferences WHERE Key IN ('Theme', 'RecentProjectsSettingsKey')"),
              2);
    // Values keep their kind: numbers stay numbers, pictures stay bytes.
    EXPECT_EQ(
        Text(*backup, "SELECT typeof(DPI) || '/' || DPI || '/' || typeof(LastUsed) FROM BatchExportSize"),
        "integer/300/null");
    EXPECT_EQ(Text(*backup, "SELECT hex(Pic) FROM Logo"), "89504E470D0A1A0A00");
    EXPECT_EQ(Count(*backup, "SELECT COUNT(*) FROM Keywords"), 73);
    EXPECT_EQ(Text(*backup, "SELECT ItemIndex FROM DropZone"), "2");
    // Nothing but the backup was left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Documents()), {}), 1);
}

TEST_F(UserDataBackups, AFailedExportLeavesTheEarlierBackupInPlace) {
    testsupport::WriteFile(Target(), "the user's earlier backup");
    UserDataExporter exporter(testsupport::Connections(), platform::FolderItem(DbPath()),
                              "a key that opens nothing", 26);
    try {
        exporter.DoExport(platform::FolderItem(Target()));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), UserDataExporter::kCouldNotConnectAppDatabase);
    }
    EXPECT_EQ(testsupport::ReadFile(Target()), "the user's earlier backup");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Documents()), {}), 1);
}

TEST_F(UserDataBackups, TheDialogIsAskedAndItsChoiceRemembered) {
    std::vector<BackupFileChooser::Request> requests;
    std::optional<platform::FolderItem> answer;
    BackupFileChooser::Register([&](const BackupFileChooser::Request& request) {
        requests.push_back(request);
        return answer;
    });
    // Cancelled: nothing written, nothing remembered, and still no failure.
    EXPECT_TRUE(DatabaseManager::Instance().ExportUserData(std::nullopt));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedFileName, "MyOrvixData.ovd");
    EXPECT_EQ(requests[0].title, "Specify Export File");
    EXPECT_EQ(SettingsHooks::GetPreference("UserDataExportFileName"), "");

    answer = platform::FolderItem(home.Documents() / "Saved.ovd");
    EXPECT_TRUE(DatabaseManager::Instance().ExportUserData(std::nullopt));
    EXPECT_TRUE(std::filesystem::exists(home.Documents() / "Saved.ovd"));
    EXPECT_EQ(SettingsHooks::GetPreference("UserDataExportFileName"), "Saved.ovd");
    EXPECT_EQ(SettingsHooks::GetPreference("UserDataExportFolder"), home.Documents().string());

    // The import dialog starts from what the export remembered.
    answer.reset();
    EXPECT_TRUE(DatabaseManager::Instance().ImportUserData(std::nullopt));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].kind, BackupFileChooser::Request::Kind::Open);
    EXPECT_EQ(requests[2].suggestedFileName, "Saved.ovd");
    EXPECT_EQ(requests[2].initialDirectory->NativePath(), home.Documents());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(UserDataBackups, ImportBringsTheUsersRowsBackAndTwiceEqualsOnce) {
    ASSERT_TRUE(Export());
    const auto exported = ApplicationData();
    {
        auto db = Open(DbPath(), DerivedKey());
        for (const char* change :
             {"UPDATE Preferences SET Value = 'Light' WHERE Key = 'Theme'",
              "UPDATE Preferences SET Value = '/mnt/work' WHERE Key = 'ProjectsFolder'",
              "UPDATE Preferences SET Value = '/opt/other' WHERE Key = 'EditorPath'", "DELETE FROM Logo",
              "DELETE FROM DropZone", "UPDATE BatchExportSize SET Quality = 10",
              "INSERT INTO Preferences VALUES ('local', 'OnlyHere', 'kept')"})
            ASSERT_TRUE(db->SQLExecute(change)) << change;
    }
    ASSERT_TRUE(Import(Target()));
    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'Theme'"), "Dark");
    EXPECT_EQ(Dump(*db, "Logo"), exported.at("Logo"));
    EXPECT_EQ(Dump(*db, "DropZone"), exported.at("DropZone"));
    EXPECT_EQ(Dump(*db, "BatchExportSize"), exported.at("BatchExportSize"));
    // Rows the backup lacks, and this machine's own paths, stay as they are.
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'OnlyHere'"), "kept");
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'ProjectsFolder'"), "/mnt/work");
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'EditorPath'"), "/opt/other");

    const auto once = ApplicationData();
    ASSERT_TRUE(Import(Target()));
    EXPECT_EQ(ApplicationData(), once);
}

TEST_F(UserDataBackups, ImportTakesOnlyKnownTablesAndColumnsAndMatchesPreferencesByKey) {
    const auto backup = HandMadeBackup({
        "PRAGMA user_version = 40",
        "CREATE TABLE Preferences (Id TEXT, Key TEXT, Value BLOB)",
        "INSERT INTO Preferences VALUES ('backup-id', 'Theme', 'Sepia')",
        "INSERT INTO Preferences VALUES ('n1', 'NewOne', x'00FF')",
        "INSERT INTO Preferences VALUES ('n2', 'RecentProjectsSettingsKey', 'elsewhere')",
        "INSERT INTO Preferences VALUES ('n3', 'EditorPath', '/Applications/Other')",
        // A newer release's column, a catalogue table in another letter case, and a table of no backup.
        "CREATE TABLE Logo (Id TEXT, LastUsed TEXT, Pic BLOB, Extra TEXT)",
        "INSERT INTO Logo VALUES ('new-logo', NULL, x'01', 'ignored')",
        "CREATE TABLE company (Id TEXT, Name TEXT)",
        "INSERT INTO company VALUES ('lab', 'Replaced lab')",
        "CREATE TABLE \"Evil; DROP TABLE Preferences\" (Id TEXT)",
        "INSERT INTO \"Evil; DROP TABLE Preferences\" VALUES ('x')",
    });
    const auto before = ApplicationData();
    ASSERT_TRUE(Import(backup));

    auto db = Open(DbPath(), DerivedKey());
    // A known key takes the backup's value and Id; a new key comes in with its bytes.
    EXPECT_EQ(Text(*db, "SELECT Id || '/' || Value FROM Preferences WHERE Key = 'Theme'"), "backup-id/Sepia");
    EXPECT_EQ(Text(*db, "SELECT hex(Value) FROM Preferences WHERE Key = 'NewOne'"), "00FF");
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'RecentProjectsSettingsKey'"), "a;b");
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'EditorPath'"), "/usr/bin/editor");
    EXPECT_EQ(Text(*db, "SELECT hex(Pic) FROM Logo WHERE Id = 'new-logo'"), "01");
    EXPECT_EQ(Dump(*db, "Company"), before.at("Company"));
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'Evil%'"), 0);
}

TEST_F(UserDataBackups, AFailedImportLeavesTheApplicationDatabaseUnchanged) {
    int events = 0;
    int clears = 0;
    SettingsHooks::Register(nullptr, nullptr, [&] { ++clears; });
    EventManager bus;
    auto owner = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             UserDataImportedEvent::kId, [&](const auto&) { ++events; }, owner),
                         false);

    // Rows of the first table merge before the second table, which has no key column, fails.
    const auto backup = HandMadeBackup({
        "CREATE TABLE Preferences (Id TEXT, Key TEXT, Value BLOB)",
        "INSERT INTO Preferences VALUES ('p1', 'Theme', 'Changed')",
        "INSERT INTO Preferences VALUES ('n1', 'NewOne', 'added')",
        "CREATE TABLE Keywords (Name TEXT)",
        "INSERT INTO Keywords VALUES ('Beach')",
    });
    const auto before = ApplicationData();
    EXPECT_FALSE(Import(backup));
    EXPECT_EQ(ApplicationData(), before);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(clears, 0);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Error importing user data\n\nThe backup's table Keywords has no column Id");
    EXPECT_TRUE(Logged("APPDB: Error importing user data The backup's table Keywords has no column Id"));

    // A file that the backup key does not open.
    const auto other = home.Documents() / "other.ovd";
    {
        platform::SQLiteDatabase db(testsupport::Connections(), other, "some other key");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute("CREATE TABLE Preferences (Id TEXT, Key TEXT, Value BLOB)"));
    }
    EXPECT_FALSE(Import(other));
    EXPECT_EQ(dialogs->ShownDialogs().back().message,
              std::string("Error importing user data\n\n") + UserDataImporter::kCouldNotConnectAppDatabase);
    EXPECT_FALSE(Import(home.Documents() / "missing.ovd"));
    EXPECT_FALSE(std::filesystem::exists(home.Documents() / "missing.ovd"));
    EXPECT_EQ(ApplicationData(), before);
}

TEST_F(UserDataBackups, TheSettingsCacheIsClearedBeforeTheImportIsAnnounced) {
    ASSERT_TRUE(Export());
    std::vector<std::string> order;
    SettingsHooks::Register(nullptr, nullptr, [&] { order.push_back("cache cleared"); });
    EventManager bus;
    auto owner = std::make_shared<int>(0);
    bus.AddEventListener(
        EventListener(
            UserDataImportedEvent::kId, [&](const auto&) { order.push_back("event 31"); }, owner),
        false);
    ASSERT_TRUE(Import(Target()));
    EXPECT_EQ(order, (std::vector<std::string>{"cache cleared", "event 31"}));
}

TEST_F(UserDataBackups, NothingHappensWithoutAnApplicationDatabase) {
    std::filesystem::remove_all(home.DataHome() / "OrvixSoftware");
    EXPECT_FALSE(DatabaseManager::Instance().ExportUserData(platform::FolderItem(Target())));
    EXPECT_FALSE(DatabaseManager::Instance().ImportUserData(platform::FolderItem(Target())));
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

} // namespace

namespace {

TEST_F(UserDataBackups, ANewApplicationDatabaseTakesBackTheUsersDataOfTheFormerOne) {
    const auto former = home.AppData() / "Backup_OSAppDataV7_Manual.osa";
    DatabaseManager::ResetForTesting();
    std::filesystem::rename(DbPath(), former);
    DatabaseManager::SetRestoreUserDataSource(
        [former]() -> std::optional<platform::FolderItem> { return platform::FolderItem(former); });
    DatabaseManager::Instance();
    DatabaseManager::SetRestoreUserDataSource(nullptr);

    auto db = Open(DbPath(), DerivedKey());
    EXPECT_EQ(Text(*db, "SELECT Value FROM Preferences WHERE Key = 'Theme'"), "Dark");
    EXPECT_EQ(Text(*db, "SELECT hex(Pic) FROM Logo"), "89504E470D0A1A0A00");
    // The catalogue and the contact record are the new database's own.
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM Company WHERE Id = 'lab'"), 0);
    EXPECT_FALSE(Logged("APPDB: Error importing user data after data base recreation"));
}

} // namespace
