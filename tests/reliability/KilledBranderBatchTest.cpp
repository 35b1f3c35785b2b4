// The desktop asks the program to end (TERM), or it is killed outright (kill -9), while the
// brander's batch export writes a shoot through the export run: every file it wrote is whole, and
// the next start tells how far it came and where, however the program ended, from the record of
// running work the run entered before its first file.
#include "ChildProcess.h"

#include "app/App.h"
#include "brander/model/BranderPage.h"
#include "core/extensions/TextExtensions.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/BatchExportWindow.h"
#include "export/run/ExportRun.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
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

#include <sched.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace reliability;

namespace {

constexpr int kBrandedPages = 30;

class KilledBranderBatch : public testsupport::RegisteredAppTest {
protected:
    KilledBranderBatch() {
        project = std::make_shared<Project>(PersistenceManager::Instance(), "Shoot");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Shoot.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance().SetCurrentBrander(brander);
        for (int i = 1; i <= kBrandedPages; ++i) {
            const auto photo = testsupport::CameraPhoto(
                home.Root() / "shoot", "card", "IMG_" + std::to_string(1000 + i) + ".JPG", 0x806040, 120, 80);
            pages.push_back(
                std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), photo));
        }
        auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
        size->Format = BatchExportSize::kJpegFormat;
        size->MaxSize = 200;
        size->Quality = 80;
        sizes.push_back(size);
        std::filesystem::create_directories(folder);
    }

    std::filesystem::path folder = home.Root() / "Branded";
    std::shared_ptr<Project> project;
    std::shared_ptr<ProjectItem> brander = std::make_shared<ProjectItem>(
        PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::ImageBrander, "Brand");
    std::vector<std::shared_ptr<CanvasContent>> pages;
    std::vector<std::shared_ptr<BatchExportSize>> sizes;
    testsupport::FileImageServices fromFiles;
};

// The brander's batch as its export panel runs it: through the export run, written behind its
// progress window, which `whileShown` follows until it closes or the program ends.
class BatchRun final : public ExportRun::Module {
public:
    BatchRun(std::vector<std::shared_ptr<CanvasContent>> pages,
             std::vector<std::shared_ptr<BatchExportSize>> sizes,
             std::function<void(BatchExportWindow&)> whileShown)
        : mPages(std::move(pages)), mSizes(std::move(sizes)), mWhileShown(std::move(whileShown)) {}

    ExportRun::Plan PlanFiles() override { return BatchExportTimer::PlanFiles(mPages, {}, mSizes); }
    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& plan) override {
        BatchExportWindow window(ProjectManager::Instance(), *Writing(), folder, mPages, mSizes,
                                 std::nullopt);
        window.TimerWorker().SetFolderOpener([](const platform::FolderItem&) {});
        window.TimerWorker().SetPlan(plan);
        window.SetEndsQuietly(true);
        mWhileShown(window);
        window.Close();
        return window.TimerWorker().Report();
    }

private:
    std::vector<std::shared_ptr<CanvasContent>> mPages;
    std::vector<std::shared_ptr<BatchExportSize>> mSizes;
    std::function<void(BatchExportWindow&)> mWhileShown;
};

// The calling process runs on at most two of the cores it may use.
void KeepToTwoCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    cpu_set_t kept;
    CPU_ZERO(&kept);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &kept);
            ++taken;
        }
    ::sched_setaffinity(0, sizeof kept, &kept);
}

} // namespace

TEST_F(KilledBranderBatch, ABatchEndedPartWayByTermOrKillIsToldAtTheNextStartWithItsFilesWhole) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "TERM" : "kill -9");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        testsupport::Connections()->CloseAllDatabaseConnections();
        ChildProcess child([this](int toParent) {
            // The batch writes ahead on as many workers as the process has cores, twice as many
            // photographs in hand: on a machine of many cores the whole batch would be written before
            // the signal came. Two cores keep it writing, side by side, while the signal lands.
            KeepToTwoCores();
            // The rest of the batch goes at the pace of camera files, so that the signal lands in
            // the middle of it however late a loaded machine delivers it. The pace takes its turn
            // at every pass of the loop, as the batch's reports do: small files written ahead on
            // every core are reported as fast as the loop comes round.
            BatchRun run(pages, sizes, [toParent](BatchExportWindow& window) {
                bool told = false;
                platform::Timer pace;
                pace.SetPeriod(0);
                pace.SetAction([&] {
                    if (told)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    else if (window.ProgressValue() >= 2) {
                        told = true;
                        ChildProcess::Tell(toParent, "writing");
                    }
                });
                pace.SetMode(platform::Timer::Mode::Multiple);
                platform::RunDesktopEventsUntil(
                    [&] { return window.IsClosed() || platform::Application::QuitRequested(); },
                    std::chrono::minutes(2));
            });
            ExportRun::Run(run, platform::FolderItem(folder), ProjectManager::Instance().Work());
            ChildProcess::Tell(toParent, "ended");
            return platform::Application::QuitRequested() ? 0 : 1;
        });
        ASSERT_EQ(child.NextLine(), "writing");
        ::kill(child.Pid(), signal);
        if (signal == SIGTERM) {
            EXPECT_EQ(child.NextLine(), "ended");
            EXPECT_EQ(child.Wait(), 0);
        } else {
            EXPECT_EQ(child.Wait(), -SIGKILL);
        }

        int whole = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
                EXPECT_TRUE(testsupport::ReadJpeg(testsupport::ReadFile(entry.path()))) << entry.path();
                ++whole;
            }
        EXPECT_GE(whole, 2);
        EXPECT_LT(whole, kBrandedPages) << "the batch went on to its end";
        // The next start.
        const auto left = App::LeftUndoneLines(ProjectManager::Instance().Work().ReadLeftUndone().Told());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0],
                  Extensions::ReplaceFirst(
                      Extensions::ReplaceFirst(
                          Extensions::ReplaceFirst(ExportRun::kStoppedAtEnd, "{0}", std::to_string(whole)),
                          "{1}", std::to_string(kBrandedPages)),
                      "{2}", folder.string()));
        EXPECT_TRUE(ProjectManager::Instance().Work().ReadLeftUndone().Told().empty()) << "told once";
    }
}
