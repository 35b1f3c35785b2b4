// Project databases: a new file's schema, migration of a first-release file, loading with its
// checks, and the removal of orphaned rows.
#include "AppDatabaseFixture.h"
#include "support/LegacyProjectDatabase.h"

#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/UserInfo.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "support/ColumnValues.h"
#include "support/ScopedSettingsHooks.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

std::string ProjectKey() {
    return DatabaseKeys::ProjectKey();
}
std::string DerivedProjectKey() {
    return DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
}

std::vector<std::string> ColumnNames(const std::vector<std::string>& columns) {
    std::vector<std::string> names;
    for (const auto& column : columns)
        names.push_back(column.substr(0, column.find(' ')));
    return names;
}

class ProjectDatabases : public AppDatabaseTest {
protected:
    ProjectDatabases() { std::filesystem::create_directories(Folder()); }

    std::filesystem::path Folder() const { return home.Documents() / "Projects"; }
    std::filesystem::path File(const std::string& name = "Wedding.osd") const { return Folder() / name; }

    ProjectFileInfo Project(const std::filesystem::path& file) const {
        ProjectFileInfo project;
        project.ProjectDbFile = platform::FolderItem(file);
        project.Id = Guid("0a1b2c3d-0000-4000-8000-00000000abcd");
        project.Name = "Smith wedding";
        project.Desc = "June";
        return project;
    }

    DatabaseManager& Manager() { return DatabaseManager::Instance(); }
    bool Load(const std::filesystem::path& file) {
        const auto project = Project(file);
        return Manager().LoadProjectDatabase(&project);
    }

    // A new project file with rows written by the statements, under the derived key.
    void NewProjectWith(const std::filesystem::path& file, const std::vector<std::string>& statements) {
        Manager().CreateProjectDatabase(Project(file));
        auto db = Open(file, DerivedProjectKey());
        for (const auto& statement : statements)
            ASSERT_TRUE(db->SQLExecute(statement)) << statement << ": " << db->ErrorMessage();
    }

    std::set<std::string> Ids(const std::filesystem::path& file, const std::string& table) {
        auto db = Open(file, DerivedProjectKey());
        const auto ids = testsupport::ColumnValues(*db, "SELECT Id FROM " + table);
        return {ids.begin(), ids.end()};
    }
};

TEST_F(ProjectDatabases, NewFileHasTheEighteenTablesTheLatestVersionAndTheProjectRow) {
    auto project = Project(File());
    project.Thumb = platform::Picture::Create(4, 3);
    Manager().CreateProjectDatabase(project);

    EXPECT_FALSE(Opens(File(), ProjectKey()));
    auto db = Open(File(), DerivedProjectKey());
    EXPECT_EQ(Version(*db), DatabaseManager::kProjectSchemaVersion);
    const auto schema = Schema(*db);
    std::set<std::string> tables;
    for (const auto& [name, columns] : schema)
        tables.insert(name);
    EXPECT_EQ(tables, (std::set<std::string>{"BranderLook", "BranderText", "CanvasText", "DropZone",
                                             "GalleryFrame", "GalleryWall", "GalleryWallTemplate",
                                             "ImageFrame", "ImageGroup", "ImageGroupImages", "Images", "Page",
                                             "PrintSize", "Project", "ProjectItem", "ProjectItemData",
                                             "ProjectItemKeywords", "ProjectItemOrders"}));
    EXPECT_EQ(schema.at("DropZone").size(), 34u);
    EXPECT_EQ(schema.at("BranderLook").size(), 36u);
    EXPECT_EQ(schema.at("PrintSize").size(), 26u);
    EXPECT_EQ(schema.at("GalleryFrame")[1], "Left REAL NOT NULL DEFAULT 0");
    EXPECT_EQ(schema.at("ImageFrame")[12], "AspectRatioSetting INTEGER DEFAULT 5");
    EXPECT_EQ(schema.at("ImageGroup")[0], "Id VARCHAR(36) PK");

    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM Project"), 1);
    EXPECT_EQ(Text(*db, "SELECT Id FROM Project"), "0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(Text(*db, "SELECT Name || '/' || \"Desc\" || '/' || CreatedBy FROM Project"),
              "Smith wedding/June/");
    EXPECT_EQ(Text(*db, "SELECT hex(substr(Thumb, 1, 4)) FROM Project"), "89504E47");
    EXPECT_EQ(Count(*db, "SELECT CreateDate IS NOT NULL AND CreateDate = LastModified FROM Project"), 1);
    // No references are enforced on later connections: a frame may name a drop zone table the file lacks.
    EXPECT_TRUE(db->SQLExecute("INSERT INTO ImageFrame (Id, DropzoneId) VALUES ('f', 'nowhere')"));
    // Nothing but the file itself was left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

