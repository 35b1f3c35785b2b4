// Writes the file refuses: kept in the order made, a newer write of the same thing in the place of
// the older, made again once the file takes them, and what the photographer is told about them.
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
        PendingWrites::Instance().Reset();
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        PersistenceManager::SetSleep([this](int) { ++pauses; });
        PendingWrites::Instance().SetListener([this] { ++changes; });
    }
    ~PendingWritesTest() override {
        PendingWrites::Instance().Reset();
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
    EXPECT_EQ(PendingWrites::Instance().Count(), 2u);
    EXPECT_GT(changes, 0);

    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(PendingWrites::Instance().Count(), 2u) << "still held: nothing is tried";
    EXPECT_EQ(pauses, PersistenceManager::kAttempts - 1);

    holder->Release();
    EXPECT_EQ(StoredName(*first), "(none)");
    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(StoredName(*first), "Ceremony");
    EXPECT_EQ(StoredName(*second), "Reception");
    EXPECT_FALSE(PendingWrites::Instance().HasPending());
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
        EXPECT_EQ(PendingWrites::Instance().Count(), 2u);
        const auto problems = PendingWrites::Instance().Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].What,
                  (std::vector<std::string>{PersistentObject::kAChange, PersistentObject::kAChange}));
    }
    // A write made once the file is free makes the kept ones first.
    auto third = Keyword("Toasts");
    EXPECT_EQ(third->Save(SaveFlags::None), WriteOutcome::Written);
    EXPECT_EQ(StoredName(*keyword), "First dance");
    EXPECT_EQ(StoredName(*other), "Reception");
    EXPECT_FALSE(PendingWrites::Instance().HasPending());

    // A delete takes the place of a save kept: the row is not written back.
    {
        ExclusiveHolder holder(database.File(), kAppKey);
        keyword->mName = "Gone";
        EXPECT_EQ(keyword->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(keyword->Delete(), WriteOutcome::Pending);
        EXPECT_EQ(PendingWrites::Instance().Count(), 1u);
    }
    EXPECT_TRUE(PendingWrites::Instance().Flush(database.File()));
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
    EXPECT_FALSE(PendingWrites::Instance().HasPending());
    holder.Release();

    auto outer = Keyword("Outer");
    DatabaseTransaction transaction(*outer);
    outer->Save(transaction.Database(), false);
    EXPECT_FALSE(PendingWrites::Keeps(database.File()));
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
    EXPECT_TRUE(PendingWrites::Instance().Flush(database.File()));
    EXPECT_EQ(database.Count("Keywords"), 0);
}

// What the photographer reads: who holds the file as far as the system can tell, what waits (the
// first few named, the rest counted) and what to do; never the database's own words for a busy file.
TEST_F(PendingWritesTest, TheMessageSaysWhatWaitsWhyAndWhatToDo) {
    using Cause = PendingWrites::Cause;
    const auto file = database.File();
    const std::string data = "Orvix Vuzedido's data file \"app.db\"";
    const struct {
        const char* what;
        PendingWrites::Problem problem;
        std::string message;
        const char* advice;
    } cases[] = {
        {"held by another copy",
         {file,
          Cause::InUse,
          "database is locked",
          {{4321, "orvix-vuzedido", true, true}},
          {"the rating of A.JPG"}},
         "Another copy of Orvix Vuzedido is using " + data +
             ", so the rating of A.JPG could not be saved yet.",
         PendingWrites::kInUseAdvice},
        {"held by a known program",
         {file,
          Cause::InUse,
          "",
          {{4321, "rsync", false, false}},
          {"the rating of A.JPG", "the keywords of A.JPG"}},
         "The program \"rsync\" is using " + data +
             ", so the rating of A.JPG and the keywords of A.JPG could not be saved yet.",
         PendingWrites::kInUseAdvice},
        {"held by a program the system does not name",
         {file, Cause::InUse, "", {}, {"a", "b", "c", "d", "e"}},
         "Another program is using " + data + ", so a, b, c and 2 more changes could not be saved yet.",
         PendingWrites::kInUseAdvice},
        {"a full disk",
         {file, Cause::DiskFull, "database or disk is full", {}, {"an image group"}},
         "The disk that holds " + data + " is full, so an image group could not be saved yet.",
         PendingWrites::kDiskFullAdvice},
        {"a refusal",
         {file, Cause::Refused, "constraint failed", {}, {"an image group"}},
         "Orvix Vuzedido's data file \"app.db\" did not take the change (constraint failed), so an image "
         "group "
         "could not be saved yet.",
         PendingWrites::kRefusedAdvice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PendingWrites::Message(c.problem), c.message);
        EXPECT_EQ(PendingWrites::Advice(c.problem), c.advice);
    }
}
