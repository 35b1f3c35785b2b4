// Writes that run out of room (the file size limit of the writing process, as a full disk would
// stop them) report the failure and leave the file as it was.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "online/orders/Manifest.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace reliability;

namespace {

enum Outcome { kRaised = 0, kNoError = 1, kOtherError = 2, kRaisedWithoutMessage = 3 };

// In the child: further writes past `bytes` into any file fail (EFBIG) instead of ending the
// process.
void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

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

} // namespace

class FullDisk : public PageGenerationsTest {};

TEST_F(FullDisk, AProjectSaveThatCannotGrowTheFileRaisesAndLeavesTheLastSave) {
    auto page = MakePage(20);
    page->Save(false, false);
    platform::CloseAllDatabaseConnections();
    const auto size = std::filesystem::file_size(ProjectFile());

    ChildProcess child([&](int) {
        LimitFileSize(size);
        for (int i = 0; i < 4000; ++i)
            page->Children.push_back(DropZone::Create(0, 0, 0.5, 0.5, page->Id()));
        SetGeneration(*page, 1);
        return Outcome([&] { page->Save(false, false); });
    });
    EXPECT_EQ(child.Wait(), kRaised);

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
        LimitFileSize(before.size() + 1024);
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
        LimitFileSize(before.size() + 100);
        Manifest bigger;
        bigger.OrderId = "o-1";
        bigger.Files.assign(200, platform::JSONItem::Parse(R"({"fileData":"page.jpg","posX":0.25})"));
        return Outcome([&] { bigger.WriteManifest(GlobalDefs::UploadStatus::Uploading); });
    });
    EXPECT_EQ(child.Wait(), kRaised);
    EXPECT_EQ(testsupport::ReadFile(folder / Manifest::kFileName), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"manifest.json"}) << "a partial file was left";
}
