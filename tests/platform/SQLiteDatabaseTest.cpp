#include "platform/db/SQLiteDatabase.h"
#include "platform/Thread.h"
#include "platform/db/SqlFileUsers.h"
#include "platform/db/SqlKeyChange.h"
#include "platform/db/SqlRawKeys.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <semaphore>
#include <thread>
#include <vector>

using platform::DatabaseRecord;
using platform::SqlBlob;
using platform::SQLiteDatabase;
using platform::SqlValue;
namespace SqlResult = platform::SqlResult;

namespace {

constexpr const char* kKey = "correct horse battery staple";

class SQLiteDatabaseTest : public ::testing::Test {
protected:
    std::filesystem::path MakeDatabase(const std::string& name, const std::string& key = kKey,
                                       int pageSize = platform::kLegacyDatabasePageSize) {
        auto file = home.Root() / name;
        SQLiteDatabase db(testsupport::Connections(), file, key);
        db.SetNewFilePageSize(pageSize);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        EXPECT_TRUE(db.SQLExecute("CREATE TABLE Items (Id TEXT PRIMARY KEY, Name TEXT, Size INTEGER, "
                                  "Ratio REAL, Data BLOB)"))
            << db.ErrorMessage();
        return file;
    }
    ~SQLiteDatabaseTest() override { testsupport::Connections()->CloseAllDatabaseConnections(); }

    testsupport::TempHome home;
};

} // namespace

TEST_F(SQLiteDatabaseTest, ConnectingNeverCreatesAFile) {
    const auto file = home.Root() / "missing.db";
    SQLiteDatabase db(testsupport::Connections(), file, kKey);
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.Error());
    EXPECT_EQ(db.ErrorCode(), SqlResult::kCantOpen);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SQLiteDatabaseTest, WrongKeyFailsToConnectAndIsNotInTheMessage) {
    const auto file = MakeDatabase("keyed.db");
    testsupport::Connections()->CloseAllDatabaseConnections();
    for (const std::string key : {"wrong key", ""}) {
        SQLiteDatabase db(testsupport::Connections(), file, key);
        EXPECT_FALSE(db.Connect()) << "key '" << key << "'";
        EXPECT_EQ(db.ErrorCode(), SqlResult::kNotADatabase);
        EXPECT_EQ(db.ErrorMessage().find(kKey), std::string::npos);
        EXPECT_FALSE(db.IsConnected());
    }
    SQLiteDatabase right(testsupport::Connections(), file, kKey);
    EXPECT_TRUE(right.Connect()) << right.ErrorMessage();
    // The file holds no readable SQLite header: it is encrypted.
    std::ifstream in(file, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), 16);
    EXPECT_NE(head.substr(0, 15), "SQLite format 3");
}

TEST_F(SQLiteDatabaseTest, ValuesAreBoundNotWrittenIntoTheStatement) {
    SQLiteDatabase db(testsupport::Connections(), MakeDatabase("bound.db"), kKey);
    ASSERT_TRUE(db.Connect());
    const std::string hostile = "x'); DROP TABLE Items; --";
    const SqlBlob bytes{0, 1, 2, 255};
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id, Name, Size, Ratio, Data) VALUES (?, ?, ?, ?, ?)",
                              {std::string("a"), hostile, std::int64_t{1} << 40, 0.25, bytes}))
        << db.ErrorMessage();
    auto rs = db.SQLSelect("SELECT * FROM Items WHERE Name = ?", {hostile});
    ASSERT_NE(rs, nullptr) << db.ErrorMessage();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Field("name")->StringValue(), hostile); // names ignore case
    EXPECT_EQ(rs->Field("SIZE")->Int64Value(), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(rs->Field("Ratio")->DoubleValue(), 0.25);
    EXPECT_EQ(rs->Field("Data")->BlobValue(), bytes);
    EXPECT_EQ(rs->IdxField(1)->StringValue(), "a"); // positions count from 1
    EXPECT_EQ(rs->IdxField(0), nullptr);
    EXPECT_EQ(rs->IdxField(6), nullptr);
    EXPECT_EQ(rs->Field("Nope"), nullptr);
}

