#include "GraphFixtures.h"

#include "core/log/AppLog.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Thread.h"
#include "support/CaughtExceptions.h"
#include "support/LoggedLines.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

using namespace fixtures;

namespace {

// Records how each project file was asked to be opened.
class RecordingAccess : public FileDatabaseAccess {
public:
    using FileDatabaseAccess::FileDatabaseAccess;
    std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                 bool readOnly) override {
        opened.emplace_back(file.filename().string(), readOnly);
        return FileDatabaseAccess::GetProjectDatabase(file, readOnly);
    }
    std::vector<std::pair<std::string, bool>> opened;
};

// Counts the read-only connections asked for, by file name; readers ask on their own threads.
class CountingAccess : public FileDatabaseAccess {
public:
    using FileDatabaseAccess::FileDatabaseAccess;
    std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                 bool readOnly) override {
        if (readOnly) {
            const std::lock_guard lock(mMutex);
            ++mReadOnly[file.filename().string()];
        }
        return FileDatabaseAccess::GetProjectDatabase(file, readOnly);
    }
    int ReadOnlyOpens(const std::string& name) {
        const std::lock_guard lock(mMutex);
        return mReadOnly[name];
    }

private:
    std::mutex mMutex;
    std::map<std::string, int> mReadOnly;
};

std::shared_ptr<Project> ProjectOf(const std::filesystem::path& file) {
    auto project = std::make_shared<Project>(PersistenceManager::Instance());
    project->mProjectDbFile = file;
    return project;
}

void AddImage(const TestProject& project, const std::string& id, const std::string& name) {
    project.Execute("INSERT INTO Images (Id, FileName, FolderPath, Rating) VALUES (?, ?, '/shoot', 3)",
                    {id, name});
}

} // namespace

TEST(ProjectQueries, ReadingAnotherProjectNeverChangesTheOpenOneAndIsReadOnly) {
    TestProject project;
    const auto other = project.CreateProjectFile("Other.osp", "Other project");
    auto access = std::make_shared<RecordingAccess>(PersistenceManager::Instance(),
                                                    testsupport::Connections(), project.File(), kAppKey);
    access->SetProjectDatabase(project.ProjectFile(), kProjectKey);
    PersistenceManager::Instance().UseAccess(access);

    auto read = std::dynamic_pointer_cast<Project>(Manager().GetProject(platform::FolderItem(other)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mName, "Other project");
    EXPECT_EQ(read->mProjectDbFile, other);
    EXPECT_EQ(access->ProjectDataFile(), project.ProjectFile());

    ASSERT_NE(Manager().GetProject(platform::FolderItem(project.ProjectFile())), nullptr);
    EXPECT_EQ(access->opened,
              (std::vector<std::pair<std::string, bool>>{{"Other.osp", true}, {"Open.osp", false}}));

    // Neither a file without a project row nor one that is no database gives a project.
    const auto empty = project.CreateProjectFile("Empty.osp", std::nullopt);
    EXPECT_EQ(Manager().GetProject(platform::FolderItem(empty)), nullptr);
    testsupport::WriteFile(project.ProjectFolder() / "notes.txt", "not a database");
    EXPECT_EQ(Manager().GetProject(platform::FolderItem(project.ProjectFolder() / "notes.txt")), nullptr);
    EXPECT_FALSE(access->ProjDbLock().Locked());
}

// Readers prepared for a project file, as the open of a project prepares them, are taken by the
// next read of that file's images in place of readers of its own, and by no other file's read: the
// images of another file read meanwhile are that file's, and the prepared readers are still there
// for their own file after it.
TEST(ProjectQueries, ReadersPreparedForAFileReadThatFilesImagesAndNoOther) {
    TestProject project;
    const auto other = project.CreateProjectFile("Other.osp", "Other project");
    // Enough images in each that readers share the read, under ids made as the program makes them,
    // each with a stored thumbnail as an import gives it, so that the file is as large as such a
    // project's and readers are prepared for it.
    constexpr int kImages = 1500;
    const auto fill = [&](const std::shared_ptr<platform::SQLiteDatabase>& db, const std::string& prefix) {
        ASSERT_TRUE(db->SQLExecute("DROP TABLE Images") && db->SQLExecute(ProjectSchema::ImagesStatement()) &&
                    db->SQLExecute(ProjectSchema::ImageListingStatement()) && db->SQLExecute("BEGIN"))
            << db->ErrorMessage();
        for (int i = 0; i < kImages; ++i)
            ASSERT_TRUE(
                db->SQLExecute("INSERT INTO Images (Id, FileName, FolderPath, Thumb) VALUES (?, ?, '/shoot', "
                               "zeroblob(4096))",
                               {Guid().GuidString(), prefix + std::to_string(i) + ".jpg"}));
        ASSERT_TRUE(db->SQLExecute("COMMIT"));
    };
    fill(project.OpenProject(), "open");
    fill(project.OpenProject(other), "other");
    auto access = std::make_shared<CountingAccess>(PersistenceManager::Instance(), testsupport::Connections(),
                                                   project.File(), kAppKey);
    access->SetProjectDatabase(project.ProjectFile(), kProjectKey);
    PersistenceManager::Instance().UseAccess(access);
    const auto names = [](const std::vector<std::shared_ptr<PersistentObject>>& images) {
        std::vector<std::string> listed;
        for (const auto& image : images)
            listed.push_back(dynamic_cast<const fixtures::StoredImage&>(*image).mFileName);
        return listed;
    };
    const auto expected = [](const std::string& prefix) {
        std::vector<std::string> listed;
        for (int i = 0; i < kImages; ++i)
            listed.push_back(prefix + std::to_string(i) + ".jpg");
        return listed;
    };

    Manager().PrepareImageReaders(project.ProjectFile());
    EXPECT_TRUE(names(Manager().GetProjectImages(*ProjectOf(other), false)) == expected("other"))
        << "another file's images, read by readers of its own";
    EXPECT_TRUE(names(Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false)) ==
                expected("open"));
    const int prepared = access->ReadOnlyOpens("Open.osp");
    EXPECT_TRUE(names(Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false)) ==
                expected("open"));
    const int ownReaders = access->ReadOnlyOpens("Open.osp") - prepared;
    // The prepared readers asked for their connections as they were made, and the read that took
    // them asked for none of its own, where a read with none prepared asks for a connection a reader.
    EXPECT_EQ(prepared, ownReaders);
    EXPECT_FALSE(access->ProjDbLock().Locked());
}

