// The desktop asks the program to end (TERM) while the brander's batch export writes a shoot: the
// export stops at the file in hand, every file it wrote is whole, and the next start tells how far
// it came and where, as it does for an import and for ratings not yet written.
#include "ChildProcess.h"

#include "brander/model/BranderPage.h"
#include "core/extensions/TextExtensions.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/BatchExportWindow.h"
#include "export/run/ExportRun.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/LeftUndone.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/ModalRun.h"
#include "platform/Timer.h"
#include "platform/db/SqlConnection.h"
#include "support/AppFixture.h"
#include "support/CameraPhotos.h"
#include "support/FileImageServices.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace reliability;

namespace {

constexpr int kBrandedPages = 30;

class KilledBranderBatch : public testsupport::RegisteredAppTest {
protected:
    KilledBranderBatch() {
        project = std::make_shared<Project>("Shoot");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Shoot.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance().SetCurrentBrander(brander);
        for (int i = 1; i <= kBrandedPages; ++i) {
            const auto photo = testsupport::CameraPhoto(
                home.Root() / "shoot", "card", "IMG_" + std::to_string(1000 + i) + ".JPG", 0x806040, 120, 80);
            pages.push_back(std::make_shared<BranderPage>(brander->Id(), photo));
        }
        auto size = std::make_shared<BatchExportSize>();
        size->Format = BatchExportSize::kJpegFormat;
        size->MaxSize = 200;
        size->Quality = 80;
        sizes.push_back(size);
        std::filesystem::create_directories(folder);
    }

    std::filesystem::path folder = home.Root() / "Branded";
    std::shared_ptr<Project> project;
    std::shared_ptr<ProjectItem> brander =
        std::make_shared<ProjectItem>(GlobalDefs::EnumSubProjects::ImageBrander, "Brand");
    std::vector<std::shared_ptr<CanvasContent>> pages;
    std::vector<std::shared_ptr<BatchExportSize>> sizes;
    testsupport::FileImageServices fromFiles;
};

} // namespace

TEST_F(KilledBranderBatch, TermDuringABatchStopsItWithItsFilesWholeAndIsToldAtTheNextStart) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    ChildProcess child([this](int toParent) {
        // The subfolders are made as the export run makes them before the first file.
        if (!ExportRun::PrepareFolder(platform::FolderItem(folder),
                                      BatchExportTimer::PlanFiles(pages, {}, sizes))
                 .empty())
            return 1;
        BatchExportWindow window(ProjectManager::Instance(), platform::FolderItem(folder), pages, sizes,
                                 std::nullopt);
        // The rest of the batch goes at the pace of camera files, so that the TERM lands in the
        // middle of it however late a loaded machine delivers it.
        bool told = false;
        platform::Timer pace;
        pace.SetPeriod(10);
        pace.SetAction([&] {
            if (told)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            else if (window.ProgressValue() >= 2) {
                told = true;
                ChildProcess::Tell(toParent, "writing");
            }
        });
        pace.SetMode(platform::Timer::Mode::Multiple);
        // As the brander's export holds its window up: until it closes or the program ends.
        platform::RunDesktopEventsUntil(
            [&] { return window.IsClosed() || platform::Application::QuitRequested(); },
            std::chrono::minutes(2));
        window.Close();
        ChildProcess::Tell(toParent, "ended " + std::to_string(window.ProgressValue()));
        return platform::Application::QuitRequested() ? 0 : 1;
    });
    ASSERT_EQ(child.NextLine(), "writing");
    ::kill(child.Pid(), SIGTERM);
    const auto ended = child.NextLine();
    EXPECT_EQ(child.Wait(), 0);
    ASSERT_EQ(ended.rfind("ended ", 0), 0u) << ended;
    const int written = std::stoi(ended.substr(6));
    EXPECT_GE(written, 2);
    EXPECT_LT(written, kBrandedPages) << "the batch went on to its end";

    int whole = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            EXPECT_TRUE(testsupport::ReadJpeg(testsupport::ReadFile(entry.path()))) << entry.path();
            ++whole;
        }
    EXPECT_EQ(whole, written);
    SettingsManager::Instance().ClearPreferenceCache();
    const auto left = LeftUndone::Take(SettingsManager::Instance());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0],
              Extensions::ReplaceFirst(
                  Extensions::ReplaceFirst(Extensions::ReplaceFirst(ExportWindow::ExportWindow::kStoppedAtEnd,
                                                                    "{0}", std::to_string(written)),
                                           "{1}", std::to_string(kBrandedPages)),
                  "{2}", folder.string()));
}