TEST_F(SQLiteDatabaseTest, ErrorStateReflectsTheLastCall) {
    SQLiteDatabase db(testsupport::Connections(), MakeDatabase("errors.db"), kKey);
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(db.SQLSelect("SELECT * FROM NoSuchTable"), nullptr);
    EXPECT_TRUE(db.Error());
    EXPECT_NE(db.ErrorMessage().find("NoSuchTable"), std::string::npos);
    EXPECT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES (?)", {std::string("a")}));
    EXPECT_FALSE(db.Error());
    EXPECT_FALSE(db.SQLExecute("INSERT INTO Items (Id) VALUES (?)", {std::string("a")}));
    EXPECT_EQ(db.ErrorCode(), SqlResult::kConstraint);
    EXPECT_FALSE(db.SQLExecute("SELECT ?", {})); // a missing value is an error, not NULL
}

TEST_F(SQLiteDatabaseTest, ChangedRowsTellWhetherAWriteFoundItsRow) {
    SQLiteDatabase db(testsupport::Connections(), MakeDatabase("changes.db"), kKey);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id, Name) VALUES ('a', 'x'), ('b', 'x')"));
    EXPECT_EQ(db.ChangedRows(), 2);
    ASSERT_TRUE(
        db.SQLExecute("UPDATE Items SET Name = ? WHERE Id = ?", {std::string("y"), std::string("a")}));
    EXPECT_EQ(db.ChangedRows(), 1);
    // A query after a write, and an update that finds no row, change nothing.
    ASSERT_NE(db.SQLSelect("SELECT * FROM Items"), nullptr);
    EXPECT_EQ(db.ChangedRows(), 0);
    ASSERT_TRUE(
        db.SQLExecute("UPDATE Items SET Name = ? WHERE Id = ?", {std::string("y"), std::string("c")}));
    EXPECT_EQ(db.ChangedRows(), 0);
    EXPECT_FALSE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('a')"));
    EXPECT_EQ(db.ChangedRows(), 0);
}

TEST_F(SQLiteDatabaseTest, InsertRecordChecksNamesAndUpdateWritesOnlyChangedFields) {
    SQLiteDatabase db(testsupport::Connections(), MakeDatabase("records.db"), kKey);
    ASSERT_TRUE(db.Connect());
    DatabaseRecord record;
    record.Column("Id", "row1");
    record.Column("Name", "first");
    record.IntegerColumn("Size", 3);
    ASSERT_TRUE(db.InsertRecord("Items", record)) << db.ErrorMessage();

    DatabaseRecord bad;
    bad.Column("Name\" ) ; DROP TABLE Items; --", "x");
    EXPECT_FALSE(db.InsertRecord("Items", bad));
    EXPECT_FALSE(db.InsertRecord("Items; DROP TABLE Items", record));

    auto rs = db.SQLSelect("SELECT * FROM Items WHERE Id = ?", {std::string("row1")});
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(rs->Edit()) << db.ErrorMessage();
    rs->Field("Name")->SetStringValue("second");
    ASSERT_TRUE(rs->Update()) << db.ErrorMessage();
    // Another writer's change to a column that was not assigned survives the update.
    ASSERT_TRUE(db.SQLExecute("UPDATE Items SET Size = 9"));
    ASSERT_TRUE(rs->Edit());
    rs->Field("Ratio")->SetDoubleValue(1.5);
    ASSERT_TRUE(rs->Update());
    auto check = db.SQLSelect("SELECT Name, Size, Ratio FROM Items");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Field("Name")->StringValue(), "second");
    EXPECT_EQ(check->Field("Size")->IntegerValue(), 9);
    EXPECT_DOUBLE_EQ(check->Field("Ratio")->DoubleValue(), 1.5);

    // Rows of a join or an expression cannot be written back.
    auto count = db.SQLSelect("SELECT count(*) FROM Items");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Field("Count(*)")->IntegerValue(), 1);
    EXPECT_FALSE(count->Edit());
}

TEST_F(SQLiteDatabaseTest, TransactionGuardRollsBackUnlessCommitted) {
    const auto file = MakeDatabase("tx.db");
    SQLiteDatabase db(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(db.Connect());
    {
        platform::SqlTransaction tx(db);
        ASSERT_TRUE(tx.Active());
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('gone')"));
    }
    {
        platform::SqlTransaction tx(db);
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('kept')"));
        ASSERT_TRUE(tx.Commit());
    }
    auto rs = db.SQLSelect("SELECT Id FROM Items");
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Field("Id")->StringValue(), "kept");
}

