// Remembered export sizes: a new size, the subfolder each size names, and storage in the
// application database.
#include "SettingsFixture.h"

#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<BatchExportSize> ExportSize(const std::string& format, std::int32_t quality,
                                            std::int32_t maxSize) {
    auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
    size->Format = format;
    size->Quality = quality;
    size->MaxSize = maxSize;
    return size;
}

} // namespace

TEST(BatchExportSizeRecord, NewSizeLivesInTheApplicationDatabaseAndNamesNoFolder) {
    const BatchExportSize first(PersistenceManager::Instance());
    const BatchExportSize second(PersistenceManager::Instance());
    EXPECT_NE(first.Id(), second.Id());
    EXPECT_FALSE(first.Id().IsEmpty());
    EXPECT_FALSE(first.ProjectDb());
    EXPECT_EQ(first.DPI, 72);
    EXPECT_EQ(first.Format, "");
    EXPECT_EQ(first.MaxSize, 0);
    EXPECT_EQ(first.Quality, 0);
    EXPECT_EQ(first.LastUsed, std::nullopt);
    EXPECT_EQ(first.SubDirName(), "");
}

TEST(BatchExportSizeRecord, SubDirNameByFormat) {
    const struct {
        const char* format;
        std::int32_t quality;
        std::int32_t maxSize;
        const char* expected;
    } cases[] = {
        {"public.jpeg", 80, 2048, "jpg-80-2048px"},
        {"public.jpeg", 100, 0, "jpg-100-0px"},
        {"public.png", 80, 1024, "png-1024px"}, // the quality plays no part
        {"public.png", 0, 2048, "png-2048px"},
        {"public.tiff", 80, 2048, ""},
        {"JPEG", 80, 2048, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportSize(c.format, c.quality, c.maxSize)->SubDirName(), c.expected) << c.format;
}

class BatchExportSizeStorage : public SettingsTest {};

TEST_F(BatchExportSizeStorage, SubFolderIsCreatedOnceAndThenFound) {
    const platform::FolderItem parent(home.Root() / "export");
    ASSERT_TRUE(std::filesystem::create_directory(parent.NativePath()));
    const auto size = ExportSize("public.jpeg", 80, 2048);

    const auto made = size->SubFolder(parent);
    EXPECT_EQ(made.NativePath(), parent.NativePath() / "jpg-80-2048px");
    EXPECT_TRUE(made.IsFolder());
    testsupport::WriteFile(made.NativePath() / "kept.jpg", "x");

    const auto found = size->SubFolder(parent);
    EXPECT_EQ(found.NativePath(), made.NativePath());
    EXPECT_TRUE(std::filesystem::exists(found.NativePath() / "kept.jpg"));
}

TEST_F(BatchExportSizeStorage, SubFolderRefusesWhatNamesNoFolder) {
    const platform::FolderItem parent(home.Root());
    EXPECT_THROW(ExportSize("public.tiff", 80, 2048)->SubFolder(parent), FException);
    // A file where the folder belongs cannot take the pictures.
    testsupport::WriteFile(home.Root() / "png-1024px", "not a folder");
    EXPECT_THROW(ExportSize("public.png", 80, 1024)->SubFolder(parent), FException);
}

TEST_F(BatchExportSizeStorage, SavedSizeReadsBackWithItsOwnIdAndIsUpdatedInPlace) {
    auto size = ExportSize("public.jpeg", 85, 1600);
    size->DPI = 300;
    size->LastUsed = Date::FromSQLDateTimeUtc("2025-03-01 10:00:00");
    size->Save(SaveFlags::None);

    auto listed = Settings().GetBatchExportSizes();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->Id(), size->Id());
    EXPECT_EQ(listed[0]->DPI, 300);
    EXPECT_EQ(listed[0]->Format, "public.jpeg");
    EXPECT_EQ(listed[0]->Quality, 85);
    EXPECT_EQ(listed[0]->MaxSize, 1600);
    EXPECT_EQ(listed[0]->LastUsed, size->LastUsed);
    EXPECT_EQ(listed[0]->SubDirName(), "jpg-85-1600px");

    // Using the size again stores its new date in the same row.
    size->LastUsed = Date::FromSQLDateTimeUtc("2025-04-01 10:00:00");
    size->Save(SaveFlags::None);
    listed = Settings().GetBatchExportSizes();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->LastUsed, size->LastUsed);
}
