#include "SettingsFixture.h"

#include "core/types/Color.h"
#include "core/types/Date.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/SpecialFolders.h"
#include "support/ScopedSettingsHooks.h"

#include <atomic>
#include <thread>

namespace {

class SettingsPreferencesTest : public SettingsTest {
protected:
    std::vector<std::string> Rows(const std::string& key) {
        return AppColumn("SELECT Id FROM Preferences WHERE Key = ?", {key});
    }
    // Reading the key again would need the database: a restart of the settings manager.
    void Restart() { SettingsManager::ResetForTesting(); }
};

TEST_F(SettingsPreferencesTest, PreferenceRecordDefaults) {
    Preference preference(PersistenceManager::Instance());
    EXPECT_FALSE(preference.Id().IsEmpty());
    EXPECT_TRUE(preference.Key.empty());
    EXPECT_TRUE(preference.Value.IsNil());
    EXPECT_FALSE(preference.ProjectDb());
    EXPECT_NE(Preference(PersistenceManager::Instance()).Id(), preference.Id());
}

TEST_F(SettingsPreferencesTest, ValuesOfEveryKindSurviveARestart) {
    const Date date = *Date::FromSQLDateTimeUtc("2026-03-04 05:06:07");
    const std::string jpeg("\xFF\xD8\xFF\x00\x01\x02", 6);
    Settings().SetPreference("Text", Variant("Orvix \xE2\x82\xAC"));
    Settings().SetPreference("Flag", Variant(true));
    Settings().SetPreference("Number", Variant(std::int32_t{-42}));
    Settings().SetPreference("Real", Variant(96.5));
    Settings().SetPreference("When", Variant(date));
    Settings().SetPreference("Colour", Variant(Color(0x00FF8000).ToText()));
    Settings().SetPreference("SplashImage", Variant(jpeg));
    Restart();

    EXPECT_EQ(Settings().GetPreference("Text").ToText(), "Orvix \xE2\x82\xAC");
    EXPECT_TRUE(Settings().GetPreference("Flag").ToBoolean());
    EXPECT_EQ(Settings().GetPreference("Number").ToInt32(), -42);
    EXPECT_DOUBLE_EQ(Settings().GetPreference("Real").ToDouble(), 96.5);
    EXPECT_EQ(Date::FromSQLDateTimeUtc(Settings().GetPreference("When").ToText()), date);
    EXPECT_EQ(Color::FromText(Settings().GetPreference("Colour").ToText()), Color(0x00FF8000));
    EXPECT_EQ(Settings().GetPreference("SplashImage").ToText(), jpeg);
}

TEST_F(SettingsPreferencesTest, MissingKeyIsNilAndTheMissIsCached) {
    EXPECT_TRUE(Settings().GetPreference("NoSuchKey").IsNil());
    // A row written behind the manager's back is not seen until the next start.
    App("INSERT INTO Preferences (Id, Key, Value) VALUES (?, 'NoSuchKey', 'x')", {Guid().GuidString()});
    EXPECT_TRUE(Settings().GetPreference("NoSuchKey").IsNil());
    Restart();
    EXPECT_EQ(Settings().GetPreference("NoSuchKey").ToText(), "x");
}

TEST_F(SettingsPreferencesTest, TheDatabaseSideReachesOnlyTheSettingsRegisteredForIt) {
    Settings().SetPreference("ProjectsFolder", Variant("/home/me/Projects"));
    // Nothing registered: a read finds nothing and a write reaches no settings.
    EXPECT_EQ(SettingsHooks::GetPreference("ProjectsFolder"), "");
    SettingsHooks::SetPreference("ProjectsFolder", "/elsewhere");
    SettingsHooks::ClearPreferenceCache();
    EXPECT_EQ(Settings().GetPreference("ProjectsFolder").ToText(), "/home/me/Projects");
    {
        const testsupport::ScopedSettingsHooks hooks(Settings());
        EXPECT_EQ(SettingsHooks::GetPreference("ProjectsFolder"), "/home/me/Projects");
        EXPECT_EQ(SettingsHooks::GetPreference("NoSuchKey"), "");
        SettingsHooks::SetPreference("ProjectsFolder", "/elsewhere");
        EXPECT_EQ(Settings().GetPreference("ProjectsFolder").ToText(), "/elsewhere");
    }
    EXPECT_EQ(SettingsHooks::GetPreference("ProjectsFolder"), "");
}

TEST_F(SettingsPreferencesTest, TypedReadersStoreTheDefaultOnlyWhenMissing) {
    EXPECT_FALSE(Settings().GetBooleanPreference("HideGDSizes", false));
    EXPECT_EQ(Rows("HideGDSizes").size(), 1u);
    EXPECT_EQ(AppColumn("SELECT Value FROM Preferences WHERE Key = 'HideGDSizes'"),
              std::vector<std::string>{"False"});

    App("INSERT INTO Preferences (Id, Key, Value) VALUES (?, 'ImageGridSortModeSettingsKey', '3')",
        {Guid().GuidString()});
    EXPECT_EQ(Settings().GetNumericPreference("ImageGridSortModeSettingsKey", 1), 3);
    EXPECT_EQ(AppColumn("SELECT Value FROM Preferences WHERE Key = 'ImageGridSortModeSettingsKey'"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(Settings().GetNumericPreference("LastUsedIBViewSetting", 0), 0);
    EXPECT_EQ(Rows("LastUsedIBViewSetting").size(), 1u);
}

TEST_F(SettingsPreferencesTest, SettingAKeyUpdatesItsRowOrInsertsExactlyOne) {
    Settings().SetPreference("EditorPath", Variant("/usr/bin/editor"));
    const auto rows = Rows("EditorPath");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(Guid::ValidGuid(rows.front()));
    EXPECT_EQ(rows.front().size(), 36u);

    Settings().SetPreference("EditorPath", Variant("/opt/other"));
    EXPECT_EQ(Rows("EditorPath"), rows);
    EXPECT_EQ(AppColumn("SELECT Value FROM Preferences WHERE Key = 'EditorPath'"),
              std::vector<std::string>{"/opt/other"});
}

TEST_F(SettingsPreferencesTest, KeysAreDataNotSql) {
    const std::string hostile = "x' OR '1'='1";
    Settings().SetPreference("EditorPath", Variant("kept"));
    Settings().SetPreference(hostile, Variant("v"));
    Restart();
    EXPECT_EQ(Settings().GetPreference(hostile).ToText(), "v");
    EXPECT_EQ(Settings().GetPreference("EditorPath").ToText(), "kept");
}

TEST_F(SettingsPreferencesTest, FailedWriteIsLoggedAndNotCached) {
    Settings().SetPreference("UserEmail", Variant("old@example.com"));
    App("CREATE TRIGGER Refuse BEFORE UPDATE ON Preferences BEGIN SELECT RAISE(ABORT, 'refused'); END");
    App("CREATE TRIGGER RefuseNew BEFORE INSERT ON Preferences BEGIN SELECT RAISE(ABORT, 'refused'); END");

    Settings().SetPreference("UserEmail", Variant("new@example.com"));
    Settings().SetPreference("UserID", Variant("123"));
    EXPECT_TRUE(Logged("Preferences: "));
    EXPECT_TRUE(Logged("refused"));
    EXPECT_EQ(Settings().GetPreference("UserEmail").ToText(), "old@example.com");
    EXPECT_TRUE(Settings().GetPreference("UserID").IsNil());
}

TEST_F(SettingsPreferencesTest, UnreachableDatabaseNeitherRaisesNorCachesAWrite) {
    std::filesystem::remove(appFile);
    EXPECT_NO_THROW(Settings().SetPreference("EditorPath", Variant("/x")));
    EXPECT_TRUE(Settings().GetPreference("EditorPath").IsNil());
    EXPECT_TRUE(Logged("Could Not Connect to Application Database"));
    EXPECT_TRUE(Settings().GetPreferences().empty());
    EXPECT_FALSE(access->AppDbLock().Locked());
}

TEST_F(SettingsPreferencesTest, AllPreferencesLaterRowOfAKeyWins) {
    App("INSERT INTO Preferences (Id, Key, Value) VALUES ('a', 'Twice', 'first'), ('b', 'Twice', 'second'), "
        "('c', 'Once', 'only')");
    const auto all = Settings().GetPreferences();
    ASSERT_EQ(all.count("Twice"), 1u);
    EXPECT_EQ(all.at("Twice")->Value.ToText(), "second");
    EXPECT_EQ(all.at("Once")->Value.ToText(), "only");
}

TEST_F(SettingsPreferencesTest, SavedFolderFallsBackWhenMissingOrGone) {
    const platform::FolderItem fallback(home.Root() / "fallback");
    const auto pictures = platform::SpecialFolders::Pictures();

    EXPECT_EQ(Settings().GetSavedFolder("AlbumExportFolder", fallback), fallback);
    EXPECT_EQ(Settings().GetSavedFolder("AlbumExportFolder", std::nullopt), pictures);

    Settings().SetPreference("AlbumExportFolder", Variant((home.Root() / "gone").string()));
    EXPECT_EQ(Settings().GetSavedFolder("AlbumExportFolder", std::nullopt), pictures);

    std::filesystem::create_directories(home.Root() / "exports");
    Settings().SetPreference("AlbumExportFolder", Variant((home.Root() / "exports").string()));
    EXPECT_EQ(Settings().GetSavedFolder("AlbumExportFolder", fallback),
              platform::FolderItem(home.Root() / "exports"));
}

TEST_F(SettingsPreferencesTest, LastUsedSubprojectIsRememberedPerProject) {
    const Guid project;
    const Guid subproject;
    Settings().SetLastUsedSubproject(project, subproject);
    EXPECT_EQ(Rows("MostRecentSubProject" + project.GuidString()).size(), 1u);
    Restart();
    EXPECT_EQ(Settings().GetLastUsedSubprojectId(project), subproject);
    EXPECT_EQ(Settings().GetLastUsedSubprojectId(Guid()), std::nullopt);
}

TEST_F(SettingsPreferencesTest, ConcurrentReadsNeverReplaceANewerWrite) {
    // Readers miss the cache and query the database while a writer stores new values; whatever
    // the interleaving, the cache ends with the last value stored.
    std::atomic<bool> stop = false;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop)
                Settings().GetPreference("Contrast_1");
        });
    }
    for (int value = 1; value <= 20; ++value)
        Settings().SetPreference("Contrast_1", Variant(value));
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(Settings().GetPreference("Contrast_1").ToInt32(), 20);
    Restart();
    EXPECT_EQ(Settings().GetPreference("Contrast_1").ToInt32(), 20);
}

} // namespace