TEST_F(ProjectDatabases, AnExistingFileIsNeverTouched) {
    testsupport::WriteFile(File(), "not a database");
    Manager().CreateProjectDatabase(Project(File()));
    EXPECT_EQ(testsupport::ReadFile(File()), "not a database");
}

TEST_F(ProjectDatabases, FirstReleaseFileMigratesToTheLatestVersionWithItsRows) {
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), File("Old.osd"));
    Manager().CreateProjectDatabase(Project(File()));

    ASSERT_TRUE(Load(File("Old.osd")));

    EXPECT_FALSE(Opens(File("Old.osd"), ProjectKey()));
    auto migrated = Open(File("Old.osd"), DerivedProjectKey());
    EXPECT_EQ(Version(*migrated), DatabaseManager::kProjectSchemaVersion);
    const auto migratedSchema = Schema(*migrated);
    auto fresh = Open(File(), DerivedProjectKey());
    const auto freshSchema = Schema(*fresh);
    ASSERT_EQ(migratedSchema.size(), freshSchema.size());
    for (const auto& [table, columns] : freshSchema) {
        ASSERT_TRUE(migratedSchema.count(table)) << table;
        auto expected = ColumnNames(columns);
        if (table == "DropZone") // the snap columns came as SnapLeft, SnapTop, SnapRight, SnapBottom
            std::swap(expected[27], expected[28]);
        EXPECT_EQ(ColumnNames(migratedSchema.at(table)), expected) << table;
    }
    // Rows survive every rebuild; a drop zone's index moved into ItemIndex.
    EXPECT_EQ(Text(*migrated, "SELECT ItemIndex || '/' || Fill || '/' || KeylineColor FROM DropZone"),
              "7/1/&h00000000");
    EXPECT_EQ(Text(*migrated, "SELECT hex(Value) FROM ProjectItemData"), "0102");
    EXPECT_EQ(Text(*migrated, "SELECT AspectRatioSetting || '/' || Scale FROM ImageFrame"), "5/1.25");
    EXPECT_EQ(Text(*migrated, "SELECT ReviewStatus || '/' || Rating || '/' || FileName FROM Images"),
              "0/0/a.jpg");
    // The historical renames leave the frame's reference as it was written.
    EXPECT_NE(Text(*migrated, "SELECT sql FROM sqlite_master WHERE name = 'ImageFrame'")
                  .find("REFERENCES Dropzones"),
              std::string::npos);
    // Both files have the indexes the saves look a parent's children up by.
    const auto indexes = [](platform::SQLiteDatabase& db) {
        const auto names = testsupport::ColumnValues(
            db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        return std::set<std::string>(names.begin(), names.end());
    };
    EXPECT_EQ(indexes(*fresh).size(), ProjectSchema::IndexStatements().size() + 1);
    EXPECT_TRUE(indexes(*fresh).count(ProjectSchema::kImageListingIndex));
    EXPECT_EQ(indexes(*migrated), indexes(*fresh));
    auto plan = migrated->SQLSelect("EXPLAIN QUERY PLAN SELECT Id FROM ImageFrame WHERE DropzoneId = 'z'");
    ASSERT_TRUE(plan && !plan->AfterLastRow());
    EXPECT_NE(plan->IdxField(4)->StringValue().find("USING INDEX"), std::string::npos);
    // The file as it was before the migration is kept beside it.
    auto backup = Open(File("Backup_Old_v1.osd"), ProjectKey());
    EXPECT_EQ(Version(*backup), 1);
    EXPECT_TRUE(Logged("ProjUpdateV15V16"));
    EXPECT_TRUE(Logged("ProjDB ReEncryption Complete"));
    EXPECT_TRUE(Logged("Project File Loaded: 'Smith wedding'', schema Version: 30"));
}