// Three photographs in the project, and the engine's access to its file counting the connections
// it opens.
std::shared_ptr<CountingAccess> WithThreeImagesCounted(TestProject& project) {
    for (int i = 0; i < 3; ++i)
        AddImage(project, Guid().GuidString(), "image" + std::to_string(i) + ".jpg");
    auto access = std::make_shared<CountingAccess>(PersistenceManager::Instance(), testsupport::Connections(),
                                                   project.File(), kAppKey);
    access->SetProjectDatabase(project.ProjectFile(), kProjectKey);
    PersistenceManager::Instance().UseAccess(access);
    return access;
}

// A project of a few photographs is read by the calling thread alone: the open prepares no readers
// for it, which would each open a connection to the file, its key and schema, for nothing.
TEST(ProjectQueries, AFewImagesAreReadWithoutReadersOfTheirOwn) {
    TestProject project;
    const auto access = WithThreeImagesCounted(project);
    Manager().PrepareImageReaders(project.ProjectFile());
    EXPECT_EQ(Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false).size(), 3u);
    // Readers left untaken have opened their connections by the time they are let go of.
    Manager().DropPreparedImageReaders();
    EXPECT_EQ(access->ReadOnlyOpens(project.ProjectFile().filename().string()), 0);
}

// A project whose folder was moved away while its record is still shown (the dashboard's preview,
// the window at the question the gone folder asks) reads no photographs and logs no error: the
// photographer is told by the save that meets the gone file.
TEST(ProjectQueries, AProjectWhoseFileIsGoneReadsNoPhotographsAndLogsNoError) {
    TestProject project;
    const auto access = WithThreeImagesCounted(project);
    const auto record = ProjectOf(project.ProjectFile());
    ASSERT_EQ(Manager().GetProjectImages(*record, false).size(), 3u);

    const auto moved = project.ProjectFile().parent_path() / "moved away.osp";
    std::filesystem::rename(project.ProjectFile(), moved);
    const auto errors = [] {
        std::vector<std::string> found;
        for (auto& line : testsupport::LoggedLines())
            if (line.find("] ERROR: ") != std::string::npos)
                found.push_back(std::move(line));
        return found;
    };
    const auto errorsBefore = errors().size();
    EXPECT_TRUE(Manager().GetProjectImages(*record, false).empty());
    // The preview's sample of the project's photographs.
    EXPECT_TRUE(Manager().GetProjectImages(*record, 15, false, false).empty());
    const auto after = errors();
    for (auto i = errorsBefore; i < after.size(); ++i)
        ADD_FAILURE() << "the read of a gone file logged: " << after[i];
    EXPECT_FALSE(std::filesystem::exists(project.ProjectFile())) << "the read made the file again";
    std::filesystem::rename(moved, project.ProjectFile());
}

