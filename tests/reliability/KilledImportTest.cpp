// An import killed (SIGKILL) at a random point while it writes a keyworded shoot into the project,
// many times over: the new records are written several to a transaction away from the window, and
// each run finds a file the program opens holding the first photographs of the shoot in their
// order, each with its thumbnail, proxy and keywords, no half of a record and no keyword row of a
// photograph the file does not hold.
#include "ChildProcess.h"

#include "app/App.h"

#include "app/ImportRun.h"
#include "app/ImportWindow.h"
#include "app/ProjectImageServices.h"
#include "core/extensions/TextExtensions.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/AppFixture.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

using namespace reliability;

namespace {

// Enough that the writes of the shoot span a good part of the import, which stores from its start.
constexpr int kPhotos = 40;
constexpr int kImportRuns = 20;
// Further runs, when none of the random ones caught the import part way.
constexpr int kNarrowingRuns = 12;

class KilledImport : public testsupport::RegisteredAppTest {
protected:
    KilledImport() {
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
            {
                ImageHelper::XMPData xmp(home.Root() / "shoot" / name);
                xmp.Open();
                for (const auto* keyword : {"Ceremony", "Reception", "bride"})
                    xmp.AddKeyword(keyword);
                xmp.Save();
            }
            names.push_back(name);
            // The queue is taken from its end.
            queue.insert(queue.begin(), platform::FolderItem(home.Root() / "shoot" / name));
        }
        project = std::make_shared<Project>(PersistenceManager::Instance(), "Shoot");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Shoot.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance();
        KeywordManager::Instance().Refresh();
    }
    ~KilledImport() override { testsupport::Connections()->CloseAllDatabaseConnections(); }

