#include "ExclusiveHolder.h"
#include "StoredFixtures.h"

#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/Thread.h"
#include "platform/db/DatabaseRecord.h"
#include "platform/db/SqlConnection.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace fixtures;

namespace {

// Counts the pauses between attempts; optionally runs an action at a given pause.
class CountingSleep {
public:
    CountingSleep() {
        PersistenceManager::SetSleep([this](int milliseconds) {
            EXPECT_EQ(milliseconds, 15);
            ++mPauses;
            if (mAction && mPauses == mActionAt)
                mAction();
        });
    }
    ~CountingSleep() { PersistenceManager::SetSleep(nullptr); }
    void At(int pause, std::function<void()> action) {
        mActionAt = pause;
        mAction = std::move(action);
    }
    int Pauses() const { return mPauses; }

private:
    int mPauses = 0;
    int mActionAt = 0;
    std::function<void()> mAction;
};

void InsertKeyword(platform::SQLiteDatabase& db, const std::string& name, const Guid& id = Guid()) {
    StoredKeyword keyword;
    keyword.SetId(id);
    keyword.mName = name;
    platform::DatabaseRecord record;
    keyword.ToRecord(record);
    db.InsertRecord("Keywords", record);
}

bool LogMentions(const std::string& text) {
    for (const auto& line : AppLog::Lines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

TEST(Transactions, CommitKeepsEveryStatementAndFreesTheLock) {
    TestDatabase database;
    StoredKeyword owner;
    {
        DatabaseTransaction tx(owner);
        EXPECT_TRUE(database.Access()->AppDbLock().Locked());
        InsertKeyword(tx.Database(), "one");
        InsertKeyword(tx.Database(), "two");
        tx.Commit();
    }
    EXPECT_EQ(database.Count("Keywords"), 2);
    EXPECT_FALSE(database.Access()->AppDbLock().Locked());
}

TEST(Transactions, AFailedStatementRollsBackAndLeavesTheFileAsBefore) {
    TestDatabase database;
    const Guid taken;
    InsertKeyword(*database.Open(), "existing", taken);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto before = testsupport::ReadFile(database.File());

    StoredKeyword owner;
    DatabaseTransaction tx(owner);
    InsertKeyword(tx.Database(), "new");
    InsertKeyword(tx.Database(), "duplicate", taken); // fails: the id is taken
    InsertKeyword(tx.Database(), "after");            // succeeds, yet the whole must go
    EXPECT_FALSE(tx.Database().Error());
    try {
        tx.Commit();
        ADD_FAILURE() << "a failed transaction was reported as success";
    } catch (const FException& error) {
        EXPECT_NE(error.Message().find("rolled back"), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("UNIQUE"), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(database.Access()->AppDbLock().Locked());
    EXPECT_EQ(database.Count("Keywords"), 1);
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_EQ(testsupport::ReadFile(database.File()), before);
}

TEST(Transactions, LeavingTheScopeWithoutCommitRollsBack) {
    TestDatabase database;
    StoredKeyword owner;
    try {
        DatabaseTransaction tx(owner);
        InsertKeyword(tx.Database(), "lost");
        throw std::runtime_error("the caller gave up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(database.Access()->AppDbLock().Locked());
    EXPECT_EQ(database.Count("Keywords"), 0);
    DatabaseTransaction again(owner); // nothing is left open
    InsertKeyword(again.Database(), "kept");
    again.Commit();
    EXPECT_EQ(database.Count("Keywords"), 1);
}

TEST(Transactions, ABeginOnTheSameDatabaseJoinsTheOuterTransaction) {
    TestDatabase database;
    StoredKeyword owner;
    DatabaseTransaction outer(owner);
    InsertKeyword(outer.Database(), "outer");
    {
        DatabaseTransaction inner(owner);
        EXPECT_EQ(database.Access()->AppDbLock().TimesLocked(), 2);
        InsertKeyword(inner.Database(), "inner");
        inner.Commit();
    }
    InsertKeyword(outer.Database(), "outer again");
    outer.Commit();
    EXPECT_EQ(database.Count("Keywords"), 3);

    DatabaseTransaction failing(owner);
    InsertKeyword(failing.Database(), "gone");
    {
        DatabaseTransaction inner(owner);
        EXPECT_FALSE(inner.Database().SQLExecute("INSERT INTO NoSuchTable VALUES (1)"));
        EXPECT_THROW(inner.Commit(), FException);
    }
    EXPECT_THROW(failing.Commit(), FException);
    EXPECT_EQ(database.Count("Keywords"), 3);
    EXPECT_FALSE(database.Access()->AppDbLock().Locked());
}

TEST(Transactions, BeginRetriesWhileTheFileIsLockedElsewhere) {
    struct Case {
        int releaseAtPause; // 0: never
        int pauses;
        bool begins;
    };
    for (const Case c : {Case{1, 1, true}, Case{4, 4, true}, Case{0, 4, false}}) {
        TestDatabase database;
        ExclusiveHolder holder(database.File(), kAppKey);
        CountingSleep sleep;
        if (c.releaseAtPause > 0)
            sleep.At(c.releaseAtPause, [&] { holder.Release(); });
        StoredKeyword owner;
        if (c.begins) {
            DatabaseTransaction tx(owner);
            InsertKeyword(tx.Database(), "x");
            tx.Commit();
            EXPECT_EQ(database.Count("Keywords"), 1);
        } else {
            try {
                DatabaseTransaction tx(owner);
                ADD_FAILURE() << "began without a transaction";
            } catch (const FException& error) {
                EXPECT_EQ(
                    error.Message().rfind("BeginTransaction unable to acquire exclusive lock on AppDB: ", 0),
                    0u)
                    << error.Message();
            }
            EXPECT_FALSE(database.Access()->AppDbLock().Locked());
        }
        EXPECT_EQ(sleep.Pauses(), c.pauses) << "release at " << c.releaseAtPause;
    }
}

// The window waits for a file another connection holds once, for a connection's busy timeout, and
// not at every attempt: on the main thread only the first attempt waits; a worker waits at each.
TEST(Transactions, OnTheMainThreadAHeldFileIsWaitedForOnceAndAtEveryAttemptOnAWorker) {
    struct Case {
        const char* name;
        bool select; // a patient select, else a begin
        bool newConnection;
        bool worker;
        std::uint64_t waits;
    };
    const std::uint64_t attempts = PersistenceManager::kAttempts;
    platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
    for (const Case c :
         {Case{"a begin", false, false, false, 1}, Case{"a begin on a new connection", false, true, false, 1},
          Case{"a patient select", true, false, false, 1},
          Case{"a begin on a worker", false, false, true, attempts},
          Case{"a patient select on a worker", true, false, true, attempts}}) {
        SCOPED_TRACE(c.name);
        TestDatabase database;
        CountingSleep sleep;
        const auto run = [&] {
            StoredKeyword owner;
            if (c.newConnection)
                testsupport::Connections()->CloseAllDatabaseConnections();
            // The reader connects before the hold: connecting reads the file.
            const auto reader = c.select ? database.Open() : nullptr;
            ExclusiveHolder holder(database.File(), kAppKey);
            const auto before = platform::SqlConnection::BusyWaitsRunOut();
            if (c.select) {
                EXPECT_THROW(
                    PersistenceManager::Instance().PatientSQLSelect(*reader, "SELECT * FROM Keywords"),
                    FException);
            } else {
                EXPECT_THROW(DatabaseTransaction{owner}, FException);
            }
            EXPECT_EQ(platform::SqlConnection::BusyWaitsRunOut() - before, c.waits);
        };
        if (c.worker) {
            platform::Thread worker("Worker");
            worker.Start([&](std::stop_token) { run(); });
            worker.Join();
        } else {
            run();
        }
        EXPECT_EQ(sleep.Pauses(), PersistenceManager::kAttempts - 1) << "the attempts are the engine's";
    }
    platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
}

TEST(Transactions, AFreeFileBeginsWithoutPause) {
    TestDatabase database;
    CountingSleep sleep;
    StoredKeyword owner;
    DatabaseTransaction tx(owner);
    EXPECT_TRUE(tx.Database().InTransaction());
    EXPECT_EQ(sleep.Pauses(), 0);
}

TEST(Transactions, AWrongKeyFailsToBeginAndIsNeverLogged) {
    TestDatabase database;
    const std::string wrongKey = "not-the-key-123";
    PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
        PersistenceManager::Instance(), testsupport::Connections(), database.File(), wrongKey));
    StoredKeyword owner;
    try {
        PersistenceManager::Instance().BeginTransaction(owner);
        ADD_FAILURE() << "connected with a wrong key";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message().rfind("BeginTransaction unable to acquire exclusive lock on AppDB: ", 0),
                  0u);
        EXPECT_EQ(error.Message().find(wrongKey), std::string::npos);
    }
    EXPECT_FALSE(LogMentions(wrongKey));
    EXPECT_FALSE(LogMentions(kAppKey));
    EXPECT_FALSE(PersistenceManager::Instance().Access().AppDbLock().Locked());
}

TEST(Transactions, TryBeginGivesUpAtOnceWhileAnotherThreadHoldsTheLock) {
    TestDatabase database;
    CountingSleep sleep;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool done = false;
    platform::Thread other("OtherWriter");
    other.Start([&](std::stop_token) {
        database.Access()->AppDbLock().Enter();
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
        database.Access()->AppDbLock().Leave();
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    StoredKeyword owner;
    EXPECT_EQ(PersistenceManager::Instance().TryBeginTransaction(owner), nullptr);
    EXPECT_EQ(sleep.Pauses(), 0);
    {
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    }
    other.Join();
    auto db = PersistenceManager::Instance().TryBeginTransaction(owner);
    ASSERT_NE(db, nullptr);
    InsertKeyword(*db, "saved");
    PersistenceManager::Instance().EndTransaction(&owner, db);
    EXPECT_EQ(database.Count("Keywords"), 1);
}

TEST(PatientSelect, WaitsOutABusyDatabaseAFewTimes) {
    struct Case {
        int releaseAtPause; // 0: never
        int pauses;
        bool answers;
    };
    for (const Case c : {Case{2, 2, true}, Case{0, 4, false}}) {
        TestDatabase database;
        auto reader = database.Open();
        ExclusiveHolder holder(database.File(), kAppKey);
        CountingSleep sleep;
        if (c.releaseAtPause > 0)
            sleep.At(c.releaseAtPause, [&] { holder.Release(); });
        if (c.answers) {
            auto rs = PersistenceManager::Instance().PatientSQLSelect(*reader, "SELECT * FROM Keywords");
            EXPECT_NE(rs, nullptr);
        } else {
            EXPECT_THROW(PersistenceManager::Instance().PatientSQLSelect(*reader, "SELECT * FROM Keywords"),
                         FException);
            EXPECT_EQ(reader->ErrorCode(), platform::SqlResult::kBusy);
        }
        EXPECT_EQ(sleep.Pauses(), c.pauses);
    }
}

TEST(PatientSelect, OtherErrorsFailAtOnceWithTheQueryOnlyInTheLog) {
    TestDatabase database;
    CountingSleep sleep;
    auto db = database.Open();
    const std::string query = "SELEC * FROM Keywords";
    try {
        PersistenceManager::Instance().PatientSQLSelect(*db, query);
        ADD_FAILURE();
    } catch (const FException& error) {
        EXPECT_EQ(error.Message().rfind("PatientSQLSelect error: ", 0), 0u);
        EXPECT_EQ(error.Message().find(query), std::string::npos);
    }
    EXPECT_TRUE(LogMentions("PatientSQLSelect error (" + query + "): "));
    EXPECT_EQ(sleep.Pauses(), 0);
    // Values travel bound.
    InsertKeyword(*db, "it's");
    auto rs = PersistenceManager::Instance().PatientSQLSelect(*db, "SELECT * FROM Keywords WHERE Name = ?",
                                                              {std::string("it's")});
    EXPECT_EQ(rs->RecordCount(), 1);
}

// A transaction's rows grouped by their parent are carried over one write of its own, with the
// row moved, added or removed; any write the record cannot follow lets the grouping lapse.
TEST(TransactionRowGroups, OneWriteOfTheEngineMovesTheRowOtherChangesLetTheGroupingLapse) {
    using Value = std::optional<platform::SqlValue>;
    const auto parentIs = [](Value value) {
        return [value](const std::string& column) { return column == "ZoneId" ? value : Value(); };
    };
    const TransactionRecord::WrittenValue untouched = [](const std::string&) { return Value(); };
    const struct {
        const char* name;
        std::string table;
        std::string id;
        TransactionRecord::WrittenValue written; // empty: a delete
        bool inserted;
        std::int64_t before, after;
        std::optional<TransactionRecord::RowGroups> groups; // nullopt: lapsed
    } cases[] = {
        {"moved to b", "Frame", "1", parentIs(std::string("b")), false, 10, 11,
         TransactionRecord::RowGroups{{"a", {"2"}}, {"b", {"3", "1"}}}},
        {"added to a", "Frame", "4", parentIs(std::string("a")), true, 10, 11,
         TransactionRecord::RowGroups{{"a", {"1", "2", "4"}}, {"b", {"3"}}}},
        {"deleted", "Frame", "1", nullptr, false, 10, 11,
         TransactionRecord::RowGroups{{"a", {"2"}}, {"b", {"3"}}}},
        {"its parent emptied", "Frame", "1", parentIs(platform::SqlValue()), false, 10, 11,
         TransactionRecord::RowGroups{{"a", {"2"}}, {"b", {"3"}}}},
        {"another column updated", "Frame", "1", untouched, false, 10, 11,
         TransactionRecord::RowGroups{{"a", {"1", "2"}}, {"b", {"3"}}}},
        {"a row of another table", "Zone", "1", parentIs(std::string("b")), false, 10, 11,
         TransactionRecord::RowGroups{{"a", {"1", "2"}}, {"b", {"3"}}}},
        {"nothing changed", "Frame", "1", parentIs(std::string("b")), false, 10, 10,
         TransactionRecord::RowGroups{{"a", {"1", "2"}}, {"b", {"3"}}}},
        {"a trigger wrote too", "Frame", "1", parentIs(std::string("b")), false, 10, 12, std::nullopt},
        {"a write it was not told of came first", "Frame", "1", parentIs(std::string("b")), false, 11, 12,
         std::nullopt},
        {"inserted without the column", "Frame", "1", untouched, true, 10, 11, std::nullopt},
        {"a parent that is no text", "Frame", "1", parentIs(std::int64_t{7}), false, 10, 11, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransactionRecord record("project.osd");
        record.KeepRowGroups("Frame", "ZoneId", 10, {{"a", {"1", "2"}}, {"b", {"3"}}});
        record.NoteWrite(c.table, c.id, c.written, c.inserted, c.before, c.after);
        const auto* groups = record.FindRowGroups("Frame", "ZoneId", c.after);
        ASSERT_EQ(groups != nullptr, c.groups.has_value());
        if (groups != nullptr) {
            EXPECT_EQ(*groups, *c.groups);
        }
    }
}
