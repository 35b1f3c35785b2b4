#pragma once
// Shared setup of the settings manager tests: a private home, a copy of the shipped application
// database registered as the program's database, and optionally a project database with the
// gallery tables.
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/ShippedPictures.h"
#include "platform/ResourcesFolder.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ColumnValues.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        SettingsManager::ResetForTesting();
        ShippedPictures::ResetForTesting();
        const auto seed = platform::ResourcesFolder()->Child("ApplicationDb.osa");
        std::filesystem::copy_file(seed->NativePath(), appFile);
        access = std::make_shared<FileDatabaseAccess>(PersistenceManager::Instance(),
                                                      testsupport::Connections(), appFile, AppKey());
        PersistenceManager::Instance().UseAccess(access);
        // Keeps the keyed connection of this thread open, so the test's own statements do not
        // derive the key again for every one.
        keeper = std::make_unique<platform::SQLiteDatabase>(testsupport::Connections(), appFile, AppKey());
        EXPECT_TRUE(keeper->Connect());
    }
    ~SettingsTest() override {
        keeper.reset();
        SettingsManager::ResetForTesting();
        PersistenceManager::Instance().UseAccess(nullptr);
    }

    static std::string AppKey() { return DatabaseKeys::Derived(DatabaseKeys::ShippedApplicationKey()); }
    static SettingsManager& Settings() { return SettingsManager::Instance(); }

    static void Execute(const std::filesystem::path& file, const std::string& key, const std::string& sql,
                        const std::vector<platform::SqlValue>& values = {}) {
        platform::SQLiteDatabase db(testsupport::Connections(), file, key);
        ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
        ASSERT_TRUE(db.SQLExecute(sql, values)) << sql << ": " << db.ErrorMessage();
    }
    void App(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
        Execute(appFile, AppKey(), sql, values);
    }
    // The first column of every row.
    std::vector<std::string> AppColumn(const std::string& sql,
                                       const std::vector<platform::SqlValue>& values = {}) {
        return testsupport::ColumnValues(appFile, AppKey(), sql, values);
    }

    // A project database with the gallery tables and the project's print sizes.
    void MakeProjectDatabase() {
        projectFile = home.Root() / "project.osd";
        platform::SQLiteDatabase db(testsupport::Connections(), projectFile, kProjectKey);
        ASSERT_TRUE(db.CreateDatabaseFile());
        for (const char* sql :
             {"CREATE TABLE GalleryWallTemplate (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundImage BLOB "
              "NOT NULL, "
              "SegmentLength REAL NOT NULL, X1 INTEGER NOT NULL, Y1 INTEGER NOT NULL, X2 INTEGER NOT NULL, "
              "Y2 INTEGER "
              "NOT NULL, Units TEXT NOT NULL, PreferredLeft REAL NOT NULL, PreferredRight REAL NOT NULL, "
              "PreferredBottom REAL NOT NULL, PreferredTop REAL NOT NULL)",
              "CREATE TABLE GalleryWall (Id VARCHAR(36) PRIMARY KEY NOT NULL, WallTemplateId VARCHAR(36))",
              "CREATE TABLE PrintSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, VendorId VARCHAR(36), "
              "ProductType TEXT, "
              "Name TEXT, Description TEXT, LastModified DATETIME, Active BOOLEAN, Direct BOOLEAN, ThumbUrl "
              "TEXT, "
              "FileUrl TEXT, GroupTag TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, InnerBleed "
              "DOUBLE, "
              "OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT, SingleFirstLast BOOLEAN, SingleWidth "
              "DOUBLE, "
              "SingleHeight DOUBLE, MinPages INT, MaxPages INT, ExportAsSplits BOOLEAN, Rotation INTEGER)"})
            ASSERT_TRUE(db.SQLExecute(sql)) << db.ErrorMessage();
        db.Close();
        access->SetProjectDatabase(projectFile, kProjectKey);
    }
    void Project(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
        Execute(projectFile, kProjectKey, sql, values);
    }

    static bool Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    inline static const std::string kProjectKey = "project-key";
    testsupport::TempHome home;
    std::filesystem::path appFile = home.Root() / "app.osa";
    std::filesystem::path projectFile;
    std::shared_ptr<FileDatabaseAccess> access;
    std::unique_ptr<platform::SQLiteDatabase> keeper;
};
