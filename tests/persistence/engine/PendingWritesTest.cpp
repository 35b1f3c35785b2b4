// Writes the file refuses: kept in the order made, a newer write of the same thing in the place of
// the older, made again once the file takes them, and what is known of why they wait.
#include "ExclusiveHolder.h"
#include "StoredFixtures.h"

#include "core/types/FException.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Thread.h"
#include "platform/db/SqlConnection.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

class PendingWritesTest : public testing::Test {
protected:
    PendingWritesTest() {
        PersistenceManager::Instance().Kept().Reset();
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        PersistenceManager::SetSleep([this](int) { ++pauses; });
        PersistenceManager::Instance().Kept().SetListener([this] { ++changes; });
    }
    ~PendingWritesTest() override {
        PersistenceManager::Instance().Kept().Reset();
        PersistenceManager::SetSleep(nullptr);
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
    }

    std::shared_ptr<StoredKeyword> Keyword(const std::string& name) {
        auto keyword = std::make_shared<StoredKeyword>();
        keyword->mName = name;
        return keyword;
    }
    std::string StoredName(const StoredKeyword& keyword) {
        auto db = database.Open();
        auto rs = db->SQLSelect("SELECT Name FROM Keywords WHERE Id = ?", {keyword.Id().GuidString()});
        return rs && !rs->AfterLastRow() ? rs->Field("Name")->StringValue() : std::string("(none)");
    }

    TestDatabase database;
    testsupport::TimerPump pump;
    int pauses = 0;
    int changes = 0;
};

} // namespace

TEST_F(PendingWritesTest, ARefusedSaveIsKeptAndMadeByTheRetryOnceTheFileIsFree) {
    auto first = Keyword("Ceremony");
    auto second = Keyword("Reception");
    auto holder = std::make_unique<ExclusiveHolder>(database.File(), kAppKey);
    EXPECT_EQ(first->Save(SaveFlags::None), WriteOutcome::Pending);
    EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);
    // Known to be held still: the next write waits no more.
    EXPECT_EQ(second->Save(SaveFlags::None), WriteOutcome::Pending);
    EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);
    EXPECT_EQ(PersistenceManager::Instance().Kept().Count(), 2u);
    EXPECT_GT(changes, 0);

    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(PersistenceManager::Instance().Kept().Count(), 2u) << "still held: nothing is tried";
    EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);

    holder->Release();
    EXPECT_EQ(StoredName(*first), "(none)");
    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(StoredName(*first), "Ceremony");
    EXPECT_EQ(StoredName(*second), "Reception");
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
    EXPECT_EQ(first->CachedCopy() != nullptr, true) << "the object knows its row is stored";
}

TEST_F(PendingWritesTest, ANewerWriteOfTheSameThingTakesThePlaceOfTheOneKept) {
    auto keyword = Keyword("Ceremony");
    ASSERT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Written);
    const auto other = Keyword("Reception");
    {
        ExclusiveHolder holder(database.File(), kAppKey);
        keyword->mName = "Vows";
        EXPECT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(other->Save(SaveFlags::None), WriteOutcome::Pending);
        keyword->mName = "First dance";
        EXPECT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(PersistenceManager::Instance().Kept().Count(), 2u);
        const auto problems = PersistenceManager::Instance().Kept().Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].What,
                  (std::vector<std::string>{PersistentObject::kAChange, PersistentObject::kAChange}));
        EXPECT_TRUE(problems[0].ApplicationData) << "the program's own data file, not a project's";
    }
    // A write made once the file is free makes the kept ones first.
    auto third = Keyword("Toasts");
    EXPECT_EQ(third->Save(SaveFlags::None), WriteOutcome::Written);
    EXPECT_EQ(StoredName(*keyword), "First dance");
    EXPECT_EQ(StoredName(*other), "Reception");
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());

    // A delete takes the place of a save kept: the row is not written back.
    {
        ExclusiveHolder holder(database.File(), kAppKey);
        keyword->mName = "Gone";
        EXPECT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(keyword->Delete(), WriteOutcome::Pending);
        EXPECT_EQ(PersistenceManager::Instance().Kept().Count(), 1u);
    }
    EXPECT_TRUE(PersistenceManager::Instance().Kept().Flush(database.File()));
    EXPECT_EQ(StoredName(*keyword), "(none)");
}

// A worker and a transaction have answers of their own: the failure reaches them, nothing is kept.
TEST_F(PendingWritesTest, OffTheMainThreadOrInsideATransactionARefusedWriteRaises) {
    ExclusiveHolder holder(database.File(), kAppKey);
    auto keyword = Keyword("Ceremony");
    bool raised = false;
    platform::Thread worker("Worker");
    worker.Start([&](std::stop_token) {
        try {
            keyword->Save(SaveFlags::None);
        } catch (const DatabaseFailure& failure) {
            raised = failure.FileInUse();
        }
    });
    worker.Join();
    EXPECT_TRUE(raised);
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
    holder.Release();

    auto outer = Keyword("Outer");
    DatabaseTransaction transaction(*outer);
    outer->Save(transaction.Database(), false);
    EXPECT_FALSE(PersistenceManager::Instance().Kept().Keeps(database.File()));
    EXPECT_EQ(Keyword("Inner")->Save(SaveFlags::None), WriteOutcome::Written) << "part of the transaction";
    transaction.Commit();
}

TEST_F(PendingWritesTest, AnObjectGoneBeforeItsWriteIsMadeIsDroppedNotWritten) {
    auto keyword = Keyword("Ceremony");
    {
        ExclusiveHolder holder(database.File(), kAppKey);
        EXPECT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Pending);
        keyword.reset();
    }
    EXPECT_TRUE(PersistenceManager::Instance().Kept().Flush(database.File()));
    EXPECT_EQ(database.Count("Keywords"), 0);
}
