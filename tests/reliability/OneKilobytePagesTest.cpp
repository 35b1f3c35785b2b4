// Project files written by earlier releases in 1 KB pages: they open as they are, and their next
// save writes them in 4 KB pages, after a backup, through a copy that takes the file's place only
// once whole; a kill at any point of that save leaves a file that opens with one save or the
// other.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/log/AppLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

using namespace reliability;

class OneKilobytePages : public PageGenerationsTest {
protected:
    std::filesystem::path Backup() const {
        return ProjectFile().parent_path() / "Backup_Wedding_v30_1KB.osd";
    }
    bool Load() {
        const auto info = Info(ProjectFile());
        return Manager().LoadProjectDatabase(&info);
    }
    // A saved page of an album: loading a project removes the pages that belong to nothing.
    std::shared_ptr<CanvasContent> SavedAlbumPage(int zones) {
        auto page = MakePage(zones);
        page->ProjectItemId = Guid(); // a new, random id
        page->Save(SaveFlags::None);
        const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
        EXPECT_TRUE(db->Connect() &&
                    db->SQLExecute("INSERT INTO ProjectItem (Id, Type, Name) VALUES (?, 1, 'Album')",
                                   {page->ProjectItemId.GuidString()}))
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

TEST_F(OneKilobytePages, AFileOpensUnchangedAndItsNextSaveWritesItInLargerPagesAfterABackup) {
    auto page = SavedAlbumPage(200);
    SetGeneration(*page, 1);
    page->Save(SaveFlags::None);
    ASSERT_EQ(PageSize(ProjectFile()), platform::kDatabasePageSize) << "a new project file";
    WriteInOneKilobytePages(ProjectFile());
    const auto written = testsupport::ReadFile(ProjectFile());

    ASSERT_TRUE(Load());
    EXPECT_EQ(StoredPage(page->Id()).generation, 1);
    EXPECT_EQ(PageSize(ProjectFile()), platform::kLegacyDatabasePageSize);
    EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == written) << "opening changed the file";
    EXPECT_FALSE(std::filesystem::exists(Backup()));

    SetGeneration(*page, 2);
    page->Save(SaveFlags::None);
    EXPECT_EQ(PageSize(ProjectFile()), platform::kDatabasePageSize);
    const auto stored = StoredPage(page->Id());
    EXPECT_EQ(stored.generation, 2);
    EXPECT_EQ(stored.zones, 200);
    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_TRUE(testsupport::ReadFile(Backup()) == written) << "the backup holds the file as it was";
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Backup_Wedding_v30_1KB.osd", "Wedding.osd"}));

    // The file opens as any current one, and later saves leave the backup alone.
    ASSERT_EQ(Manager().ProjectFileProblem(platform::FolderItem(ProjectFile())), "");
    ASSERT_TRUE(Load());
    SetGeneration(*page, 3);
    page->Save(SaveFlags::None);
    EXPECT_EQ(StoredPage(page->Id()).generation, 3);
    EXPECT_TRUE(testsupport::ReadFile(Backup()) == written);
}

TEST_F(OneKilobytePages, AFileThatDoesNotCopyWholeKeepsItsPagesAndItsBytes) {
    auto page = SavedAlbumPage(400);
    WriteInOneKilobytePages(ProjectFile());
    // The last page damaged: the file still connects, but its rows do not read whole.
    auto bytes = testsupport::ReadFile(ProjectFile());
    for (std::size_t i = bytes.size() - 600; i < bytes.size() - 100; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    {
        std::ofstream out(ProjectFile(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    AppLog::ResetForTesting();
    Manager().EnlargeProjectPages(platform::FolderItem(ProjectFile()));
    platform::CloseAllDatabaseConnections();
    EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == bytes);
    const auto lines = AppLog::Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("keeps its pages of 1 KB"), std::string::npos) << lines.back();
    // Nothing is left beside it: no backup, no part of a copy.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Wedding.osd"}));
}

TEST_F(OneKilobytePages, AKillDuringTheSaveThatEnlargesThePagesLeavesEitherWholeFile) {
    constexpr int kRuns = 20;
    auto page = SavedAlbumPage(300);
    WriteInOneKilobytePages(ProjectFile());
    const auto oneKilobyte = testsupport::ReadFile(ProjectFile());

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
        platform::CloseAllDatabaseConnections();
        std::filesystem::remove(Backup());
        {
            std::ofstream out(ProjectFile(), std::ios::binary | std::ios::trunc);
            out << oneKilobyte;
        }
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
            EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == oneKilobyte);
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
