// Writes that run out of room (a small file system filled up, where the machine lets the test
// mount one, and the file size limit of the writing process) report the failure and leave the
// file as it was.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "online/orders/Manifest.h"
#include "persistence/engine/PendingWrites.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <sys/mount.h>

using namespace reliability;

namespace {

enum Outcome { kRaised = 0, kNoError = 1, kOtherError = 2, kRaisedWithoutMessage = 3 };

template <typename Write> int Outcome(Write write) {
    try {
        write();
    } catch (const FException& e) {
        return e.Message().empty() ? kRaisedWithoutMessage : kRaised;
    } catch (...) {
        return kOtherError;
    }
    return kNoError;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A small memory file system mounted on a folder for the life of the object, where the machine
// allows mounting (root, or a container that permits it).
class SmallFileSystem {
public:
    // nullptr, with the system's reason, when the mount is refused.
    static std::unique_ptr<SmallFileSystem> Mount(const std::filesystem::path& folder, std::size_t bytes,
                                                  std::string& refusal) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            refusal = std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<SmallFileSystem>(new SmallFileSystem(folder));
    }
    ~SmallFileSystem() {
        platform::CloseAllDatabaseConnections();
        ::umount2(mFolder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Takes all the room left but `keep` bytes (to the file system's block) in one file.
    void Fill(const std::filesystem::path& file, std::size_t keep) {
        {
            std::ofstream out(file, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
            }
        }
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - keep);
    }

private:
    explicit SmallFileSystem(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    std::filesystem::path mFolder;
};

} // namespace

class FullDisk : public PageGenerationsTest {};

TEST_F(FullDisk, ASaveOnAFullFileSystemRaisesAndLeavesTheLastSaveOpenable) {
    // The project file is made again on a small file system mounted over its folder.
    platform::CloseAllDatabaseConnections();
    Manager().SetProjectDataFile(std::nullopt);
    std::string refusal;
    auto disk = SmallFileSystem::Mount(ProjectFile().parent_path(), 4 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    const auto info = Info(ProjectFile());
    Manager().CreateProjectDatabase(info);
    ASSERT_TRUE(Manager().LoadProjectDatabase(&info));
    auto page = MakePage(20);
    page->Save(SaveFlags::None);
    const auto filler = ProjectFile().parent_path() / "filler";
    disk->Fill(filler, 32 * 1024);

    for (int i = 0; i < 4000; ++i)
        page->Children.push_back(DropZone::Create(0, 0, 0.5, 0.5, page->Id()));
    SetGeneration(*page, 1);
    // Kept to be made again, never reported as done.
    EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);
    const auto problems = PendingWrites::Instance().Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Reason, PendingWrites::Cause::DiskFull) << problems[0].Detail;

    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(ProjectFile())), "");
    const auto stored = StoredPage(page->Id());
    EXPECT_EQ(stored.generation, 0);
    EXPECT_EQ(stored.zones, 20);

    // Once there is room again, the same save goes through.
    std::filesystem::remove(filler);
    platform::CloseAllDatabaseConnections();
    page->Save(SaveFlags::None);
    const auto saved = StoredPage(page->Id());
    EXPECT_EQ(saved.generation, 1);
    EXPECT_EQ(saved.zones, 4020);
}

TEST_F(FullDisk, AProjectSaveThatCannotGrowTheFileRaisesAndLeavesTheLastSave) {
    auto page = MakePage(20);
    page->Save(SaveFlags::None);
    platform::CloseAllDatabaseConnections();
    const auto size = std::filesystem::file_size(ProjectFile());

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(size);
        for (int i = 0; i < 4000; ++i)
            page->Children.push_back(DropZone::Create(0, 0, 0.5, 0.5, page->Id()));
        SetGeneration(*page, 1);
        return page->Save(SaveFlags::None) == WriteOutcome::Pending ? kRaised : kNoError;
    });
    EXPECT_EQ(child.Wait(), kRaised) << "kept, not reported as done";

    EXPECT_EQ(IntegrityCheck(), "ok");
    const auto stored = StoredPage(page->Id());
    EXPECT_EQ(stored.generation, 0);
    EXPECT_EQ(stored.zones, 20);
}

TEST(FullDiskExport, AnExportThatCannotBeWrittenRaisesAndLeavesTheOldFileAlone) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Export";
    std::filesystem::create_directories(folder);
    const auto target = folder / "Page 1.jpg";
    JpgExporter exporter;
    exporter.SaveFile(platform::FolderItem(target), ImageHelper::CreateLargePicture(32, 24, false), 300);
    const auto before = testsupport::ReadFile(target);

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(before.size() + 1024);
        auto picture = ImageHelper::CreateLargePicture(1200, 900, false);
        picture->SetForeColor(0x00C08040);
        picture->FillOval(0, 0, 1200, 900);
        return Outcome([&] { exporter.SaveFile(platform::FolderItem(target), picture, 300); });
    });
    EXPECT_EQ(child.Wait(), kRaised);
    EXPECT_EQ(testsupport::ReadFile(target), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"Page 1.jpg"}) << "a partial file was left";
}

TEST(FullDiskManifest, AManifestThatCannotBeWrittenRaisesAndLeavesTheOldOneAlone) {
    testsupport::TempHome home;
    Manifest manifest;
    manifest.OrderId = "o-1";
    manifest.WriteManifest(GlobalDefs::UploadStatus::Pending);
    const auto folder = AppConfig::OrdersFolder().NativePath() / "o-1";
    const auto before = testsupport::ReadFile(folder / Manifest::kFileName);

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(before.size() + 100);
        Manifest bigger;
        bigger.OrderId = "o-1";
        bigger.Files.assign(200, platform::JSONItem::Parse(R"({"fileData":"page.jpg","posX":0.25})"));
        return Outcome([&] { bigger.WriteManifest(GlobalDefs::UploadStatus::Uploading); });
    });
    EXPECT_EQ(child.Wait(), kRaised);
    EXPECT_EQ(testsupport::ReadFile(folder / Manifest::kFileName), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"manifest.json"}) << "a partial file was left";
}