TEST_F(SQLiteDatabaseTest, ClosingTheLastUserRollsBackAnOpenTransaction) {
    const auto file = MakeDatabase("dangling.db");
    {
        SQLiteDatabase db(testsupport::Connections(), file, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.BeginTransaction());
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('x')"));
    }
    SQLiteDatabase again(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(again.Connect());
    EXPECT_FALSE(again.InTransaction());
    auto rs = again.SQLSelect("SELECT count(*) AS n FROM Items");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->Field("n")->IntegerValue(), 0);
}

// A transaction larger than the page cache writes pages into the file before it commits, once
// the journal of their old contents is on disk. Rolled back, or cut off with its process, it
// leaves the file as it was, in the pages of either size, which the next connection must find
// before it plays the journal back.
TEST_F(SQLiteDatabaseTest, ATransactionThatOutgrewTheCacheLeavesTheFileAsItWasUnlessItCommits) {
    const std::string filler(300, 'x');
    const auto fill = [&](SQLiteDatabase& db, const std::string& prefix) {
        for (int i = 0; i < 3000; ++i)
            if (!db.SQLExecute("INSERT INTO Items (Id, Name) VALUES (?, ?)",
                               {prefix + std::to_string(i), filler}))
                return false;
        return true;
    };
    // Every stored row changed and as many added, with room for 20 pages in memory.
    const auto outgrow = [&](SQLiteDatabase& db) {
        return db.SQLExecute("PRAGMA cache_size = 20") && db.BeginTransaction() &&
               db.SQLExecute("UPDATE Items SET Name = 'changed'") && fill(db, "new");
    };
    for (const int pageSize : {platform::kLegacyDatabasePageSize, platform::kDatabasePageSize}) {
        SCOPED_TRACE(pageSize);
        const auto file = MakeDatabase("spilled" + std::to_string(pageSize) + ".db", kKey, pageSize);
        const auto rows = [&](const std::string& where) {
            SQLiteDatabase db(testsupport::Connections(), file, kKey);
            auto rs = db.Connect() ? db.SQLSelect("SELECT count(*) AS n FROM Items WHERE " + where) : nullptr;
            return rs ? rs->Field("n")->IntegerValue() : -1;
        };
        {
            SQLiteDatabase db(testsupport::Connections(), file, kKey);
            ASSERT_TRUE(db.Connect());
            platform::SqlTransaction transaction(db);
            ASSERT_TRUE(fill(db, "kept"));
            ASSERT_TRUE(transaction.Commit());
        }
        {
            SQLiteDatabase db(testsupport::Connections(), file, kKey);
            ASSERT_TRUE(db.Connect());
            ASSERT_TRUE(outgrow(db)) << db.ErrorMessage();
            ASSERT_TRUE(db.Rollback()) << db.ErrorMessage();
        }
        EXPECT_EQ(rows("Name = '" + filler + "'"), 3000);
        EXPECT_EQ(rows("1"), 3000);

        testsupport::Connections()->CloseAllDatabaseConnections();
        const pid_t child = ::fork();
        if (child == 0) {
            SQLiteDatabase db(testsupport::Connections(), file, kKey);
            ::_exit(db.Connect() && outgrow(db) ? 0 : 1); // neither committed nor rolled back
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));
        EXPECT_EQ(rows("Name = '" + filler + "'"), 3000);
        EXPECT_EQ(rows("1"), 3000);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }
}

