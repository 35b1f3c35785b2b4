// Another process holding the project file in a write transaction: a save, or an open, waits for
// it a few times, then fails with an error and writes nothing; once the file is free, it works.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace reliability;

class BusyProjectFile : public PageGenerationsTest {
protected:
    // Each attempt waits for the file as every connection does; shortened, so the attempts are
    // counted in a moment.
    BusyProjectFile() {
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        platform::CloseAllDatabaseConnections(); // opened again with it
    }
    ~BusyProjectFile() override {
        PersistenceManager::SetSleep(nullptr);
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
    }

    // Another process that holds the project file in an exclusive write transaction until killed.
    std::unique_ptr<ChildProcess> HoldFile() {
        auto holder = std::make_unique<ChildProcess>([&](int toParent) {
            auto other = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
            if (!other->Connect() || !other->SQLExecute("BEGIN EXCLUSIVE TRANSACTION"))
                return 1;
            ChildProcess::Tell(toParent, "holding");
            std::this_thread::sleep_for(std::chrono::seconds(60));
            return 0;
        });
        EXPECT_EQ(holder->NextLine(), "holding");
        return holder;
    }

    // Counts the engine's pauses between attempts, pausing as the program does.
    void CountPauses() {
        pauses = 0;
        PersistenceManager::SetSleep([this](int milliseconds) {
            ++pauses;
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        });
    }
    int pauses = 0;
};

TEST_F(BusyProjectFile, ASaveWaitsThenFailsCleanlyAndWorksOnceTheFileIsFree) {
    auto page = MakePage(10);
    page->Save(SaveFlags::None);
    for (const bool connectionKept : {true, false}) {
        SCOPED_TRACE(connectionKept ? "with the kept connection" : "on a new connection");
        if (!connectionKept)
            platform::CloseAllDatabaseConnections();
        auto holder = HoldFile();
        CountPauses();
        SetGeneration(*page, 1);
        EXPECT_THROW(page->Save(SaveFlags::None), FException);
        EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);
        EXPECT_FALSE(Manager().ProjDbLock().Locked());

        holder->Kill();
        EXPECT_EQ(StoredPage(page->Id()).generation, 0);
        SetGeneration(*page, 0);
    }
    SetGeneration(*page, 2);
    page->Save(SaveFlags::None);
    EXPECT_EQ(StoredPage(page->Id()).generation, 2);
}

TEST_F(BusyProjectFile, OpeningWaitsThenRefusesSayingTheFileIsInUseAndOpensOnceItIsFree) {
    testsupport::ScopedDialogs dialogs;
    RegisterProjectModel();
    auto page = MakePage(10);
    page->Save(SaveFlags::None);
    Manager().SetProjectDataFile(std::nullopt);
    platform::CloseAllDatabaseConnections();
    const auto bytes = testsupport::ReadFile(ProjectFile());
    const platform::FolderItem file(ProjectFile());

    auto holder = HoldFile();
    CountPauses();
    const auto info = Info(ProjectFile());
    EXPECT_FALSE(Manager().LoadProjectDatabase(&info));
    EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);
    EXPECT_EQ(Manager().ProjectFileProblem(file), DatabaseManager::kProjectFileBusy);
    EXPECT_FALSE(ProjectManager::Instance().Open(file, false));
    EXPECT_EQ(ProjectManager::Instance().CurrentProject(), nullptr);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "The project file " + file.NativePathText() + " could not be opened.");
    EXPECT_EQ(shown.back().explanation, DatabaseManager::kProjectFileBusy);
    EXPECT_FALSE(Manager().ProjDbLock().Locked());

    holder->Kill();
    platform::CloseAllDatabaseConnections();
    EXPECT_EQ(testsupport::ReadFile(ProjectFile()), bytes);
    EXPECT_EQ(StoredPage(page->Id()).zones, 10);
    EXPECT_TRUE(Manager().LoadProjectDatabase(&info));
    EXPECT_EQ(Manager().ProjectDataFile(), file);
}
