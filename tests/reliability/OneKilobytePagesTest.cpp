// Project files of the release before the 4 KB pages: their open keeps a copy of each as it was
// before it writes to it, they keep their 1 KB pages (and that release can open them) until the
// photographer has changed something, and the next save then writes them in 4 KB pages through
// a copy that takes the file's place only once whole; a kill at any point of that save leaves a
// file that opens with one save or the other.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/engine/PendingWrites.h"
#include "support/ColumnValues.h"
#include "support/LegacyProjectDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace reliability;
using testsupport::kPreviousReleasePhotoId;

class OneKilobytePages : public PageGenerationsTest {
protected:
    // The project file is one the previous release wrote, in place of a new one.
    OneKilobytePages() {
        testsupport::Connections()->CloseAllDatabaseConnections();
        Manager().SetProjectDataFile(std::nullopt);
        std::filesystem::remove(ProjectFile());
        testsupport::WritePreviousReleaseProject(testsupport::Connections(), ProjectFile());
    }

    std::filesystem::path Backup() const {
        return ProjectFile().parent_path() / "Backup_Wedding_v30_1KB.osd";
    }
    bool Load() {
        const auto info = Info(ProjectFile());
        return Manager().LoadProjectDatabase(&info);
    }
    std::string Value(const std::filesystem::path& file, const std::string& sql,
                      const std::vector<platform::SqlValue>& values = {}) const {
        const auto db = Manager().GetProjectDatabase(platform::FolderItem(file));
        EXPECT_TRUE(db->Connect()) << db->ErrorMessage();
        const std::string value = testsupport::FirstValue(*db, sql, values);
        db->Close();
        testsupport::Connections()->CloseAllDatabaseConnections();
        return value;
    }
    void Execute(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) const {
        const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
        ASSERT_TRUE(db->Connect() && db->SQLExecute(sql, values)) << sql << ": " << db->ErrorMessage();
        db->Close();
        testsupport::Connections()->CloseAllDatabaseConnections();
    }
    // A saved page of an album: loading a project removes the pages that belong to nothing.
    std::shared_ptr<CanvasContent> SavedAlbumPage(int zones) {
        auto page = MakePage(zones);
        page->SetProjectItemId(Guid()); // a new, random id
        page->Save(SaveFlags::None);
        const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
        EXPECT_TRUE(db->Connect() &&
                    db->SQLExecute("INSERT INTO ProjectItem (Id, Type, Name) VALUES (?, 1, 'Album')",
                                   {page->ProjectItemId().GuidString()}))
            << db->ErrorMessage();
        db->Close();
        return page;
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ProjectFile().parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(OneKilobytePages, AFileIsKeptAsItWasBeforeItsOpenWritesAndKeepsItsPagesUntilSomethingIsChanged) {
    testsupport::ScopedDialogs dialogs;
    EventManager bus;
    RegisterProjectModel();
    // As that release could leave a file: a page whose album was deleted, with its drop zone.
    Execute("INSERT INTO Page (Id, ProjectItem, Width, Height, PageIndex, PageType) VALUES "
            "('99999999-9999-9999-9999-999999999999', 'no-such-album', 3000, 2000, 0, 1)");
    Execute("INSERT INTO DropZone (Id, PageId, ItemIndex) VALUES ('aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa', "
            "'99999999-9999-9999-9999-999999999999', 0)");
    const auto original = testsupport::ReadFile(ProjectFile());
    const platform::FolderItem file(ProjectFile());
    auto& projects = ProjectManager::Instance();

    ASSERT_TRUE(projects.Open(file, false));
    EXPECT_TRUE(testsupport::ReadFile(Backup()) == original) << "the backup is not the file as it was";
    // The open cleans the file and drops the retired index, as every open does; the backup has both.
    EXPECT_EQ(Value(ProjectFile(), "SELECT count(*) FROM Page"), "1");
    EXPECT_EQ(
        Value(ProjectFile(), "SELECT count(*) FROM sqlite_master WHERE name = 'ImageFrameImageIdIndex'"),
        "0");
    EXPECT_EQ(Value(Backup(), "SELECT count(*) FROM Page"), "2");
    EXPECT_EQ(PageSize(ProjectFile()), platform::kLegacyDatabasePageSize) << "the open rewrote the file";

    // Closed without a change: the previous release can still open the file.
    projects.SaveProject("Saving");
    projects.CloseProject();
    EXPECT_EQ(PageSize(ProjectFile()), platform::kLegacyDatabasePageSize)
        << "a save without a change rewrote it";
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Backup_Wedding_v30_1KB.osd", "Wedding.osd"}));

    // Opened again and a photograph rated: the save after it writes the file in larger pages; the
    // backup stays the file as the previous release left it.
    ASSERT_TRUE(projects.Open(file, false));
    const auto photo = projects.GetImage(Guid(kPreviousReleasePhotoId));
    ASSERT_NE(photo, nullptr);
    photo->SetRating(5);
    ASSERT_EQ(Extensions::SaveRating(*photo), WriteOutcome::Written);
    EXPECT_EQ(PageSize(ProjectFile()), platform::kLegacyDatabasePageSize);
    projects.SaveProject("Saving");
    EXPECT_EQ(PageSize(ProjectFile()), platform::kDatabasePageSize);
    EXPECT_EQ(Value(ProjectFile(), "SELECT Rating FROM Images WHERE Id = ?",
                    {std::string(kPreviousReleasePhotoId)}),
              "5");
    EXPECT_EQ(Value(ProjectFile(), "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(testsupport::ReadFile(Backup()) == original);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Backup_Wedding_v30_1KB.osd", "Wedding.osd"}));
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    projects.CloseProject();
}

TEST_F(OneKilobytePages, AFileThatDoesNotReadWholeKeepsItsPagesAndItsBytes) {
    ASSERT_TRUE(Load());
    SavedAlbumPage(400);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const int indexPage = std::stoi(
        Value(ProjectFile(), "SELECT rootpage FROM sqlite_master WHERE name = 'DropZonePageIdIndex'"));
    const auto sound = testsupport::ReadFile(ProjectFile());
    struct Case {
        const char* name;
        std::size_t from; // the damaged bytes
        std::size_t to;
    };
    const std::size_t indexAt = static_cast<std::size_t>(indexPage - 1) * platform::kLegacyDatabasePageSize;
    const std::vector<Case> cases{
        {"a page of its rows", sound.size() - 600, sound.size() - 100},
        {"a page of an index", indexAt + 100, indexAt + 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = sound;
        for (std::size_t i = c.from; i < c.to; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        testsupport::WriteFile(ProjectFile(), bytes);
        AppLog::ResetForTesting();
        Manager().EnlargeProjectPages(platform::FolderItem(ProjectFile()));
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == bytes) << "the damaged file was rewritten";
        // Found damaged before any copy of it is written, and said so.
        const auto lines = AppLog::Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("keeps its pages of 1 KB: it is damaged"), std::string::npos)
            << lines.back();
        for (const auto& line : lines)
            EXPECT_EQ(line.find("PROJDB: Writing Wedding.osd"), std::string::npos) << line;
        // Nothing is left beside it but the backup its open kept: no part of a copy.
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Backup_Wedding_v30_1KB.osd", "Wedding.osd"}));
    }
}

TEST_F(OneKilobytePages, AKillDuringTheSaveThatEnlargesThePagesLeavesEitherWholeFile) {
    constexpr int kRuns = 20;
    ASSERT_TRUE(Load());
    auto page = SavedAlbumPage(300);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto oneKilobyte = testsupport::ReadFile(ProjectFile());
    // The file as the kill finds it: opened, with a photograph rated since, so that its next save
    // enlarges its pages.
    const auto openedAndChanged = [&] {
        testsupport::Connections()->CloseAllDatabaseConnections();
        std::filesystem::remove(Backup());
        testsupport::WriteFile(ProjectFile(), oneKilobyte);
        EXPECT_TRUE(Load());
        Execute("UPDATE Images SET Rating = 3 WHERE Id = ?", {std::string(kPreviousReleasePhotoId)});
        return testsupport::ReadFile(ProjectFile());
    };

    openedAndChanged();
    const auto saveTime = TimedSaveInChild(*page, 1);
    ASSERT_EQ(PageSize(ProjectFile()), platform::kDatabasePageSize);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> killPoint(0.0, 1.2 * saveTime.count());
    int oldFiles = 0;
    int newFiles = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto delay = std::chrono::microseconds(static_cast<long>(killPoint(random)));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", killed " +
                     std::to_string(delay.count()) + " us into a save of about " +
                     std::to_string(static_cast<long>(saveTime.count())) + " us");
        const auto before = openedAndChanged();
        const auto child = SaveInChild(*page, 1);
        ASSERT_EQ(child->NextLine(), "saving");
        std::this_thread::sleep_for(delay);
        child->Kill();

        const auto generation = GenerationAfterKill(page->Id(), 300);
        ASSERT_TRUE(generation.has_value());
        const int size = PageSize(ProjectFile());
        if (size == platform::kLegacyDatabasePageSize) {
            ++oldFiles;
            EXPECT_EQ(*generation, 0);
            EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == before);
        } else {
            ++newFiles;
            EXPECT_EQ(size, platform::kDatabasePageSize);
        }
        // Whatever a killed copy left beside the file goes at the next open.
        ASSERT_TRUE(Load());
        for (const auto& name : FolderNames())
            EXPECT_NE(name.rfind(".Wedding", 0), 0u) << name << " left beside the file";
    }
    std::cout << "kill points over " << static_cast<long>(saveTime.count()) << " us: " << oldFiles
              << " runs found the file of 1 KB pages, " << newFiles << " the new one\n";
}
