#pragma once
// Shared setup of the application database tests: a private home, production file names, and a
// fresh database manager for every test.
#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseKeys.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ColumnValues.h"
#include "support/FreshAppDatabase.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class AppDatabaseTest : public testing::Test {
protected:
    std::filesystem::path DbPath() const { return home.AppData() / "OSAppDataV7.osa"; }
    std::filesystem::path BackupPath(int version) const {
        return home.AppData() / ("Backup_OSAppDataV7_v" + std::to_string(version) + ".osa");
    }
    static std::string AppKey() { return DatabaseKeys::ApplicationKey(); }
    static std::string DerivedKey() { return DatabaseKeys::Derived(DatabaseKeys::ApplicationKey()); }

    // A connection on a file under the given key, asserting that it opens.
    static std::unique_ptr<platform::SQLiteDatabase> Open(const std::filesystem::path& file,
                                                          const std::string& key) {
        auto db = std::make_unique<platform::SQLiteDatabase>(testsupport::Connections(), file, key);
        EXPECT_TRUE(db->Connect()) << file << ": " << db->ErrorMessage();
        return db;
    }
    static bool Opens(const std::filesystem::path& file, const std::string& key) {
        platform::SQLiteDatabase db(testsupport::Connections(), file, key);
        return db.Connect();
    }

    static std::string Text(platform::SQLiteDatabase& db, const std::string& sql,
                            const std::vector<platform::SqlValue>& values = {}) {
        return testsupport::FirstValue(db, sql, values);
    }
    static int Count(platform::SQLiteDatabase& db, const std::string& sql,
                     const std::vector<platform::SqlValue>& values = {}) {
        auto rows = db.SQLSelect(sql, values);
        EXPECT_NE(rows, nullptr) << sql << ": " << db.ErrorMessage();
        return rows == nullptr ? -1 : rows->IdxField(1)->IntegerValue();
    }
    static int Version(platform::SQLiteDatabase& db) { return Count(db, "PRAGMA user_version"); }

    // Every table with its columns as "name type [NOT NULL] [DEFAULT value] [PK]".
    static std::map<std::string, std::vector<std::string>> Schema(platform::SQLiteDatabase& db) {
        std::map<std::string, std::vector<std::string>> schema;
        auto tables = db.SQLSelect("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        EXPECT_NE(tables, nullptr) << db.ErrorMessage();
        for (; tables != nullptr && !tables->AfterLastRow(); tables->MoveNext()) {
            const std::string table = tables->IdxField(1)->StringValue();
            auto& columns = schema[table];
            auto info = db.SQLSelect("PRAGMA table_info(" + platform::QuoteSqlIdentifier(table) + ")");
            for (; info != nullptr && !info->AfterLastRow(); info->MoveNext()) {
                std::string column =
                    info->Field("name")->StringValue() + " " + info->Field("type")->StringValue();
                if (info->Field("notnull")->IntegerValue() != 0)
                    column += " NOT NULL";
                if (!info->Field("dflt_value")->IsNull())
                    column += " DEFAULT " + info->Field("dflt_value")->StringValue();
                if (info->Field("pk")->IntegerValue() != 0)
                    column += " PK";
                columns.push_back(column);
            }
        }
        return schema;
    }

    static bool Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // Positions of the first line holding each text, in order; -1 for a text never logged.
    static std::vector<int> LinePositions(const std::vector<std::string>& texts) {
        const auto lines = AppLog::Lines();
        std::vector<int> positions;
        for (const auto& text : texts) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
            positions.push_back(found == lines.end() ? -1 : static_cast<int>(found - lines.begin()));
        }
        return positions;
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

// The schema every application database has at version 26, whether made from the seed or
// migrated from an older release.
const std::map<std::string, std::vector<std::string>>& GoldenSchema();