// A file of the last release holds its images' pictures before their other columns; its images
// come across whole, with the pictures moved last, and the file before the step is kept.
TEST_F(ProjectDatabases, AVersion27FileKeepsItsImagesWithTheirPicturesMovedLast) {
    NewProjectWith(File(),
                   {"DROP TABLE Images",
                    "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath "
                    "TEXT, Thumb BINARY, Proxy BINARY, Width INTEGER, Height INTEGER, CaptureDate DATE, "
                    "LastModified DATE, ReviewStatus INTEGER DEFAULT 0, Rating INTEGER DEFAULT 0)",
                    "INSERT INTO Images (Id, FileName, FolderPath, Thumb, Proxy, Width, Height, Rating) "
                    "VALUES ('22222222-2222-4222-8222-222222222222', 'a.jpg', '/photos', x'0102', "
                    "x'030405', 6000, 4000, 3)",
                    "PRAGMA user_version = 27"});
    ASSERT_TRUE(Load(File()));

    auto db = Open(File(), DerivedProjectKey());
    EXPECT_EQ(Version(*db), DatabaseManager::kProjectSchemaVersion);
    const auto columns = ColumnNames(Schema(*db).at("Images"));
    ASSERT_GE(columns.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(columns.end() - 2, columns.end()),
              (std::vector<std::string>{"Thumb", "Proxy"}));
    EXPECT_EQ(Text(*db,
                   "SELECT FileName || '/' || FolderPath || '/' || hex(Thumb) || '/' || hex(Proxy) || '/' || "
                   "Width || '/' || Height || '/' || Rating || '/' || (Damage IS NULL) FROM Images"),
              "a.jpg//photos/0102/030405/6000/4000/3/1");
    EXPECT_EQ(Version(*Open(File("Backup_Wedding_v27.osd"), DerivedProjectKey())), 27);
}

// Fails in the middle of one step, after its first statement.
class FailingProjectStepManager : public DatabaseManager {
protected:
    void ProjUpdateV12V13(platform::SQLiteDatabase& db) override {
        DatabaseManager::ProjUpdateV12V13(db);
        SQLExecute(db, "ALTER TABLE NoSuchTable ADD X INTEGER", "Injected failure");
    }
};

TEST_F(ProjectDatabases, AFailedStepLeavesTheFileAtItsLastGoodVersion) {
    DatabaseManager::SetFactoryForTesting([] { return std::make_unique<FailingProjectStepManager>(); });
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), File());
    EXPECT_THROW(Load(File()), FException);

    auto db = Open(File(), ProjectKey());
    EXPECT_EQ(Version(*db), 12);
    const auto columns = ColumnNames(Schema(*db).at("Dropzones"));
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "ImageAlignment"), 0);
    // The next load (without the fault) takes it up from there.
    DatabaseManager::ResetForTesting();
    EXPECT_TRUE(Load(File()));
    EXPECT_EQ(Version(*Open(File(), DerivedProjectKey())), DatabaseManager::kProjectSchemaVersion);
}

