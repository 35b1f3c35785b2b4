// An import killed (SIGKILL) at a random point while it writes a shoot into the project, many times
// over: the new records are written several to a transaction away from the window, and each run
// finds a file the program opens holding the first photographs of the shoot in their order, each
// with its thumbnail and proxy, and no half of a record.
#include "ChildProcess.h"

#include "app/App.h"
#include "app/ImportRun.h"
#include "app/Version.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/MainThread.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

using namespace reliability;

namespace {

constexpr int kPhotos = 16;
constexpr int kImportRuns = 20;
// Further runs, when none of the random ones caught the import part way.
constexpr int kNarrowingRuns = 12;

class KilledImport : public testing::Test {
protected:
    KilledImport() {
        app.Register();
        DatabaseManager::Instance();
        std::filesystem::create_directories(home.Root() / "shoot");
        for (int i = 1; i <= kPhotos; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = 1600;
            photo.height = 1200;
            photo.pixel = [i](int x, int y) {
                return (static_cast<std::uint32_t>((x + i) * 2654435761u) ^ (y * 40503u)) & 0xFFFFFF;
            };
            const auto name = "IMG_" + std::to_string(1000 + i) + ".JPG";
            testsupport::WriteFixtureJpeg(home.Root() / "shoot" / name, photo);
            names.push_back(name);
            // The queue is taken from its end.
            queue.insert(queue.begin(), platform::FolderItem(home.Root() / "shoot" / name));
        }
        project = std::make_shared<Project>("Shoot");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Shoot.osd");
        project->Save(false, false);
        ProjectManager::Instance();
    }
    ~KilledImport() override {
        platform::CloseAllDatabaseConnections();
        ProjectManager::Reset();
        DatabaseManager::ResetForTesting();
    }

    // A child that imports the shoot, telling "importing" as it starts, "handling" once the first
    // photograph is handled (its writes follow) and "imported" once done, then waits to be killed.
    std::unique_ptr<ChildProcess> ImportInChild() {
        platform::CloseAllDatabaseConnections();
        return std::make_unique<ChildProcess>([this](int toParent) {
            ImportWindow::ImportRun run(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
            bool told = false;
            run.OnChanged = [&] {
                if (!std::exchange(told, true))
                    ChildProcess::Tell(toParent, "handling");
            };
            ChildProcess::Tell(toParent, "importing");
            platform::RunEventsUntil([&] { return run.IsFinished(); }, std::chrono::minutes(1));
            ChildProcess::Tell(toParent, "imported");
            std::this_thread::sleep_for(std::chrono::seconds(60));
            return 0;
        });
    }

    // The file names of the stored records in the order written; empty with a problem when a
    // record lacks a picture or the file is refused.
    std::vector<std::string> Stored(std::string& problem) const {
        problem = DatabaseManager::Instance().ProjectFileProblem(*project->ProjectDbFile);
        std::vector<std::string> stored;
        const auto db = DatabaseManager::Instance().GetProjectDatabase(*project->ProjectDbFile);
        if (!problem.empty() || !db->Connect())
            return stored;
        auto rs = db->SQLSelect("SELECT FileName, Thumb IS NOT NULL AND Proxy IS NOT NULL AS Whole FROM "
                                "Images ORDER BY rowid");
        for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
            if (rs->Field("Whole")->IntegerValue() != 1)
                problem = "a record without its pictures: " + rs->Field("FileName")->StringValue();
            stored.push_back(rs->Field("FileName")->StringValue());
        }
        db->Close();
        return stored;
    }

    void ForgetImages() const {
        const auto db = DatabaseManager::Instance().GetProjectDatabase(*project->ProjectDbFile);
        ASSERT_TRUE(db->Connect() && db->SQLExecute("DELETE FROM Images"));
        db->Close();
    }

    testsupport::TempHome home;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs answers;
    App app;
    std::vector<std::string> names;
    std::vector<platform::FolderItem> queue;
    std::shared_ptr<Project> project;
};

} // namespace

TEST_F(KilledImport, EveryKillPointLeavesTheFirstPhotographsWholeAndInOrder) {
    std::string problem;
    // How long an import takes in a child, from its start to its end as the parent sees them.
    std::chrono::duration<double, std::micro> firstHandled{};
    std::chrono::duration<double, std::micro> importTime{};
    {
        const auto child = ImportInChild();
        ASSERT_EQ(child->NextLine(), "importing");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(child->NextLine(), "handling");
        firstHandled = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(child->NextLine(), "imported");
        importTime = std::chrono::steady_clock::now() - start;
    }
    ASSERT_EQ(Stored(problem), names);
    ASSERT_EQ(problem, "");

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // From the first photograph on, when the writes begin, to a little past the measured end.
    std::uniform_real_distribution<double> killPoint(firstHandled.count(), 1.1 * importTime.count());
    int partial = 0;
    // On a busy machine an import's pace varies from run to run, and random kill points may all
    // fall before its first write or after its last. Then the runs after the random ones halve the
    // span between the latest kill that found nothing and the earliest that found the whole shoot.
    double nothingBefore = 0;
    double wholeAfter = 1.1 * importTime.count();
    for (int run = 0; run < kImportRuns + kNarrowingRuns && (run < kImportRuns || partial == 0); ++run) {
        ForgetImages();
        const double point = run < kImportRuns ? killPoint(random) : (nothingBefore + wholeAfter) / 2;
        const auto delay = std::chrono::microseconds(static_cast<long>(point));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", killed " +
                     std::to_string(delay.count()) + " us into an import of about " +
                     std::to_string(static_cast<long>(importTime.count())) + " us");
        const auto child = ImportInChild();
        ASSERT_EQ(child->NextLine(), "importing");
        std::this_thread::sleep_for(delay);
        child->Kill();

        const auto stored = Stored(problem);
        ASSERT_EQ(problem, "");
        ASSERT_LE(stored.size(), names.size());
        EXPECT_EQ(stored, std::vector<std::string>(names.begin(), names.begin() + stored.size()))
            << "the first photographs, in their order";
        partial += !stored.empty() && stored.size() < names.size();
        if (stored.empty())
            nothingBefore = std::max(nothingBefore, point);
        else if (stored.size() == names.size())
            wholeAfter = std::min(wholeAfter, point);
    }
    std::cout << "kills over " << static_cast<long>(importTime.count()) << " us: " << partial
              << " runs found part of the shoot\n";
    EXPECT_GT(partial, 0) << "no kill landed while the shoot was being written";
}