// A thread's connections give back the pages they cache and go on reading them from the file; a
// transaction keeps what it changed, and the connections of other threads keep their caches.
TEST_F(SQLiteDatabaseTest, ReleasedCachesAreThisThreadsAndKeepAnOpenTransactionsChanges) {
    const auto file = MakeDatabase("cached.db", kKey, platform::kDatabasePageSize);
    constexpr std::int64_t kCached = 2 << 20; // what 256 rows of 16 KB leave cached, at the least
    SQLiteDatabase db(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.BeginTransaction());
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(
            db.SQLExecute("INSERT INTO Items (Id, Data) VALUES (?, zeroblob(16384))", {std::to_string(i)}));
    ASSERT_TRUE(db.Commit());
    ASSERT_GE(db.CacheBytes(), kCached);

    std::promise<std::int64_t> otherRead;
    std::promise<void> released;
    std::int64_t otherAfter = 0;
    std::thread other([&] {
        SQLiteDatabase reader(testsupport::Connections(), file, kKey);
        const auto rs = reader.Connect()
                            ? reader.SQLSelect("SELECT count(*) AS n FROM Items WHERE Data = zeroblob(16384)")
                            : nullptr;
        otherRead.set_value(rs && rs->Field("n")->IntegerValue() == 256 ? reader.CacheBytes() : -1);
        released.get_future().wait();
        otherAfter = reader.CacheBytes();
    });
    const auto otherBefore = otherRead.get_future().get();

    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.SQLExecute("UPDATE Items SET Name = 'changed' WHERE Id IN ('7', '70', '170')"));
    EXPECT_GT(testsupport::Connections()->ReleaseConnectionCachesOfThisThread(), 0);
    EXPECT_LT(db.CacheBytes(), kCached / 4);
    released.set_value();
    other.join();
    EXPECT_GE(otherBefore, kCached);
    EXPECT_EQ(otherAfter, otherBefore);

    ASSERT_TRUE(db.Commit()) << db.ErrorMessage();
    testsupport::Connections()->CloseAllDatabaseConnections();
    SQLiteDatabase reopened(testsupport::Connections(), file, kKey);
    const auto rs = reopened.Connect()
                        ? reopened.SQLSelect("SELECT count(*) AS n, sum(length(Data)) AS bytes FROM Items "
                                             "WHERE Name = 'changed'")
                        : nullptr;
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Field("n")->IntegerValue(), 3);
    EXPECT_EQ(rs->Field("bytes")->IntegerValue(), 3 * 16384);
}

TEST_F(SQLiteDatabaseTest, AnotherThreadIsBusyWhileATransactionHoldsTheFile) {
    // It waits for the file first; shortened here.
    platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(50));
    const auto file = MakeDatabase("busy.db");
    SQLiteDatabase db(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.BeginTransaction());
    int code = -1;
    platform::Thread other("SqlBusyProbe");
    other.Start([&](std::stop_token) {
        SQLiteDatabase theirs(testsupport::Connections(), file, kKey);
        if (theirs.Connect())
            code = theirs.SQLExecute("INSERT INTO Items (Id) VALUES ('b')") ? 0 : theirs.ErrorCode();
        else
            code = theirs.ErrorCode();
    });
    other.Join();
    platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
    EXPECT_EQ(code, SqlResult::kBusy);
    EXPECT_TRUE(db.Rollback());
}

// Two connections of one file meet whenever one of them opens (its key derivation holds the file
// for reading) or reads in a transaction: a write that begins meanwhile waits for the other and is
// stored, never refused at once.
TEST_F(SQLiteDatabaseTest, AWriteThatMeetsAnotherConnectionsReadWaitsForItAndIsStored) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        bool slowKey; // the other connection opens a file whose key takes long to derive
    };
    for (const Case c : {Case{"a read in a transaction", false}, Case{"an open deriving its key", true}}) {
        SCOPED_TRACE(c.what);
        testsupport::Connections()->CloseAllDatabaseConnections();
        std::filesystem::path file;
        {
            // The library's default derivation for files made from now on, raised so that an open
            // reads the file for a good while.
            SQLiteDatabase any(testsupport::Connections(),
                               MakeDatabase(std::string("default-") + (c.slowKey ? "slow" : "fast") + ".db"),
                               kKey);
            ASSERT_TRUE(any.Connect());
            ASSERT_TRUE(any.SQLExecute(std::string("PRAGMA cipher_default_kdf_iter = ") +
                                       (c.slowKey ? "200000" : "64000")));
            file = MakeDatabase(c.slowKey ? "slow.db" : "fast.db");
        }
        SQLiteDatabase ours(testsupport::Connections(), file, kKey);
        ASSERT_TRUE(ours.Connect()) << ours.ErrorMessage();
        // The key derived for our connection would be handed to theirs raw, opening it at once: it
        // derives its own, as a connection of another program does.
        if (c.slowKey)
            testsupport::Connections()->Keys().RefuseRawKey(file, kKey);
        std::atomic<bool> reading{false};
        platform::Thread other("SqlReader");
        other.Start([&](std::stop_token) {
            SQLiteDatabase theirs(testsupport::Connections(), file, kKey);
            if (c.slowKey) {
                reading = true;
                theirs.Connect();
            } else if (theirs.Connect() && theirs.SQLExecute("BEGIN") &&
                       theirs.SQLSelect("SELECT count(*) FROM Items") != nullptr) {
                reading = true;
                std::this_thread::sleep_for(300ms);
                theirs.SQLExecute("COMMIT");
            }
        });
        while (!reading)
            std::this_thread::yield();
        if (c.slowKey)
            std::this_thread::sleep_for(20ms); // into the derivation
        const bool begun = ours.BeginTransaction();
        EXPECT_TRUE(begun) << ours.ErrorMessage();
        EXPECT_TRUE(ours.SQLExecute("INSERT INTO Items (Id) VALUES ('kept')")) << ours.ErrorMessage();
        EXPECT_TRUE(ours.Commit()) << ours.ErrorMessage();
        other.Join();
        auto rs = ours.SQLSelect("SELECT count(*) AS n FROM Items");
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->Field("n")->IntegerValue(), 1);
        ASSERT_TRUE(ours.SQLExecute("PRAGMA cipher_default_kdf_iter = 64000"));
    }
}