TEST_F(ProjectDatabases, ReviewStatusStepToleratesOnlyAnExistingColumn) {
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), File());
    Manager().ProjUpdate(platform::FolderItem(File()), 1, 16);
    {
        auto db = Open(File(), DerivedProjectKey());
        ASSERT_TRUE(db->SQLExecute("ALTER TABLE Images ADD ReviewStatus Integer DEFAULT 0"));
    }
    Manager().ProjUpdate(platform::FolderItem(File()), 16, DatabaseManager::kProjectSchemaVersion);
    EXPECT_EQ(Version(*Open(File(), DerivedProjectKey())), DatabaseManager::kProjectSchemaVersion);
    EXPECT_TRUE(Logged("duplicate column"));

    // Any other failure of that step stops the migration.
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), File("Other.osd"));
    Manager().ProjUpdate(platform::FolderItem(File("Other.osd")), 1, 16);
    ASSERT_TRUE(Open(File("Other.osd"), DerivedProjectKey())->SQLExecute("DROP TABLE Images"));
    EXPECT_THROW(Manager().ProjUpdate(platform::FolderItem(File("Other.osd")), 16,
                                      DatabaseManager::kProjectSchemaVersion),
                 FException);
    EXPECT_EQ(Version(*Open(File("Other.osd"), DerivedProjectKey())), 16);
}

TEST_F(ProjectDatabases, UpdatePathsThatDoNotExist) {
    constexpr int kLatest = DatabaseManager::kProjectSchemaVersion;
    Manager().CreateProjectDatabase(Project(File()));
    const platform::FolderItem file(File());
    EXPECT_NO_THROW(Manager().ProjUpdate(file, 5, 5));
    try {
        Manager().ProjUpdate(file, kLatest, kLatest + 1);
        FAIL() << "no exception";
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), "No Project Schema update path exists for version " + std::to_string(kLatest));
    }
    EXPECT_TRUE(Logged("Intermediate project version is at latest (v" + std::to_string(kLatest) +
                       "), update process should have ended"));

    Open(File(), DerivedProjectKey())->SQLExecute("PRAGMA user_version = 0");
    try {
        Load(File());
        FAIL() << "no exception";
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), "No Project Schema update path exists for 0 -> " + std::to_string(kLatest));
    }
    // The lock was left on the way out.
    std::atomic<bool> entered = false;
    platform::Thread other("other");
    other.Start([&](std::stop_token) {
        SimpleLock::Hold hold(DatabaseManager::Instance().ProjDbLock());
        entered = true;
    });
    other.Join();
    EXPECT_TRUE(entered);
}

TEST_F(ProjectDatabases, LoadingRemovesAnOrphanedPageWithItsZonesAndFrames) {
    NewProjectWith(
        File(), {
                    "INSERT INTO ProjectItem (Id) VALUES ('album')",
                    "INSERT INTO GalleryFrame (Id, WallId, PrintSizeId) VALUES ('frame', 'w', 'p')",
                    // An album page whose album is gone and that hangs on no gallery frame.
                    "INSERT INTO Page (Id, ProjectItem, GalleryFrameId) VALUES ('orphan', 'gone', NULL)",
                    "INSERT INTO DropZone (Id, PageId) VALUES ('orphan-zone', 'orphan')",
                    "INSERT INTO ImageFrame (Id, DropzoneId) VALUES ('orphan-image', 'orphan-zone')",
                    // Pages that belong somewhere stay, with what is on them.
                    "INSERT INTO Page (Id, ProjectItem) VALUES ('album-page', 'album')",
                    "INSERT INTO Page (Id, ProjectItem, GalleryFrameId) VALUES ('wall-page', NULL, 'frame')",
                    "INSERT INTO DropZone (Id, PageId) VALUES ('zone', 'album-page')",
                    "INSERT INTO ImageFrame (Id, DropzoneId) VALUES ('image', 'zone')",
                    "INSERT INTO ImageFrame (Id, DropzoneId) VALUES ('loose-image', NULL)",
                });
    ASSERT_TRUE(Load(File()));
    EXPECT_EQ(Ids(File(), "Page"), (std::set<std::string>{"album-page", "wall-page"}));
    EXPECT_EQ(Ids(File(), "DropZone"), (std::set<std::string>{"zone"}));
    EXPECT_EQ(Ids(File(), "ImageFrame"), (std::set<std::string>{"image"}));
    EXPECT_TRUE(Logged("Project database schema up-to-date"));
}

