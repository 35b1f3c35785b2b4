// "Write Rating and Keywords to File" killed outright (kill -9) part way through a shoot: the
// project shows the stars, the files written so far hold them, and the next start names the
// photographs whose files do not, by the names the project shows, each with its folder, in the
// film strip's order, from the record of running work the write entered before its first file.
#include "ChildProcess.h"

#include "app/App.h"
#include "imaging/helpers/XMPData.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/AppFixture.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

using namespace reliability;

namespace {

constexpr int kRatedPhotos = 9;
// The writes the child makes before it is killed, at the pace of a slow card.
constexpr int kWrittenBeforeTheKill = 3;

class KilledRatingWrite : public testsupport::RegisteredAppTest {
protected:
    KilledRatingWrite() {
        project = std::make_shared<Project>("Shoot");
        project->AttachEngine(PersistenceManager::Instance());
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Shoot.osd");
        project->Save(SaveFlags::None);
        SettingsManager::Instance().SetPreference(
            GlobalDefs::kImageSortFieldPreference,
            Variant(static_cast<std::int32_t>(GlobalDefs::EnumImageSortField::Name)));
        // Two bodies whose file names clash, the second's shown with "(2)" as the import names it.
        for (int i = 1; i <= kRatedPhotos; ++i) {
            const std::string body = i % 2 == 0 ? "Body B" : "Body A";
            const auto file =
                home.Root() / "shoot" / body / ("IMG_" + std::to_string(100 + (i + 1) / 2) + ".JPG");
            std::filesystem::create_directories(file.parent_path());
            testsupport::FixtureJpeg photo;
            photo.width = 640;
            photo.height = 480;
            testsupport::WriteFixtureJpeg(file, photo);
            auto image =
                std::make_shared<Image>(nullptr, file.filename().string(), file.string(), std::nullopt);
            if (body == "Body B")
                image->SetFileName("IMG_" + std::to_string(100 + (i + 1) / 2) + " (2).JPG");
            image->SetRating(4);
            images.push_back(image);
        }
    }
    ~KilledRatingWrite() override { testsupport::Connections()->CloseAllDatabaseConnections(); }

    std::shared_ptr<Project> project;
    std::vector<std::shared_ptr<Image>> images;
};

} // namespace

TEST_F(KilledRatingWrite, TheNextStartNamesThePhotographsWhoseFilesTheKilledWriteDidNotReach) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    ChildProcess child([this](int toParent) {
        auto services = ProjectImageFiles::Current();
        const auto write = services.WriteXmp;
        services.WriteXmp = [write, toParent, written = 0](const std::string& path, std::int32_t rating,
                                                           const std::vector<std::string>& keywords) mutable {
            // Past the first writes the card is slow: the kill lands while the next one waits.
            if (written == kWrittenBeforeTheKill)
                std::this_thread::sleep_for(std::chrono::seconds(30));
            write(path, rating, keywords);
            ChildProcess::Tell(toParent, std::to_string(++written));
        };
        ProjectImageFiles::Register(services);
        ProjectManager::Instance().ImageRecords().WriteImageMetaData(images);
        platform::RunEventsUntil([] { return false; }, std::chrono::seconds(60));
        return 0;
    });
    ASSERT_EQ(child.WaitForCount(kWrittenBeforeTheKill), kWrittenBeforeTheKill);
    // The count is kept as each file is done, after the line that tells it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    child.Kill();

    std::vector<std::string> unwritten;
    for (const auto& image : images) {
        ImageHelper::XMPData xmp(image->FolderPath());
        ASSERT_NO_THROW(xmp.ReadFile());
        if (xmp.Rating() != 4)
            unwritten.push_back(image->FileName() + " in " +
                                std::filesystem::path(image->FolderPath()).parent_path().string());
    }
    ASSERT_EQ(unwritten.size(), static_cast<std::size_t>(kRatedPhotos - kWrittenBeforeTheKill));

    // The next start.
    const auto left = App::LeftUndoneLines(ProjectManager::Instance().Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    std::string named;
    // The film strip shows them by name: a second body's "(2)" before the first's.
    std::sort(unwritten.begin(), unwritten.end());
    for (const auto& name : unwritten)
        named += (named.empty() ? "" : ", ") + name;
    EXPECT_EQ(left[0], "The rating and keywords of " + std::to_string(unwritten.size()) +
                           " photographs were not written into their files: the program ended, or their "
                           "project was closed, first (" +
                           named + "). Choose them and use Write Rating and Keywords to File again.");
    EXPECT_TRUE(ProjectManager::Instance().Work().ReadLeftUndone().Told().empty()) << "told once";
}