// Deriving a file's key from its passphrase takes tens of milliseconds: the first connection of
// the file derives it, every further one (each thread has its own) takes it raw.
TEST_F(SQLiteDatabaseTest, FurtherConnectionsOfAFileTakeTheKeyDerivedForTheFirst) {
    const auto file = MakeDatabase("derived.db");
    {
        SQLiteDatabase db(testsupport::Connections(), file, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id, Name) VALUES ('a', 'kept')"));
    }
    testsupport::Connections()->CloseAllDatabaseConnections();
    const int before = testsupport::Connections()->Keys().KeyDerivationsOf(file);
    constexpr int kReaders = 3;
    std::atomic<int> read{0};
    // One after another, each alive until the last has read: a thread that ended could leave its
    // connection to a later one of the same id.
    std::counting_semaphore<kReaders> opened(0);
    std::latch release(1);
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.emplace_back([&] {
            SQLiteDatabase db(testsupport::Connections(), file, kKey);
            if (db.Connect()) {
                const auto rs = db.SQLSelect("SELECT Name FROM Items WHERE Id = 'a'");
                if (rs && !rs->AfterLastRow() && rs->Field("Name")->StringValue() == "kept")
                    ++read;
            }
            opened.release();
            release.wait();
        });
        opened.acquire();
    }
    release.count_down();
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(read, kReaders);
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), before + 1);
}

TEST_F(SQLiteDatabaseTest, AKeyThatFailedBeforeTheFileWasRekeyedToItIsStillHandedOnRaw) {
    // As a start-up meets a file of an early version: the later key form is tried first and
    // fails, then the file is changed to that key.
    const auto file = MakeDatabase("rekeyed.db");
    testsupport::Connections()->CloseAllDatabaseConnections();
    const std::string later = "the later key";
    SQLiteDatabase tried(testsupport::Connections(), file, later);
    EXPECT_FALSE(tried.Connect());
    EXPECT_EQ(tried.ErrorCode(), SqlResult::kNotADatabase);
    tried.Close();
    platform::SqlStatus status;
    ASSERT_TRUE(platform::ChangeDatabaseKey(*testsupport::Connections(), file, kKey, later, status))
        << status.message;

    SQLiteDatabase rekeyed(testsupport::Connections(), file, later);
    ASSERT_TRUE(rekeyed.Connect()) << rekeyed.ErrorMessage();
    EXPECT_TRUE(testsupport::Connections()->Keys().RawKeyFor(file, later).has_value())
        << "the key is derived once, not by the library at every connection";
}

TEST_F(SQLiteDatabaseTest, AReplacedFileIsOpenedAfresh) {
    const auto file = MakeDatabase("replaced.db");
    {
        SQLiteDatabase db(testsupport::Connections(), file, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('old')"));
    }
    std::filesystem::remove(file);
    SQLiteDatabase gone(testsupport::Connections(), file, kKey);
    EXPECT_FALSE(gone.Connect());
    MakeDatabase("replaced.db", "another key");
    SQLiteDatabase oldKey(testsupport::Connections(), file, kKey);
    EXPECT_FALSE(oldKey.Connect());
    SQLiteDatabase newKey(testsupport::Connections(), file, "another key");
    ASSERT_TRUE(newKey.Connect());
    auto rs = newKey.SQLSelect("SELECT count(*) AS n FROM Items");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->Field("n")->IntegerValue(), 0);
}

