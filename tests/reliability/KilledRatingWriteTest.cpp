// "Write Rating and Keywords to File" killed outright (kill -9) part way through a shoot: the
// project shows the stars, the files written so far hold them, and the next start names the
// photographs whose files do not, by their files on disk, in the film strip's order, and those the
// write refused with why, from the record of running work the write entered before its first file.
#include "ChildProcess.h"

#include "app/App.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "imaging/helpers/XMPData.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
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

class KilledRatingWrite : public testsupport::RegisteredAppTest {
protected:
    KilledRatingWrite() {
        project = std::make_shared<Project>(PersistenceManager::Instance(), "Shoot");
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
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr,
                                                 file.filename().string(), file.string(), std::nullopt);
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

struct KillCase {
    const char* name;
    // The writes the child makes before it is killed while the next waits, at the pace of a slow
    // card.
    int writtenBeforeTheKill;
};

class KilledRatingWriteAt : public KilledRatingWrite, public testing::WithParamInterface<KillCase> {};

// Killed part way, or while the last photograph is written (the note must not go before it is),
// with a photograph the write refused on the way (its file is no JPEG): the next start names the
// photographs not written by their files on disk, in the film strip's order, and the one refused
// with why.
TEST_P(KilledRatingWriteAt, TheNextStartNamesThePhotographsTheKilledWriteDidNotReachAndThoseItRefused) {
    const int killedAt = GetParam().writtenBeforeTheKill;
    // The first photograph written is no JPEG: the write refuses it and goes on.
    std::vector<std::shared_ptr<Image>> inStrip = images;
    std::sort(inStrip.begin(), inStrip.end(),
              [](const auto& a, const auto& b) { return a->FileName() < b->FileName(); });
    const auto damaged = images.front();
    testsupport::WriteFile(damaged->FolderPath(), "not a photograph");
    testsupport::Connections()->CloseAllDatabaseConnections();
    ChildProcess child([this, killedAt](int toParent) {
        auto services = ProjectImageFiles::Current();
        const auto write = services.WriteXmp;
        services.WriteXmp = [write, toParent, killedAt,
                             done = 0](const std::string& path, std::int32_t rating,
                                       const std::vector<std::string>& keywords) mutable {
            if (done == killedAt)
                std::this_thread::sleep_for(std::chrono::seconds(30));
            ++done;
            try {
                write(path, rating, keywords);
            } catch (...) {
                ChildProcess::Tell(toParent, std::to_string(done));
                throw;
            }
            ChildProcess::Tell(toParent, std::to_string(done));
        };
        ProjectImageFiles::Register(services);
        ProjectManager::Instance().ImageRecords().WriteImageMetaData(images);
        platform::RunEventsUntil([] { return false; }, std::chrono::seconds(60));
        return 0;
    });
    ASSERT_EQ(child.WaitForCount(killedAt), killedAt);
    // The count is kept as each file is done, after the line that tells it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    child.Kill();

    std::vector<std::string> unwritten;
    for (const auto& image : inStrip) {
        if (image == damaged)
            continue;
        ImageHelper::XMPData xmp(image->FolderPath());
        ASSERT_NO_THROW(xmp.ReadFile());
        if (xmp.Rating() != 4)
            unwritten.push_back(image->FolderPath());
    }
    ASSERT_EQ(unwritten.size(), static_cast<std::size_t>(kRatedPhotos - killedAt));

    // The next start.
    const auto left = App::LeftUndoneLines(ProjectManager::Instance().Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    std::string named;
    // The film strip shows them by name: a second body's "(2)" before the first's.
    for (const auto& name : unwritten)
        named += (named.empty() ? "" : ", ") + name;
    const std::string photographs =
        unwritten.size() == 1 ? "1 photograph" : std::to_string(unwritten.size()) + " photographs";
    EXPECT_EQ(
        left[0].substr(0, left[0].find('\n')),
        "The rating and keywords of " + photographs +
            " were not written into their files: the program ended, or their project was closed, first (" +
            named + "). Choose them and use Write Rating and Keywords to File again.");
    EXPECT_NE(left[0].find("\nThe rating and keywords were not written into 1 photograph, which were left as "
                           "they were:\n" +
                           damaged->FolderPath() + " "),
              std::string::npos)
        << left[0];
    EXPECT_TRUE(ProjectManager::Instance().Work().ReadLeftUndone().Told().empty()) << "told once";
}

const KillCase kKillCases[] = {
    {"PartWay", 3},
    {"AtTheLastPhotograph", kRatedPhotos - 1},
};

INSTANTIATE_TEST_SUITE_P(EveryMoment, KilledRatingWriteAt, testing::ValuesIn(kKillCases),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name);
                         });

// The desktop's request to end (SIGTERM, as a logout sends it) during the write: the write stops
// at the photograph in hand, at once, however long the rest of the shut-down takes (the project
// saved), and the next start names the photographs not written.
TEST_F(KilledRatingWrite, ATermStopsTheWriteAtItsNextPhotograph) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    ChildProcess child([this](int toParent) {
        auto services = ProjectImageFiles::Current();
        const auto write = services.WriteXmp;
        services.WriteXmp = [write, toParent, done = 0](const std::string& path, std::int32_t rating,
                                                        const std::vector<std::string>& keywords) mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            write(path, rating, keywords);
            ChildProcess::Tell(toParent, std::to_string(++done));
        };
        ProjectImageFiles::Register(services);
        // As the program's own start sets it.
        bool asked = false;
        platform::Application::SetTerminationHandler([&asked] {
            asked = true;
            QuitDuringWork::StopAndQuit();
        });
        ProjectManager::Instance().ImageRecords().WriteImageMetaData(images);
        platform::RunDesktopEventsUntil([&asked] { return asked; }, std::chrono::seconds(60));
        // The rest of the shut-down takes its time.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ProjectManager::Instance().ImageRecords().StopMetaDataTasks();
        return asked ? 0 : 1;
    });
    ASSERT_EQ(child.WaitForCount(2), 2);
    ::kill(child.Pid(), SIGTERM);
    const int written = child.LastCount(2);
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_LE(written, 3) << "the write went on after the request to end";
    const auto left = App::LeftUndoneLines(ProjectManager::Instance().Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(
        left[0].find("The rating and keywords of " + std::to_string(kRatedPhotos - written) + " photographs"),
        std::string::npos)
        << left[0];
}