// Readers prepared before the file can be reached (no databases yet to reach it through) raise
// nothing: they leave their share to the read that takes them, which lists every image.
TEST(ProjectQueries, ReadersThatCannotReachTheFileLeaveTheirShareToTheRead) {
    // A reader a core besides the caller's: on one core the caller reads the records alone.
    if (platform::UsableCores() < 2)
        GTEST_SKIP() << "one usable core: the image records have no readers";
    TestProject project;
    project.Execute("DROP TABLE Images");
    project.Execute(ProjectSchema::ImagesStatement());
    project.Execute(ProjectSchema::ImageListingStatement());
    constexpr int kImages = 1500;
    project.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) INSERT INTO "
        "Images (Id, FileName, FolderPath, Thumb) SELECT printf('%08d-0000-4000-8000-000000000000', i), "
        "printf('image%05d.jpg', i), '/shoot', zeroblob(4096) FROM n");
    const testsupport::CaughtExceptions raised;
    const auto access = project.Access();
    PersistenceManager::Instance().UseAccess(nullptr);
    // A reader has looked for the databases, found none and said so, before they come back.
    const auto unreached = [] {
        const auto lines = AppLog::Lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Could not reach the image records") != std::string::npos;
        });
    };
    // Counted before the readers start: they may all have said so by the time they are made.
    const auto before = unreached();
    Manager().PrepareImageReaders(project.ProjectFile());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (unreached() == before && std::chrono::steady_clock::now() < deadline)
        platform::SleepMilliseconds(5);
    ASSERT_GT(unreached(), before) << "the readers said they could not reach the file";
    PersistenceManager::Instance().UseAccess(access);
    const auto images = Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false);
    ASSERT_EQ(images.size(), static_cast<std::size_t>(kImages));
    EXPECT_EQ(dynamic_cast<const fixtures::StoredImage&>(*images.back()).mFileName, "image01500.jpg");
    EXPECT_TRUE(raised.Messages().empty());
}

TEST(ProjectQueries, ImagesComeWithTheirKeywordsAndGroupsInRowOrder) {
    TestProject project;
    const Guid first, second, sunset, beach, unknown, group;
    AddImage(project, first.GuidString(), "first.jpg");
    AddImage(project, second.GuidString(), "second.jpg");
    project.Execute("INSERT INTO ProjectItemKeywords VALUES (?, ?), (?, ?), (?, ?)",
                    {first.GuidString(), sunset.GuidString(), first.GuidString(), unknown.GuidString(),
                     first.GuidString(), beach.GuidString()});
    project.Execute("INSERT INTO ImageGroupImages VALUES (?, ?)", {group.GuidString(), first.GuidString()});
    std::map<std::string, std::shared_ptr<PersistentObject>> catalogue;
    for (const auto& [id, name] : {std::pair{sunset, "sunset"}, std::pair{beach, "beach"}}) {
        auto keyword = std::make_shared<StoredKeyword>();
        keyword->SetId(id);
        keyword->mName = name;
        catalogue[id.GuidString()] = keyword;
    }
    SetKeywordTranslator([&](const Guid& id) {
        auto found = catalogue.find(id.GuidString());
        return found == catalogue.end() ? nullptr : found->second;
    });

    const auto images = Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false);
    ASSERT_EQ(images.size(), 2u);
    const auto& a = dynamic_cast<const fixtures::StoredImage&>(*images[0]);
    const auto& b = dynamic_cast<const fixtures::StoredImage&>(*images[1]);
    EXPECT_EQ(a.mFileName, "first.jpg");
    EXPECT_EQ(a.mFolderPath, "/shoot");
    ASSERT_EQ(a.mKeywords.size(), 2u); // the unknown id names no keyword
    EXPECT_EQ(a.mKeywords[0], catalogue[sunset.GuidString()]);
    EXPECT_EQ(a.mKeywords[1], catalogue[beach.GuidString()]);
    EXPECT_EQ(a.mGroups, std::vector<Guid>{group});
    EXPECT_TRUE(b.mKeywords.empty());
    EXPECT_TRUE(b.mGroups.empty());
    EXPECT_NE(a.CachedCopy(), nullptr);
    EXPECT_FALSE(a.Dirty());
}