TEST_F(SQLiteDatabaseTest, TwoPoolsKeepTheirConnectionsAndKeysApart) {
    // As two storage engines of one process: the file closed in one stays open in the other, and
    // each derives its own key.
    const auto file = MakeDatabase("pools.db");
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto ours = std::make_shared<platform::SqlConnectionPool>();
    const auto theirs = std::make_shared<platform::SqlConnectionPool>();
    // Writes rows through a new object of the pool; the rows its connection (the one the pool kept,
    // else a new one) has written since it opened.
    std::int64_t id = 0;
    const auto written = [&](const std::shared_ptr<platform::SqlConnectionPool>& pool, int rows) {
        SQLiteDatabase db(pool, file, kKey);
        if (!db.Connect())
            return std::int64_t{-1};
        for (int row = 0; row < rows; ++row)
            db.SQLExecute("INSERT INTO Items (Id) VALUES (?)", {SqlValue{++id}});
        return db.TotalChanges();
    };
    ASSERT_EQ(written(ours, 1), 1);
    EXPECT_EQ(theirs->Keys().KeyDerivationsOf(file), 0) << "the other pool's key is not taken";
    ASSERT_EQ(written(theirs, 2), 2);
    EXPECT_EQ(ours->Keys().KeyDerivationsOf(file), 1);
    EXPECT_EQ(theirs->Keys().KeyDerivationsOf(file), 1);

    ours->CloseDatabaseConnections(file);
    EXPECT_EQ(written(ours, 0), 0) << "opened again";
    EXPECT_EQ(written(theirs, 0), 2) << "still the connection that wrote";
    theirs->CloseAllDatabaseConnections();
    EXPECT_EQ(written(theirs, 0), 0);
}

TEST_F(SQLiteDatabaseTest, AReadOnlyObjectReadsButNeverWritesAndKeepsItsOwnConnection) {
    const auto file = MakeDatabase("shared.db");
    SQLiteDatabase writer(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(writer.Connect());
    ASSERT_TRUE(writer.SQLExecute("INSERT INTO Items (Id, Name) VALUES ('1', 'kept')"));

    SQLiteDatabase reader(testsupport::Connections(), file, kKey);
    reader.SetReadOnly(true);
    ASSERT_TRUE(reader.Connect()) << reader.ErrorMessage();
    auto rs = reader.SQLSelect("SELECT Name FROM Items");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->Field("Name")->StringValue(), "kept");
    EXPECT_FALSE(reader.SQLExecute("DELETE FROM Items"));
    EXPECT_EQ(reader.ErrorCode(), 8); // read-only

    // The writable object of the same file on this thread still writes.
    EXPECT_TRUE(writer.SQLExecute("UPDATE Items SET Name = 'changed'")) << writer.ErrorMessage();
    SQLiteDatabase missing(testsupport::Connections(), home.Root() / "none.db", kKey);
    missing.SetReadOnly(true);
    EXPECT_FALSE(missing.CreateDatabaseFile());
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "none.db"));
}

TEST_F(SQLiteDatabaseTest, RowChangesAreCountedPerTableOfTheFileOverEveryConnectionAndThread) {
    const auto file = MakeDatabase("counted.db");
    SQLiteDatabase db(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE Other (Id TEXT)"));
    auto before = platform::RowChangesOf(file);
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Items (Id) VALUES ('1'), ('2'), ('3')"));
    ASSERT_TRUE(db.SQLExecute("UPDATE Items SET Name = 'x' WHERE Id = '1'"));
    // Rows of another file attached to the connection are that file's.
    ASSERT_TRUE(db.SQLExecute("ATTACH DATABASE ? AS side", {(home.Root() / "side.db").string()}));
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE side.Items (Id TEXT)"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO side.Items VALUES ('a')"));
    ASSERT_TRUE(db.SQLExecute("DETACH DATABASE side"));
    std::thread other([&] {
        SQLiteDatabase own(testsupport::Connections(), file, kKey);
        ASSERT_TRUE(own.Connect() && own.SQLExecute("INSERT INTO Other VALUES ('o')")) << own.ErrorMessage();
    });
    other.join();
    // A write that is rolled back was still made.
    {
        platform::SqlTransaction transaction(db);
        ASSERT_TRUE(db.SQLExecute("DELETE FROM Items WHERE Id = '2'"));
    }
    SQLiteDatabase reader(testsupport::Connections(), file, kKey);
    reader.SetReadOnly(true);
    ASSERT_TRUE(reader.Connect());
    EXPECT_FALSE(reader.SQLExecute("DELETE FROM Items"));

    auto after = platform::RowChangesOf(file);
    EXPECT_EQ(after["Items"] - before["Items"], 5u);
    EXPECT_EQ(after["Other"], 1u);
    EXPECT_EQ(after.size(), 2u);
}

