// The application wires the export panels to the services above them: the order count refuses to
// answer without a project database instead of claiming the album has no orders, and the brander's
// batch export reads the further photographs as the image import does.
#include "app/ExportPanelServices.h"
#include "app/App.h"
#include "core/types/FException.h"
#include "model/project/Image.h"
#include "platform/FolderItem.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ExportPanelServices, TheOrderCountWithoutAProjectDatabaseIsAnError) {
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::ScopedDialogs dialogs;
    {
        App app{testsupport::Connections()};
        const auto services = AlbumExportPanelServices();
        ASSERT_TRUE(services.DirectExportQuality);
        ASSERT_TRUE(services.CountOrders);
        EXPECT_THROW(services.CountOrders("6F9619FF-8B86-D011-B42D-00C04FC964FF"), FException);
    }
}

TEST(ExportPanelServices, TheBrandersExportReadsAFurtherPhotographAndNothingOfADamagedFile) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::FixtureJpeg jpeg;
    jpeg.width = 64;
    jpeg.height = 48;
    const auto photo = home.Root() / "Second shooter" / "IMG_0001.JPG";
    std::filesystem::create_directories(photo.parent_path());
    testsupport::WriteFixtureJpeg(photo, jpeg);
    const auto damaged = photo.parent_path() / "IMG_0002.JPG";
    std::ofstream(damaged) << "not a photograph";

    const auto services = BranderExportPanelServices();
    ASSERT_TRUE(services.ImportImage);
    const auto image = services.ImportImage(platform::FolderItem(photo));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FileName(), "IMG_0001.JPG");
    EXPECT_EQ(image->OriginalWidth(), 64);
    EXPECT_EQ(image->OriginalHeight(), 48);
    EXPECT_FALSE(services.ImportImage(platform::FolderItem(damaged)));
    EXPECT_FALSE(services.OpenFolder) << "the export folder opens in the desktop's file browser";
    EXPECT_FALSE(services.RunExport) << "the export runs in its progress window";
}

} // namespace