// Thousands of records are read by several threads at once: from the image listing where the file
// has one, in ranges of ids, and otherwise from the table, in spans of rows. Either way the list
// holds every record in row order, past gaps in the rows, whatever their ids (random, upper-case,
// all alike, outside any range of digits, none where they may be), with the groups of records in
// any span or range, also when the readers cannot open the file or cannot read it and the calling
// thread reads theirs.
TEST(ProjectQueries, AProjectOfThousandsOfImagesListsEveryOneInRowOrder) {
    // The readers' read-only connections go to another file: one that is not there, or one
    // without the images' table.
    class OtherReadOnlyFile : public FileDatabaseAccess {
    public:
        OtherReadOnlyFile(const std::filesystem::path& appFile, std::filesystem::path other)
            : FileDatabaseAccess(PersistenceManager::Instance(), testsupport::Connections(), appFile,
                                 kAppKey),
              mOther(std::move(other)) {}
        std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                     bool readOnly) override {
            return FileDatabaseAccess::GetProjectDatabase(readOnly ? mOther : file, readOnly);
        }

    private:
        std::filesystem::path mOther;
    };
    enum class Readers { Read, CannotOpen, CannotRead };
    // The table alone; with the listing; and with the listing and the images' table as the program
    // makes it, whose ids cannot be null.
    enum class Schema { Table, Listed, ListedAsTheProgramMakesIt };
    const auto listingFailures = [] {
        const auto lines = AppLog::Lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("ImagesListing") != std::string::npos;
        });
    };
    for (const auto schema : {Schema::Table, Schema::Listed, Schema::ListedAsTheProgramMakesIt}) {
        for (const auto readers : {Readers::Read, Readers::CannotOpen, Readers::CannotRead}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(schema)) + ", " +
                         std::to_string(static_cast<int>(readers)));
            const bool listed = schema != Schema::Table;
            const bool nullIds = schema != Schema::ListedAsTheProgramMakesIt;
            TestProject project;
            if (readers != Readers::Read) {
                const auto other = project.ProjectFolder() / "other.osp";
                if (readers == Readers::CannotRead) {
                    platform::SQLiteDatabase empty(testsupport::Connections(), other, kProjectKey);
                    // Made here, so that the readers' opens take the key derived for it and come at
                    // once.
                    ASSERT_TRUE(empty.CreateDatabaseFile() &&
                                empty.SQLExecute("CREATE TABLE Other (Id TEXT)"));
                }
                auto access = std::make_shared<OtherReadOnlyFile>(project.File(), other);
                access->SetProjectDatabase(project.ProjectFile(), kProjectKey);
                PersistenceManager::Instance().UseAccess(access);
            }
            if (schema == Schema::Listed) {
                project.Execute("ALTER TABLE Images ADD Damage TEXT");
                project.Execute("ALTER TABLE Images ADD FileKeywords TEXT");
            } else if (schema == Schema::ListedAsTheProgramMakesIt) {
                project.Execute("DROP TABLE Images");
                project.Execute(ProjectSchema::ImagesStatement());
            }
            if (listed)
                project.Execute(ProjectSchema::ImageListingStatement());
            project.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                            "INSERT INTO Images (Id, FileName, FolderPath, Rating) SELECT "
                            "CASE i % 4 WHEN 0 THEN printf('%08x', (i * 2654435761) % 4294967296) "
                            "WHEN 1 THEN printf('%08X', i * 40503) WHEN 2 THEN printf('%08d', i) "
                            "ELSE printf('z%07d', i) END || printf('-0000-4000-8000-%012d', i), "
                            "printf('image%05d.jpg', i), '/shoot', 3 FROM n");
            project.Execute("DELETE FROM Images WHERE rowid > 1200 AND rowid <= 2600");
            const int last = nullIds ? 20001 : 20000;
            if (nullIds)
                project.Execute("INSERT INTO Images (Id, FileName, FolderPath) VALUES (NULL, "
                                "'image20001.jpg', '/shoot')");
            const Guid group;
            project.Execute("INSERT INTO ImageGroupImages SELECT ?, Id FROM Images WHERE FileName = "
                            "'image19999.jpg'",
                            {group.GuidString()});

            const auto failuresBefore = listingFailures();
            const auto images = Manager().GetProjectImages(*ProjectOf(project.ProjectFile()), false);
            if (listed)
                EXPECT_EQ(listingFailures(), failuresBefore) << "read from the listing";
            std::vector<std::string> names;
            for (const auto& image : images)
                names.push_back(dynamic_cast<const fixtures::StoredImage&>(*image).mFileName);
            std::vector<std::string> expected;
            for (int i = 1; i <= last; ++i)
                if (i <= 1200 || i > 2600)
                    expected.push_back("image" + std::string(5 - std::to_string(i).size(), '0') +
                                       std::to_string(i) + ".jpg");
            ASSERT_EQ(names.size(), expected.size());
            EXPECT_TRUE(names == expected) << "every record, in row order";
            const auto& withGroup = *images[images.size() - static_cast<std::size_t>(last - 19999) - 1];
            EXPECT_EQ(dynamic_cast<const fixtures::StoredImage&>(withGroup).mGroups,
                      std::vector<Guid>{group});
            EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
        }
    }
}

