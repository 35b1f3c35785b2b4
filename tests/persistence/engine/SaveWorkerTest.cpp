// The background save worker of a database file: one lasting thread, saves in the order asked
// for, a waiting save replaced by a newer one of the same key, and transactions of other threads
// that begin only once the saves asked for before them are done.
#include "StoredFixtures.h"

#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/SaveWorker.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace fixtures;

namespace {

class SaveWorkerTest : public ::testing::Test {
protected:
    ~SaveWorkerTest() override { SaveWorker::StopAll(); }

    // Work that waits until the test opens the gate, so that what is asked for next waits too.
    SaveWorker::Work Gate() {
        return [gate = mGate.get_future().share()] { gate.wait(); };
    }
    void OpenGate() { mGate.set_value(); }

    // Work that notes its name and the thread it runs on.
    SaveWorker::Work Note(std::string name) {
        return [this, name = std::move(name)] {
            std::lock_guard guard(mMutex);
            mRan.push_back(name);
            mThreads.push_back(platform::CurrentThreadName());
        };
    }

    std::vector<std::string> Ran() {
        std::lock_guard guard(mMutex);
        return mRan;
    }

    std::promise<void> mGate;
    std::mutex mMutex;
    std::vector<std::string> mRan;
    std::vector<std::string> mThreads;
};

} // namespace

TEST_F(SaveWorkerTest, SavesRunOneAfterTheOtherOnTheFilesOneLastingThread) {
    auto worker = SaveWorker::For("worker-test.db", testsupport::Connections());
    EXPECT_EQ(SaveWorker::For("./worker-test.db", testsupport::Connections()), worker)
        << "one worker per file, however it is named";
    EXPECT_NE(SaveWorker::For("other.db", testsupport::Connections()), worker);

    worker->Enqueue("a", Note("a"));
    worker->Enqueue("b", Note("b"))->Wait();
    worker->Enqueue("c", Note("c"));
    worker->WaitUntilIdle();

    EXPECT_EQ(Ran(), (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& thread : mThreads)
        EXPECT_EQ(thread, worker->ThreadName());
    EXPECT_NE(worker->ThreadName(), platform::CurrentThreadName());
}

TEST_F(SaveWorkerTest, AWaitingSaveGivesItsPlaceToANewerOneOfTheSameKey) {
    auto worker = SaveWorker::For("worker-test.db", testsupport::Connections());
    worker->Enqueue("gate", Gate());
    const auto first = worker->Enqueue("page", Note("page as it was"));
    worker->Enqueue("album", Note("album"));
    const auto second = worker->Enqueue("page", Note("page as it is"));
    EXPECT_EQ(first, second) << "the newer save answers for both";
    EXPECT_FALSE(first->Done());

    OpenGate();
    second->Wait();
    worker->WaitUntilIdle();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"page as it is", "album"}));
}

TEST_F(SaveWorkerTest, WhatASaveRaisesIsLoggedAndTheWorkerGoesOn) {
    auto worker = SaveWorker::For("worker-test.db", testsupport::Connections());
    const auto failed = worker->Enqueue("bad", [] { throw FException("refused"); });
    failed->Wait();
    worker->Enqueue("next", Note("next"))->Wait();
    EXPECT_EQ(Ran(), std::vector<std::string>{"next"});
}

TEST_F(SaveWorkerTest, StoppingRunsWhatIsQueuedFirst) {
    auto worker = SaveWorker::For("worker-test.db", testsupport::Connections());
    worker->Enqueue("gate", Gate());
    const auto queued = worker->Enqueue("queued", Note("queued"));
    std::thread opener([this] {
        platform::SleepMilliseconds(20);
        OpenGate();
    });
    SaveWorker::StopAll();
    opener.join();
    EXPECT_TRUE(queued->Done());
    EXPECT_EQ(Ran(), std::vector<std::string>{"queued"});
    EXPECT_NE(SaveWorker::For("worker-test.db", testsupport::Connections()), worker)
        << "a stopped worker is not handed out again";
}

// A transaction begun by another thread comes after the background saves asked for before it,
// so that an older state never lands over a newer one; the work they leave for the main thread
// has run by the time the main thread's transaction begins.
TEST_F(SaveWorkerTest, TransactionsOfOtherThreadsBeginAfterTheSavesAskedForBefore) {
    TestDatabase database;
    auto worker = SaveWorker::For(database.File(), testsupport::Connections());
    std::atomic<bool> saved{false};
    std::atomic<bool> leftWorkRan{false};
    worker->Enqueue("gate", Gate());
    worker->Enqueue("save", [&] {
        saved = true;
        SaveWorker::LeaveForMainThread([&] { leftWorkRan = true; });
    });
    std::thread opener([this] {
        platform::SleepMilliseconds(20);
        OpenGate();
    });
    {
        DatabaseTransaction transaction(PersistenceManager::Instance(), database.Access()->AppDataDb());
        EXPECT_TRUE(saved);
        EXPECT_TRUE(leftWorkRan);
        transaction.Commit();
    }
    opener.join();
}

// The pages a save read stay cached for the saves that follow it, and go back once the worker has
// had nothing to run for its period; a save after that reads the file afresh.
TEST_F(SaveWorkerTest, AWorkerKeepsItsCacheBetweenSavesAndGivesItBackAtRest) {
    TestDatabase database;
    const auto cacheOnWorker = [&](SaveWorker& worker) {
        std::int64_t bytes = -1;
        worker.Enqueue("measure", [&] { bytes = database.Open()->CacheBytes(); })->Wait();
        return bytes;
    };
    const auto save = [&](SaveWorker& worker, int rows) {
        bool stored = false;
        worker
            .Enqueue("save",
                     [&] {
                         const auto db = database.Open();
                         stored = db->BeginTransaction();
                         for (int i = 0; i < rows && stored; ++i)
                             stored =
                                 db->SQLExecute("INSERT INTO Samples (Id, Photo) VALUES (?, zeroblob(16384))",
                                                {std::to_string(rows) + "-" + std::to_string(i)});
                         stored = stored && db->Commit();
                     })
            ->Wait();
        return stored;
    };
    constexpr std::int64_t kSaved = 4 << 20; // what 256 rows of 16 KB leave cached, at the least

    SaveWorker busy(database.File(), testsupport::Connections(), std::chrono::hours(1));
    ASSERT_TRUE(save(busy, 256));
    platform::SleepMilliseconds(100);
    EXPECT_GE(cacheOnWorker(busy), kSaved) << "kept for the next save";

    SaveWorker resting(database.File(), testsupport::Connections(), std::chrono::milliseconds(20));
    ASSERT_TRUE(save(resting, 257));
    std::int64_t cached = 0;
    for (int poll = 0; poll < 100 && (cached = cacheOnWorker(resting)) >= kSaved; ++poll)
        platform::SleepMilliseconds(50);
    EXPECT_LT(cached, kSaved / 4) << "given back at rest";
    ASSERT_TRUE(save(resting, 258)) << "a save after the rest writes as before";
    EXPECT_EQ(database.Count("Samples"), 256 + 257 + 258);
}