    // A child that imports the shoot, telling "importing" as it starts, "handling" once the first
    // photograph is handled (its writes follow) and "imported" once done, then waits to be killed.
    std::unique_ptr<ChildProcess> ImportInChild() {
        testsupport::Connections()->CloseAllDatabaseConnections();
        return std::make_unique<ChildProcess>([this](int toParent) {
            ImportWindow::ImportRun run(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
            AddFileMetadataHook(run);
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
    // record lacks a picture or its keywords, a keyword row names no stored record, or the file is
    // refused.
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
        auto keywords =
            db->SQLSelect("SELECT (SELECT count(*) FROM ProjectItemKeywords WHERE ProjectItemId NOT "
                          "IN (SELECT Id FROM Images)) AS Orphans, (SELECT count(*) FROM Images I "
                          "WHERE (SELECT count(*) FROM ProjectItemKeywords P WHERE P.ProjectItemId = "
                          "I.Id) <> 2) AS Unkeyworded");
        if (!keywords)
            problem = "the keywords cannot be read: " + db->ErrorMessage();
        else if (keywords->Field("Orphans")->IntegerValue() != 0)
            problem = std::to_string(keywords->Field("Orphans")->IntegerValue()) +
                      " keyword rows of photographs the file does not hold";
        else if (keywords->Field("Unkeyworded")->IntegerValue() != 0)
            problem = std::to_string(keywords->Field("Unkeyworded")->IntegerValue()) +
                      " photographs without their two catalogue keywords";
        db->Close();
        return stored;
    }

    std::filesystem::path ProjectFile() const { return project->ProjectDbFile->NativePath(); }

    // The shoot imported in a child, whole; the file then holds none of it again, and is as small
    // as before. Answers the bytes the shoot takes in the file.
    std::uintmax_t ShootBytes() {
        const auto empty = std::filesystem::file_size(ProjectFile());
        {
            const auto child = ImportInChild();
            EXPECT_EQ(child->NextLine(), "importing");
            EXPECT_EQ(child->NextLine(), "handling");
            EXPECT_EQ(child->NextLine(), "imported");
        }
        const auto whole = std::filesystem::file_size(ProjectFile());
        ForgetImages();
        const auto db = DatabaseManager::Instance().GetProjectDatabase(*project->ProjectDbFile);
        EXPECT_TRUE(db->Connect() && db->SQLExecute("VACUUM")) << db->ErrorMessage();
        db->Close();
        testsupport::Connections()->CloseAllDatabaseConnections();
        return whole > empty ? whole - empty : 0;
    }

    void ForgetImages() const {
        const auto db = DatabaseManager::Instance().GetProjectDatabase(*project->ProjectDbFile);
        ASSERT_TRUE(db->Connect() && db->SQLExecute("DELETE FROM Images") &&
                    db->SQLExecute("DELETE FROM ProjectItemKeywords"));
        db->Close();
    }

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
        // The next start tells no more than came in.
        for (const auto& note : ProjectManager::Instance().Work().ReadLeftUndone().Told())
            EXPECT_LE(static_cast<std::size_t>(note.Done), stored.size()) << "the note ran ahead of the file";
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

// A disk that fills up part way through an import: the file keeps the first photographs whole, in
// their order, with their keywords and no keyword row of another; the import stops there, and
// its summary names every photograph that did not come in.
TEST_F(KilledImport, AnImportOntoAFullDiskKeepsTheFirstPhotographsAndNoOrphanRows) {
    const auto shoot = ShootBytes();
    ASSERT_GT(shoot, 0u);
    const auto room = std::filesystem::file_size(ProjectFile()) + shoot / 2;
    ChildProcess child([&](int toParent) {
        ChildProcess::LimitFileSize(room);
        ImportWindow::ImportRun run(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
        AddFileMetadataHook(run);
        platform::RunEventsUntil([&] { return run.IsFinished(); }, std::chrono::minutes(1));
        ChildProcess::Tell(toParent, std::to_string(run.Summary().Imported) + " imported, " +
                                         std::to_string(run.Summary().NotStored.size()) + " not stored");
        return 0;
    });
    const auto told = child.NextLine();
    EXPECT_EQ(child.Wait(), 0);

    std::string problem;
    const auto stored = Stored(problem);
    ASSERT_EQ(problem, "");
    EXPECT_LT(stored.size(), names.size()) << "the disk did not fill up";
    EXPECT_EQ(stored, std::vector<std::string>(names.begin(), names.begin() + stored.size()));
    EXPECT_EQ(told, std::to_string(stored.size()) + " imported, " +
                        std::to_string(names.size() - stored.size()) + " not stored");
}

// The desktop asks the program to end (TERM) while a keyworded shoot is imported through its
// window: the import ends at the photograph in hand and the program within 2 s, the photographs
// that came in whole and in order.
TEST_F(KilledImport, TermDuringAnImportEndsItWithinTwoSecondsKeepingWhatCameIn) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    ChildProcess child([this](int toParent) {
        // What the program does on TERM.
        platform::Application::SetTerminationHandler([] { ProjectManager::Instance().Work().StopAll(); });
        ImportWindow::ImportWindow window(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
        AddFileMetadataHook(window.Run());
        auto shown = window.Run().OnChanged;
        bool told = false;
        window.Run().OnChanged = [&] {
            shown();
            if (told) {
                // The rest of the shoot comes in at the pace of camera files, so that the
                // TERM lands in the middle of it however late a loaded machine delivers it.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            } else if (window.Run().Progress() >= 2) {
                told = true;
                ChildProcess::Tell(toParent, "handling");
            }
        };
        window.ShowModal();
        ChildProcess::Tell(toParent, "ended");
        return platform::Application::QuitRequested() ? 0 : 1;
    });
    ASSERT_EQ(child.NextLine(), "handling");
    const auto asked = std::chrono::steady_clock::now();
    ::kill(child.Pid(), SIGTERM);
    EXPECT_EQ(child.NextLine(), "ended");
    EXPECT_EQ(child.Wait(), 0);
    const auto took = std::chrono::steady_clock::now() - asked;
    EXPECT_LT(took, std::chrono::seconds(2));

    std::string problem;
    const auto stored = Stored(problem);
    ASSERT_EQ(problem, "");
    EXPECT_GE(stored.size(), 2u);
    EXPECT_LT(stored.size(), names.size()) << "the import went on to its end";
    EXPECT_EQ(stored, std::vector<std::string>(names.begin(), names.begin() + stored.size()));
    // How far it came is told at the next start.
    const auto left = App::LeftUndoneLines(ProjectManager::Instance().Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0],
              Extensions::ReplaceFirst(Extensions::ReplaceFirst(ImportWindow::ImportRun::kStoppedAtEnd, "{0}",
                                                                std::to_string(stored.size())),
                                       "{1}", std::to_string(names.size())));
}