TEST(ProjectQueries, APreviewSampleReadsOnlyItsColumnsUpToTheMaximum) {
    TestProject project;
    for (int i = 0; i < 3; ++i)
        AddImage(project, Guid().GuidString(), "image" + std::to_string(i) + ".jpg");
    const auto owner = ProjectOf(project.ProjectFile());

    EXPECT_TRUE(Manager().GetProjectImages(*owner, 0, false, false).empty());
    const auto sample = Manager().GetProjectImages(*owner, 2, false, false);
    ASSERT_EQ(sample.size(), 2u);
    const auto& image = dynamic_cast<const fixtures::StoredImage&>(*sample[1]);
    EXPECT_EQ(image.mFileName, "image1.jpg");
    EXPECT_EQ(image.mFolderPath, ""); // not among the sampled columns
    EXPECT_EQ(Manager().GetProjectImages(*owner, 15, true, true).size(), 3u);

    // A project whose file has gone gives an empty list.
    EXPECT_TRUE(Manager()
                    .GetProjectImages(*ProjectOf(project.ProjectFolder() / "gone.osp"), 5, false, false)
                    .empty());
    EXPECT_TRUE(Manager().GetProjectImages(*ProjectOf(project.ProjectFolder() / "gone.osp"), false).empty());
}

TEST(ProjectQueries, SubProjectsAreGroupedByTypeInRowOrder) {
    TestProject project;
    for (const auto& [type, name] :
         {std::pair{0, "album one"}, std::pair{6, "wall"}, std::pair{0, "album two"}})
        project.Execute("INSERT INTO ProjectItem (Id, Type, Name) VALUES (?, ?, ?)",
                        {Guid().GuidString(), std::int64_t{type}, std::string(name)});

    const auto map = Manager().GetProjectItemMap();
    ASSERT_EQ(map.size(), 2u);
    ASSERT_EQ(map.at(0).size(), 2u);
    EXPECT_EQ(dynamic_cast<const Album&>(*map.at(0)[0]).mName, "album one");
    EXPECT_EQ(dynamic_cast<const Album&>(*map.at(0)[1]).mName, "album two");
    EXPECT_EQ(dynamic_cast<const Album&>(*map.at(6)[0]).mName, "wall");
    EXPECT_EQ(Manager().GetProjectItemList(*ProjectOf(project.ProjectFile()))->size(), 3u);

    project.Access()->SetProjectDatabase({}, kProjectKey);
    EXPECT_TRUE(Manager().GetProjectItemMap().empty());
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}

TEST(ProjectQueries, TheProjectMapPreviewsEveryProjectNewestFirst) {
    TestProject project;
    const auto newer = project.CreateProjectFile("Newer.osp", "Newer", Date::FromUnixSeconds(2'000'000'000));
    project.Execute("UPDATE Project SET LastModified = ?", {std::string("2020-01-01 10:00:00")});
    AddImage(project, Guid().GuidString(), "open.jpg");
    std::filesystem::create_directories(project.ProjectFolder() / "Backups");
    testsupport::WriteFile(project.ProjectFolder() / "readme.txt", "not a project");

    const auto map = Manager().GetProjectMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].second->Name(), "Newer");
    EXPECT_EQ(map[1].second->Name(), "Open project");
    EXPECT_EQ(map[1].first, map[1].second->Project()->Id());
    ASSERT_EQ(map[1].second->Images().size(), 1u);
    EXPECT_TRUE(map[0].second->Images().empty());
    EXPECT_EQ(project.Access()->ProjectDataFile(), project.ProjectFile());
}

TEST(ProjectQueries, ThumbnailsAndProxiesLoadOneImageAtATime) {
    TestProject project;
    fixtures::StoredImage image;
    image.mThumb = MakePicture(true);
    image.Save(SaveFlags::None);

    const auto stored = Manager().GetThumbData(image.Id());
    ASSERT_FALSE(stored.empty());
    const auto thumb = platform::Picture::Decode(stored);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), 8);
    EXPECT_EQ(Manager().GetProxyImage(image.Id()), nullptr); // none stored
    EXPECT_TRUE(Manager().GetThumbData(Guid()).empty());     // no such image

    project.Access()->SetProjectDatabase({}, kProjectKey);
    EXPECT_TRUE(Manager().GetThumbData(image.Id()).empty());
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}