TEST_F(ProjectDatabases, LoadRefusesWhatIsNotAProjectFileOfOurs) {
    Manager().CreateProjectDatabase(Project(File()));
    ASSERT_TRUE(Load(File()));

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"no project", nullptr},
        {"missing file", [](const std::filesystem::path&) {}},
        {"trigger",
         [&](const std::filesystem::path& file) {
             NewProjectWith(file, {"CREATE TRIGGER t AFTER DELETE ON Page BEGIN DELETE FROM Project; END"});
         }},
        {"view",
         [&](const std::filesystem::path& file) {
             NewProjectWith(file, {"CREATE VIEW v AS SELECT * FROM Page"});
         }},
        {"core table missing",
         [&](const std::filesystem::path& file) { NewProjectWith(file, {"DROP TABLE ProjectItemData"}); }},
        {"other key",
         [](const std::filesystem::path& file) {
             platform::SQLiteDatabase db(testsupport::Connections(), file, "another key");
             ASSERT_TRUE(db.CreateDatabaseFile());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = File(std::string(c.name) + ".osd");
        bool loaded = true;
        if (c.make == nullptr) {
            loaded = Manager().LoadProjectDatabase(nullptr);
        } else {
            c.make(file);
            loaded = Load(file);
        }
        EXPECT_FALSE(loaded);
        // A refused file is not left for later reads and writes to reach.
        EXPECT_FALSE(Manager().ProjectDataFile().has_value());
        // Nothing of the file ran: the trigger's table is untouched and no migration happened.
        if (std::string(c.name) == "trigger") {
            EXPECT_EQ(Count(*Open(file, DerivedProjectKey()), "SELECT COUNT(*) FROM Project"), 1);
        }
        Manager().SetProjectDataFile(platform::FolderItem(File()));
    }
}

// A project of a few hundred pages, damaged after it was closed: only a check of every page finds
// the damage, as the file's first page (its schema) reads well. An index that lacks a row of its
// table passes a check of the pages alone; looking rows up through it, the database library reads
// outside its pages and takes the program down.
TEST_F(ProjectDatabases, ADamagedFileIsRefusedUntouchedAndNotLeftCurrent) {
    Manager().CreateProjectDatabase(Project(File()));
    ASSERT_TRUE(Load(File()));

    const auto bytesDamaged = [](std::function<void(std::string & bytes)> damage) {
        return [damage](const std::filesystem::path& file) {
            std::string bytes = testsupport::ReadFile(file);
            damage(bytes);
            testsupport::WriteFile(file, bytes);
        };
    };
    const auto run = [](const std::filesystem::path& file, const std::vector<std::string>& statements) {
        {
            auto db = Open(file, DerivedProjectKey());
            for (const auto& statement : statements)
                ASSERT_TRUE(db->SQLExecute(statement)) << statement << ": " << db->ErrorMessage();
        }
        testsupport::Connections()->CloseAllDatabaseConnections();
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& file)> damage;
    } cases[] = {
        {"last 100 bytes cut", bytesDamaged([](std::string& bytes) { bytes.resize(bytes.size() - 100); })},
        {"a page in the middle overwritten", bytesDamaged([](std::string& bytes) {
             const auto middle = bytes.size() / 2;
             for (std::size_t i = middle; i < middle + 512; ++i)
                 bytes[i] = static_cast<char>(i * 7);
         })},
        // The index is told to hold no row while one more page is written, then made whole again.
        {"an index lacking a row of its table",
         [run](const std::filesystem::path& file) {
             const std::string index = "name = 'PageProjectItemIndex'";
             run(file, {"PRAGMA writable_schema = ON",
                        "UPDATE sqlite_master SET sql = sql || ' WHERE 0' WHERE " + index});
             run(file, {"INSERT INTO Page (Id, ProjectItem) VALUES ('page 301', 'x')"});
             run(file, {"PRAGMA writable_schema = ON",
                        "UPDATE sqlite_master SET sql = replace(sql, ' WHERE 0', '') WHERE " + index});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = File(std::string(c.name) + ".osd");
        NewProjectWith(file, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                              "INSERT INTO Page (Id, ProjectItem) SELECT 'page ' || i, printf('%.200c', 'x') "
                              "FROM n"});
        // Passed once, as an open checks before it loads: the damage done since is still found.
        EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(file)), "");
        testsupport::Connections()->CloseAllDatabaseConnections();
        c.damage(file);
        const std::string bytes = testsupport::ReadFile(file);

        EXPECT_FALSE(Load(file));
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(file), bytes);
        EXPECT_FALSE(Manager().ProjectDataFile().has_value());
        EXPECT_TRUE(Logged("PROJDB: " + file.filename().string() + " is damaged"));
        Manager().SetProjectDataFile(platform::FolderItem(File()));
    }
}

