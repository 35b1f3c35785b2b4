// A writer killed (SIGKILL) in the middle of its work: the project file and the exported picture
// hold either what they held before or everything the writer meant to write, never a mixture.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace reliability;

class InterruptedProjectSave : public PageGenerationsTest {};

TEST_F(InterruptedProjectSave, TheFileHoldsTheLastWholeSaveAfterTheSaverIsKilled) {
    auto page = MakePage(1200);
    page->Save(SaveFlags::None);
    for (const int delayMilliseconds : {0, 2, 7, 15, 40}) {
        SCOPED_TRACE("killed " + std::to_string(delayMilliseconds) + " ms into a save");
        testsupport::Connections()->CloseAllDatabaseConnections();
        ChildProcess child([&](int toParent) {
            for (int generation = 1;; ++generation) {
                SetGeneration(*page, generation);
                ChildProcess::Tell(toParent, std::to_string(generation));
                page->Save(SaveFlags::None);
            }
            return 0;
        });
        // Into the second save, so that the first has committed at least once.
        int started = child.WaitForCount(2);
        ASSERT_GE(started, 2) << "the saver ended early";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        child.Kill();
        started = child.LastCount(started);

        EXPECT_EQ(IntegrityCheck(), "ok");
        const auto stored = StoredPage(page->Id());
        ASSERT_TRUE(stored.generation.has_value()) << "rows of two saves in the file";
        EXPECT_TRUE(*stored.generation == started || *stored.generation == started - 1)
            << "stored " << *stored.generation << ", saving " << started;
        EXPECT_EQ(stored.zones, 1200);
    }
    // The program can carry on with the file.
    testsupport::Connections()->CloseAllDatabaseConnections();
    SetGeneration(*page, 500);
    page->Save(SaveFlags::None);
    EXPECT_EQ(StoredPage(page->Id()).generation, 500);
}

TEST(InterruptedExport, TheTargetHoldsTheOldFileOrTheWholeNewOneAfterTheExporterIsKilled) {
    testsupport::TempHome home;
    const auto target = home.Root() / "Page 1.jpg";
    JpgExporter exporter;
    exporter.SaveFile(platform::FolderItem(target), ImageHelper::CreateLargePicture(64, 48, false), 300);
    const auto before = testsupport::ReadFile(target);

    // Noise, so that writing the new file takes long enough to be cut short.
    auto noise = platform::Picture::Create(2400, 1600, 32);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise->Height(); ++y)
        for (int x = 0; x < noise->Width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise->SetPixel(x, y, state >> 8);
        }
    const auto picture = ImageHelper::CreateLargePicture(*noise);

    int replaced = 0;
    for (const int delayMilliseconds : {0, 20, 60, 120, 250, 600}) {
        SCOPED_TRACE("killed " + std::to_string(delayMilliseconds) + " ms into an export");
        ChildProcess child([&](int toParent) {
            ChildProcess::Tell(toParent, "writing");
            exporter.SaveFile(platform::FolderItem(target), picture, 300);
            ChildProcess::Tell(toParent, "written");
            return 0;
        });
        ASSERT_EQ(child.NextLine(), "writing");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        child.Kill();

        const auto after = testsupport::ReadFile(target);
        if (after == before)
            continue;
        ++replaced;
        const auto header = ImageHelper::ReadJPEGHeader(target);
        ASSERT_TRUE(header.has_value()) << "a broken file took the target's place";
        EXPECT_EQ(header->Width, 2400);
        EXPECT_EQ(header->Height, 1600);
        ASSERT_GE(after.size(), 2u);
        EXPECT_EQ(after.substr(after.size() - 2), std::string("\xFF\xD9")) << "the new file is cut short";
        // The next round starts from the old file again.
        exporter.SaveFile(platform::FolderItem(target), ImageHelper::CreateLargePicture(64, 48, false), 300);
        ASSERT_EQ(testsupport::ReadFile(target), before);
    }
    RecordProperty("replaced", replaced);
}
