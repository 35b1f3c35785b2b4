// Another process holding the project file, in a write transaction or reading in one, as a backup
// or sync program, a second copy of the program or the database shell does: every kind of write
// the photographer makes waits out a hold that ends while it waits, and one that outlasts its
// waiting is kept, shown as not saved yet and written once the hold ends. Nothing ends the program,
// nothing shown is lost, and the photographer is told who holds the file and what to do.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/History.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/CaughtExceptions.h"
#include "support/ColumnValues.h"
#include "support/OpenProjectFixture.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace reliability;

namespace {

// How the other process holds the file.
enum class Hold {
    Writing, // BEGIN EXCLUSIVE: nobody else reads or writes
    Reading, // BEGIN; SELECT: nobody else writes
};

// Another process that holds the file, keyed as project files are, until it is killed. The child
// opens a connection of its own.
std::unique_ptr<ChildProcess> HoldFile(const std::filesystem::path& file, Hold hold) {
    auto holder = std::make_unique<ChildProcess>([file, hold](int toParent) {
        auto other = DatabaseManager::Instance().GetProjectDatabase(platform::FolderItem(file));
        if (!other->Connect())
            return 1;
        if (hold == Hold::Writing
                ? !other->SQLExecute("BEGIN EXCLUSIVE TRANSACTION")
                : !other->SQLExecute("BEGIN") || other->SQLSelect("SELECT count(*) FROM Images") == nullptr)
            return 2;
        ChildProcess::Tell(toParent, "holding");
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    });
    EXPECT_EQ(holder->NextLine(), "holding");
    return holder;
}

// Each wait of the engine between its attempts on a busy file shortened, as is every connection's
// own wait for the file, so the attempts are made in a moment.
class ShortWaits {
public:
    ShortWaits() {
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        platform::CloseAllDatabaseConnections(); // opened again with it
    }
    ~ShortWaits() {
        PersistenceManager::SetSleep(nullptr);
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
    }
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;

    // Counts the engine's pauses; `atPause` runs at each with its number, from 1.
    void CountPauses(std::function<void(int)> atPause = {}) {
        pauses = 0;
        PersistenceManager::SetSleep([this, atPause = std::move(atPause)](int milliseconds) {
            ++pauses;
            if (atPause)
                atPause(pauses);
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        });
    }
    std::atomic<int> pauses = 0;
};

// The engine's page saves on a file made by the database manager.
class BusyProjectFile : public PageGenerationsTest {
protected:
    ShortWaits waits;
};

} // namespace

TEST_F(BusyProjectFile, ASaveWaitsThenIsKeptWritingNothingAndIsWrittenOnceTheFileIsFree) {
    auto page = MakePage(10);
    page->Save(SaveFlags::None);
    for (const bool connectionKept : {true, false}) {
        SCOPED_TRACE(connectionKept ? "with the kept connection" : "on a new connection");
        if (!connectionKept)
            platform::CloseAllDatabaseConnections();
        auto holder = HoldFile(ProjectFile(), Hold::Writing);
        waits.CountPauses();
        SetGeneration(*page, 1);
        EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(waits.pauses, PersistenceManager::kAttempts - 1);
        EXPECT_FALSE(Manager().ProjDbLock().Locked());
        EXPECT_TRUE(PendingWrites::Instance().HasPending(ProjectFile()));

        holder->Kill();
        EXPECT_EQ(StoredPage(page->Id()).generation, 0);
        EXPECT_TRUE(PendingWrites::Instance().Flush(ProjectFile()));
        EXPECT_EQ(StoredPage(page->Id()).generation, 1);
        SetGeneration(*page, 0);
        page->Save(SaveFlags::None);
    }
    EXPECT_EQ(IntegrityCheck(), "ok");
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

    auto holder = HoldFile(ProjectFile(), Hold::Writing);
    waits.CountPauses();
    const auto info = Info(ProjectFile());
    EXPECT_FALSE(Manager().LoadProjectDatabase(&info));
    EXPECT_EQ(waits.pauses, PersistenceManager::kAttempts - 1);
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