TEST(SqlIdentifier, OnlyPlainNamesPass) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (const Case c :
         {Case{"Images", true}, Case{"_x1", true}, Case{"a_B_9", true}, Case{"", false}, Case{"1abc", false},
          Case{"a b", false}, Case{"a\"b", false}, Case{"a;--", false}, Case{"Näme", false}}) {
        EXPECT_EQ(platform::IsSqlIdentifier(c.name), c.ok) << c.name;
    }
    EXPECT_EQ(platform::QuoteSqlIdentifier("Images"), "\"Images\"");
    EXPECT_THROW(platform::QuoteSqlIdentifier("x\"y"), std::invalid_argument);
}

namespace {

// A child process that holds the file as `hold` says until killed: through a connection of its
// own in an exclusive transaction, or, as an outside program does, by a read lock on SQLite's lock
// bytes taken before it becomes /bin/sleep (the lock stays across the exec).
enum class OtherProcess { ThisProgramWriting, SleepReading };
pid_t HoldInChild(const std::filesystem::path& file, OtherProcess hold) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        bool held = false;
        if (hold == OtherProcess::ThisProgramWriting) {
            static SQLiteDatabase db(testsupport::Connections(), file, kKey);
            held = db.Connect() && db.BeginTransaction();
        } else {
            // Closing any other descriptor of the file, as the exec does with the ones the parent's
            // connections left, would let go of the lock.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != ready[1])
                    ::close(fd);
            const int fd = ::open(file.c_str(), O_RDONLY);
            struct flock lock {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000000 + 2;
            lock.l_len = 510;
            held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
        }
        [[maybe_unused]] const auto told = ::write(ready[1], held ? "y" : "n", 1);
        if (held && hold == OtherProcess::SleepReading)
            ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::sleep(60);
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 'n';
    [[maybe_unused]] const auto read = ::read(ready[0], &answer, 1);
    ::close(ready[0]);
    if (answer != 'y') {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

} // namespace

// Who holds a file, as the system's lock table tells: another copy of this program writing, or an
// outside program reading, each by its name; nobody once they have let go, and never this process.
TEST_F(SQLiteDatabaseTest, TheUsersOfAFileAreTheOtherProgramsThatHoldItNow) {
    const auto file = MakeDatabase("held.db");
    SQLiteDatabase ours(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(ours.Connect());
    ASSERT_TRUE(ours.SQLExecute("BEGIN; SELECT count(*) FROM Items"));
    EXPECT_TRUE(platform::DatabaseFileUsers(file).empty()) << "this process's own locks are not listed";
    EXPECT_FALSE(ours.HeldElsewhere()) << "inside its own transaction";
    ASSERT_TRUE(ours.SQLExecute("COMMIT"));

    const struct {
        OtherProcess hold;
        const char* program;
        bool thisProgram;
        bool writing;
    } cases[] = {
        {OtherProcess::ThisProgramWriting, "", true, true},
        {OtherProcess::SleepReading, "sleep", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const pid_t child = HoldInChild(file, c.hold);
        ASSERT_GT(child, 0);
        // Once it has become the other program.
        const auto program = [&] {
            const auto users = platform::DatabaseFileUsers(file);
            return users.empty() ? std::string() : users.front().Program;
        };
        for (int i = 0; i < 500 && c.hold == OtherProcess::SleepReading && program() != "sleep"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto users = platform::DatabaseFileUsers(file);
        EXPECT_EQ(users.size(), 1u);
        if (users.size() != 1u) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            continue;
        }
        EXPECT_EQ(users[0].ProcessId, child);
        if (*c.program != '\0') {
            EXPECT_EQ(users[0].Program, c.program);
        }
        EXPECT_EQ(users[0].ThisProgram, c.thisProgram);
        EXPECT_EQ(users[0].Writing, c.writing);
        EXPECT_TRUE(ours.HeldElsewhere()) << "asked without waiting for the file";
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        EXPECT_TRUE(platform::DatabaseFileUsers(file).empty());
        EXPECT_FALSE(ours.HeldElsewhere());
    }
}