// The whole file is read on open unless the program let go of it cleanly and nothing changed it
// since. To show that the read is left out, a page is damaged behind the file system's back (its
// size and time of change kept): only a file vouched for passes with that damage.
TEST_F(ProjectDatabases, OnlyAFileLetGoOfCleanlyAndUnchangedSinceIsNotReadWhole) {
    Manager().CreateProjectDatabase(Project(File()));
    const struct {
        const char* name;
        bool letGo;       // NoteProjectClosed while the file was current
        bool openedAgain; // then loaded again, and the program stopped without letting go
        bool timeKept;    // the damage leaves the file's time of change as it was
        bool newRun;      // the program started again between letting go and opening
        bool refused;
    } cases[] = {
        {"let go of cleanly", true, false, true, false, false},
        {"let go of cleanly, opened in the next run", true, false, true, true, false},
        {"let go of cleanly, changed since", true, false, false, false, true},
        {"never let go of", false, false, true, false, true},
        {"let go of, opened again and never let go of", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = File(std::string(c.name) + ".osd");
        NewProjectWith(file, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                              "INSERT INTO Images (Id, FileName) SELECT 'image ' || i, printf('%.200c', 'x') "
                              "FROM n"});
        ASSERT_TRUE(Load(file));
        if (c.letGo)
            Manager().NoteProjectClosed();
        if (c.openedAgain) {
            ASSERT_TRUE(Load(file));
        }
        testsupport::Connections()->CloseAllDatabaseConnections();
        if (c.newRun)
            DatabaseManager::ResetForTesting();

        const auto time = std::filesystem::last_write_time(file);
        std::string bytes = testsupport::ReadFile(file);
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 512; ++i)
            bytes[i] = static_cast<char>(i * 7);
        testsupport::WriteFile(file, bytes);
        if (c.timeKept)
            std::filesystem::last_write_time(file, time);

        EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(file)),
                  c.refused ? DatabaseManager::kProjectFileDamaged : "");
        // The same with the window's wait: it is shown exactly while the whole file is read, how
        // much has been read rising as the check goes on.
        int waits = 0;
        std::vector<double> shown;
        const auto wait = [&](const std::string& name, const std::function<double()>& progress,
                              const std::function<bool()>& done) {
            ++waits;
            EXPECT_EQ(name, file.filename().string());
            while (!done()) {
                shown.push_back(progress());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            shown.push_back(progress());
        };
        EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(file), wait),
                  c.refused ? DatabaseManager::kProjectFileDamaged : "");
        EXPECT_EQ(waits, c.refused ? 1 : 0) << "told only while the whole file is read";
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        if (!shown.empty()) {
            EXPECT_GT(shown.back(), 0.0) << "the bar moves";
            EXPECT_LT(shown.back(), 1.0) << "full only once the check has ended";
        }
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(file), bytes) << "a file is never written before it passes";
        Manager().SetProjectDataFile(platform::FolderItem(File()));
    }
}

