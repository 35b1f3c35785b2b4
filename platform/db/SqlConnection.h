#pragma once
// An open, keyed SQLite connection, kept per database file and thread by a connection pool
// (SqlConnectionPool), which opens it.
//
// The encryption extension derives the key from the passphrase on every open, which is slow by
// design, so connections are opened once and handed out again to later SQLiteDatabase objects
// of the same file, key and thread. A connection is used only by the thread that opened it.
#include "platform/db/SqlValue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Page sizes of encrypted files, in bytes. Project files are written in 4 KB pages; files of
// earlier releases, and the other files of the program, keep the library's former 1 KB pages.
inline constexpr int kDatabasePageSize = 4096;
inline constexpr int kLegacyDatabasePageSize = 1024;

// The outcome of the last call on a database object.
struct SqlStatus {
    int code = SqlResult::kOk; // SQLite's primary result code
    std::string message;
    // Failed calls so far; never goes back, so a transaction can tell whether any of its
    // statements failed, not only the last one.
    std::uint64_t failures = 0;
    std::string lastFailure;              // the message of the latest failed call
    int lastFailureCode = SqlResult::kOk; // and its result code
    // Rows the last statement inserted, updated or deleted; 0 after a query or a failure.
    std::int64_t changedRows = 0;

    bool Failed() const { return code != SqlResult::kOk; }
    void Clear() {
        code = SqlResult::kOk;
        message.clear();
        changedRows = 0;
    }
    void Set(int resultCode, std::string text) {
        code = resultCode;
        message = std::move(text);
        if (Failed()) {
            ++failures;
            lastFailure = message;
            lastFailureCode = code;
        }
    }
};

// Rows read into memory, with each column's name and the table it comes from (empty for an
// expression).
struct SqlRows {
    std::vector<std::string> columns;
    std::vector<std::string> tables;
    std::vector<std::vector<SqlValue>> rows;
};

class SqlConnection {
public:
    // How long a statement of any connection waits while another connection (of this process or
    // another) holds the file locked, before it fails as busy: another connection's open holds a
    // read lock while it derives its key (a few hundred milliseconds on a loaded machine), and a
    // commit holds the file until the disk has it (a second on a slow one).
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
    // From the next statement of every connection on; tests shorten it.
    static void SetBusyTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds BusyTimeout();
    // While one lives, the statements of the calling thread, and the first reads of the opens it
    // makes, do not wait for a file that another connection holds: they fail as busy at once.
    class NoBusyWait {
    public:
        NoBusyWait();
        ~NoBusyWait();
        NoBusyWait(const NoBusyWait&) = delete;
        NoBusyWait& operator=(const NoBusyWait&) = delete;
    };
    // How many statements of the process (first reads of opens included) waited out the busy
    // timeout in vain and failed as busy, since the process started. Any thread.
    static std::uint64_t BusyWaitsRunOut();

    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Runs one statement (or, without parameters, a script of several); rows go to `rows` when
    // given. Every value is bound, never written into the text.
    bool Run(std::string_view sql, const std::vector<SqlValue>& parameters, SqlRows* rows, SqlStatus& status);
    // A statement's text with the hash that finds it among the prepared statements, worked out
    // once by a caller that runs the same text row after row.
    struct HashedText {
        std::string_view text;
        std::size_t hash;
    };
    static HashedText Hashed(std::string_view text) { return {text, TextHash{}(text)}; }
    bool Run(HashedText sql, const std::vector<SqlValue>& parameters, SqlRows* rows, SqlStatus& status);

    bool InTransaction() const;
    // Whether another connection holds the file at this moment: takes and lets go of an exclusive
    // lock without waiting for it. True inside this connection's own transaction.
    bool HeldElsewhere(SqlStatus& status);
    // Rows inserted, updated or deleted on the connection since it opened, by any statement,
    // trigger or foreign-key action: while it stands still, the file holds what it held.
    std::int64_t TotalChanges() const;
    // The memory the connection's page cache holds now, in bytes.
    std::int64_t CacheBytes() const;
    const std::filesystem::path& File() const { return mFile; }
    // The page size the file is read in, in bytes.
    int PageSize() const { return mPageSize; }

private:
    friend class SqlConnectionPool;
    SqlConnection() = default;

    bool RunScript(std::string_view sql, SqlStatus& status);
    sqlite3_stmt* Prepare(HashedText sql, SqlStatus& status, bool& cached, std::string_view* tail);
    void Fail(int code, SqlStatus& status) const;
    // Gives back the memory of the pages cached, between two statements; the bytes given back.
    std::int64_t ReleaseCache();
    // Sets the busy timeout the calling thread's statements wait (see NoBusyWait), when the
    // connection has another.
    void ApplyBusyTimeout();

    sqlite3* mHandle = nullptr;
    // The busy timeout the connection waits now, in milliseconds.
    int mBusyTimeoutMs = 0;
    std::filesystem::path mFile;
    std::string mKey;
    std::uintmax_t mDevice = 0;
    std::uintmax_t mInode = 0;
    std::thread::id mThread;
    bool mReadOnly = false;
    int mPageSize = 0;
    // Looked up by the text as the caller has it, without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
        std::size_t operator()(const HashedText& text) const { return text.hash; }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
        bool operator()(std::string_view a, const HashedText& b) const { return a == b.text; }
        bool operator()(const HashedText& a, std::string_view b) const { return a.text == b; }
    };
    // A statement kept for its text; `lastUse` counts the connection's lookups, so that a full
    // cache lets go of the statement unused longest and keeps a save's own ones however many
    // other statements ran since the last save.
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, CachedStatement, TextHash, TextEqual> mStatements;
    std::uint64_t mStatementUses = 0;
    // A database object shared between threads (the application database's) may hand one
    // connection to two threads; statements and the statement cache are used one at a time.
    std::mutex mRunMutex;
};

// The rows of each table of the file (its main database, not one attached to it) that
// connections of this process have inserted, updated or deleted since the process started, by
// table name; those of statements rolled back later count too. Any thread.
std::map<std::string, std::uint64_t> RowChangesOf(const std::filesystem::path& file);

} // namespace platform
