// Another process holding the project file in a write transaction: a save waits for it a few
// times, then fails with an error and writes nothing; once the file is free, saving works again.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace reliability;

class BusyProjectFile : public PageGenerationsTest {
protected:
    ~BusyProjectFile() override { PersistenceManager::SetSleep(nullptr); }
};

TEST_F(BusyProjectFile, ASaveWaitsThenFailsCleanlyAndWorksOnceTheFileIsFree) {
    auto page = MakePage(10);
    page->Save(false, false);
    for (const bool connectionKept : {true, false}) {
        SCOPED_TRACE(connectionKept ? "with the kept connection" : "on a new connection");
        if (!connectionKept)
            platform::CloseAllDatabaseConnections();
        ChildProcess holder([&](int toParent) {
            auto other = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
            if (!other->Connect() || !other->SQLExecute("BEGIN EXCLUSIVE TRANSACTION"))
                return 1;
            ChildProcess::Tell(toParent, "holding");
            std::this_thread::sleep_for(std::chrono::seconds(60));
            return 0;
        });
        ASSERT_EQ(holder.NextLine(), "holding");

        int pauses = 0;
        PersistenceManager::SetSleep([&](int milliseconds) {
            ++pauses;
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        });
        SetGeneration(*page, 1);
        EXPECT_THROW(page->Save(false, false), FException);
        EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);
        EXPECT_FALSE(Manager().ProjDbLock().Locked());

        holder.Kill();
        EXPECT_EQ(StoredPage(page->Id()).generation, 0);
        SetGeneration(*page, 0);
    }
    SetGeneration(*page, 2);
    page->Save(false, false);
    EXPECT_EQ(StoredPage(page->Id()).generation, 2);
}