// The processor time this process's other threads have had, in nanoseconds: the work of the
// check, without the calling thread's own watching of it.
std::int64_t OthersProcessorNanoseconds() {
    const auto nanoseconds = [](clockid_t clock) {
        timespec now{};
        ::clock_gettime(clock, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    };
    return nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - nanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

// The window's bar follows the whole check, which reads every page and then matches each row of a
// table with its entries in the table's indexes: it is full only near the check's end, not once
// the file's size has been read. The bar is read after each millisecond of processor time the
// check has had (the watching thread's own left out: on a loaded machine its wakings while the
// check waits for a core would count as the check's work), so how it moves is measured against
// the check's work, however a loaded machine spreads that work over the clock.
TEST_F(ProjectDatabases, TheCheckOfAFileNotLetGoOfShowsHowFarTheWholeCheckHasCome) {
    const auto file = File("Large.osd");
    // Photographs' records with their thumbnails, as an import of 25,000 stores them.
    NewProjectWith(file,
                   {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
                    "INSERT INTO Images (Id, FileName, FolderPath, Thumb) SELECT lower(hex(randomblob(16))), "
                    "printf('IMG_%05d.JPG', i), printf('/Shoot/IMG_%05d.JPG', i), randomblob(3000) FROM n"});
    ASSERT_TRUE(Load(file));
    testsupport::Connections()->CloseAllDatabaseConnections();
    Manager().SetProjectDataFile(platform::FolderItem(File()));
    ASSERT_TRUE(Manager().NeedsWholeFileCheck(platform::FolderItem(file)));
    std::vector<double> shown;
    const auto wait = [&](const std::string&, const std::function<double()>& progress,
                          const std::function<bool()>& done) {
        auto read = OthersProcessorNanoseconds();
        while (!done()) {
            if (OthersProcessorNanoseconds() - read >= 1'000'000) {
                shown.push_back(progress());
                read = OthersProcessorNanoseconds();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        shown.push_back(progress());
    };
    EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(file), wait), "");
    ASSERT_GT(shown.size(), 20u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    const auto nearlyFull = std::count_if(shown.begin(), shown.end(), [](double p) { return p >= 0.95; });
    EXPECT_LT(static_cast<double>(nearlyFull), 0.32 * static_cast<double>(shown.size()))
        << "the bar was full long before the check ended";
    EXPECT_GE(shown.back(), 0.7) << "the check ended far from a full bar";
}

// What a killed creation or copy of the file left beside it goes as it is loaded; never another
// user's file of that name in a shared folder, nor a copy another writer (another copy of the
// program) is making there now, nor its journal.
TEST_F(ProjectDatabases, LoadingDeletesWhatAKilledCreationOfTheFileLeftBesideItAndNothingElse) {
    Manager().CreateProjectDatabase(Project(File()));
    for (const char* name :
         {".Wedding.osd.a1b2c3d4e5.tmp", ".Wedding.osd.a1b2c3d4e5.tmp-journal", ".Other.osd.a1b2c3d4e5.tmp"})
        testsupport::WriteFile(Folder() / name, "left");
    std::set<std::string> kept{"Wedding.osd", ".Other.osd.a1b2c3d4e5.tmp"};
    const auto anothers = Folder() / ".Wedding.osd.f6g7h8i9j0.tmp";
    testsupport::WriteFile(anothers, "another user's copy");
    if (::geteuid() == 0 && ::chown(anothers.c_str(), 65534, 65534) == 0)
        kept.insert(anothers.filename().string());
    // A copy being made now: its writer holds it, and its journal with it.
    const FileCopy::TemporaryDatabaseFile making(testsupport::Connections(), File());
    const auto journal = making.Path().string() + "-journal";
    testsupport::WriteFile(journal, "a transaction under way");
    kept.insert(making.Path().filename().string());
    kept.insert(std::filesystem::path(journal).filename().string());

    ASSERT_TRUE(Load(File()));
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, kept);
}

TEST_F(ProjectDatabases, ProjectDbGivesANewConnectionForTheCurrentFile) {
    EXPECT_EQ(Manager().ProjectDb(), nullptr);
    EXPECT_TRUE(Logged("Project Database can't be loaded because no Project is selected."));

    testsupport::WriteFirstReleaseProject(testsupport::Connections(), File());
    ASSERT_TRUE(Load(File()));
    auto first = Manager().ProjectDb();
    auto second = Manager().ProjectDb();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsConnected());
    ASSERT_TRUE(first->Connect());
    EXPECT_EQ(Count(*first, "SELECT COUNT(*) FROM Page"), 1);
    first->Close();
    EXPECT_EQ(Manager().ProjDbVersion(), DatabaseManager::kProjectSchemaVersion);
    // The persistence engine reaches the same file through the registered access.
    auto engine = PersistenceManager::Instance().Access().ProjectDb();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->DatabaseFile(), File());
}

TEST_F(ProjectDatabases, ProjectsFolderComesFromThePreferenceOnlyInProduction) {
    struct Case {
        std::int32_t environment;
        bool preferenceNamesExistingFolder;
        bool expectPreferenceFolder;
    };
    const Case cases[] = {
        {AppConfig::kProduction, true, true}, {AppConfig::kProduction, false, false}, {0, true, false}};
    const testsupport::ScopedSettingsHooks hooks(SettingsManager::Instance());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.environment) +
                     (c.preferenceNamesExistingFolder ? " existing" : " missing"));
        DatabaseManager::ResetForTesting();
        SettingsManager::ResetForTesting();
        AppConfig::SetEnvironment(c.environment);
        Manager(); // preferences live in the application database the manager opens
        const auto chosen = home.Root() / "Chosen";
        if (c.preferenceNamesExistingFolder)
            std::filesystem::create_directories(chosen);
        else
            std::filesystem::remove_all(chosen);
        SettingsHooks::SetPreference("ProjectsFolder", chosen.string());
        const auto folder = Manager().ProjectDataFolder();
        if (c.expectPreferenceFolder) {
            EXPECT_EQ(folder.NativePath(), chosen);
        } else {
            EXPECT_EQ(folder.NativePath(), AppConfig::ProjectsFolder().NativePath());
            EXPECT_EQ(SettingsHooks::GetPreference("ProjectsFolder"), folder.NativePathText());
        }
    }
}

} // namespace

namespace {

TEST_F(ProjectDatabases, ANewProjectGetsItsFileBeforeItsFirstTransaction) {
    Manager();
    UserInfo stored(PersistenceManager::Instance());
    DatabaseManager::SetProjectDescriber([&](PersistentObject& object) -> std::optional<ProjectFileInfo> {
        if (&object != &stored)
            return std::nullopt;
        return Project(File("New.osd"));
    });
    UserInfo other(PersistenceManager::Instance());
    PersistenceManager::Instance().Access().PrepareDatabaseFor(other);
    EXPECT_FALSE(std::filesystem::exists(File("New.osd")));

    PersistenceManager::Instance().Access().PrepareDatabaseFor(stored);
    DatabaseManager::SetProjectDescriber(nullptr);
    ASSERT_TRUE(std::filesystem::exists(File("New.osd")));
    EXPECT_EQ(PersistenceManager::Instance().Access().ProjectDataFile(), File("New.osd"));
    EXPECT_EQ(Version(*Open(File("New.osd"), DerivedProjectKey())), DatabaseManager::kProjectSchemaVersion);
}

} // namespace
