#include "platform/db/SqlConnection.h"

#include "platform/db/SqlConnectionPool.h"

#include "platform/FileAccess.h"
#include "platform/db/SqlJournalFiles.h"
#include "platform/db/SqlPages.h"
#include "platform/db/SqlRawKeys.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

// Prepared statements kept per connection; repeated single-row writes skip the parsing.
constexpr std::size_t kMaxCachedStatements = 64;
// Idle connections kept open in all; the oldest idle ones close beyond that.
constexpr std::size_t kMaxIdleConnections = 16;
// The page cache of a connection that can write, in KiB (the library's default is 2,000).
constexpr int kWriterCacheKiB = 32768;

std::atomic<std::int64_t> sBusyTimeoutMs{SqlConnection::kDefaultBusyTimeout.count()};
std::atomic<std::uint64_t> sBusyWaitsRunOut{0};
thread_local int tNoBusyWait = 0;

// The busy timeout a statement of the calling thread waits, in milliseconds.
int ThreadBusyTimeout() {
    return tNoBusyWait > 0 ? 0 : static_cast<int>(sBusyTimeoutMs.load());
}

bool FileIdentity(const std::filesystem::path& file, std::uintmax_t& device, std::uintmax_t& inode) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return false;
    device = static_cast<std::uintmax_t>(info.st_dev);
    inode = static_cast<std::uintmax_t>(info.st_ino);
    return true;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The values outlive the statement's run (Run resets it and clears its bindings before it returns),
// so the library reads them where they are instead of copying each text and blob.
int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    switch (value.index()) {
    case 0:
        return sqlite3_bind_null(statement, index);
    case 1:
        return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
    case 2:
        return sqlite3_bind_double(statement, index, std::get<double>(value));
    case 3: {
        const auto& text = std::get<std::string>(value);
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    default: {
        const auto& bytes = std::get<SqlBlob>(value);
        // An empty blob is still a blob, not NULL.
        return sqlite3_bind_blob64(statement, index,
                                   bytes.empty() ? "" : static_cast<const void*>(bytes.data()), bytes.size(),
                                   SQLITE_STATIC);
    }
    }
}

SqlValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return SqlBlob(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    default:
        return SqlValue{};
    }
}

// The rows of each table of one file that connections of the process changed.
struct FileRowChanges {
    std::mutex mutex;
    std::map<std::string, std::uint64_t, std::less<>> tables;
};

// One count per file for the life of the process: a connection holds on to its file's.
FileRowChanges& RowChangesFor(const std::filesystem::path& normalFile) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<FileRowChanges>> files;
    std::lock_guard guard(mutex);
    auto& changes = files[normalFile];
    if (!changes)
        changes = std::make_unique<FileRowChanges>();
    return *changes;
}

void NoteRowChange(void* context, int, const char* database, const char* table, sqlite3_int64) {
    if (std::strcmp(database, "main") != 0)
        return;
    auto& changes = *static_cast<FileRowChanges*>(context);
    std::lock_guard guard(changes.mutex);
    auto found = changes.tables.find(std::string_view(table));
    if (found == changes.tables.end())
        found = changes.tables.emplace(table, 0).first;
    ++found->second;
}

// The library counts every allocation under one process-wide lock for statistics nothing here
// reads: connections reading on several threads at once, as a project's records are read when it
// opens, would queue at it for every row and page. It can only be turned off before the library
// starts, which its first connection does.
void LeaveAllocationsUncounted() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

} // namespace

SqlConnectionPool::SqlConnectionPool() : mKeys(std::make_unique<detail::RawKeys>()) {}

SqlConnectionPool::~SqlConnectionPool() = default;

std::shared_ptr<SqlConnection> SqlConnectionPool::Acquire(const std::filesystem::path& named,
                                                          const std::string& key, bool create,
                                                          SqlStatus& status, bool readOnly,
                                                          int newFilePageSize) {
    const auto file = std::filesystem::absolute(named).lexically_normal();
    const auto thread = std::this_thread::get_id();
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    const bool exists = FileIdentity(file, device, inode);
    std::vector<std::shared_ptr<SqlConnection>> closing; // closed outside the pool's lock
    {
        std::lock_guard guard(mMutex);
        for (auto it = mConnections.begin(); it != mConnections.end(); ++it) {
            auto& connection = *it;
            if (connection->mThread != thread || connection->mFile != file || connection->mKey != key ||
                connection->mReadOnly != readOnly)
                continue;
            // A file replaced or deleted since the connection opened is a different database.
            if (exists && connection->mDevice == device && connection->mInode == inode) {
                auto found = connection;
                mConnections.erase(it);
                mConnections.push_back(found); // most recently used last
                status.Clear();
                return found;
            }
            closing.push_back(connection);
            mConnections.erase(it);
            break;
        }
    }
    closing.clear();

    if (!exists && !create) {
        status.Set(SqlResult::kCantOpen, "Database file not found: " + file.string());
        return nullptr;
    }
    std::shared_ptr<SqlConnection> connection(new SqlConnection());
    if (!Open(*connection, file, key, create && !readOnly, readOnly, newFilePageSize, status))
        return nullptr;
    connection->mThread = thread;
    {
        std::lock_guard guard(mMutex);
        mConnections.push_back(connection);
        closing = TakeExcessIdle();
    }
    return connection;
}

bool SqlConnectionPool::InTransactionOnThisThread(const std::filesystem::path& named) {
    const auto file = std::filesystem::absolute(named).lexically_normal();
    const auto thread = std::this_thread::get_id();
    std::lock_guard guard(mMutex);
    return std::any_of(mConnections.begin(), mConnections.end(), [&](const auto& connection) {
        return connection->mThread == thread && connection->mFile == file && connection->InTransaction();
    });
}

std::int64_t SqlConnectionPool::ReleaseConnectionCachesOfThisThread() {
    const auto thread = std::this_thread::get_id();
    std::vector<std::shared_ptr<SqlConnection>> connections;
    {
        std::lock_guard guard(mMutex);
        std::copy_if(mConnections.begin(), mConnections.end(), std::back_inserter(connections),
                     [&](const auto& connection) { return connection->mThread == thread; });
    }
    std::int64_t released = 0;
    for (const auto& connection : connections)
        released += connection->ReleaseCache();
    return released;
}

template <typename Closes> void SqlConnectionPool::Close(const Closes& closes) {
    std::vector<std::shared_ptr<SqlConnection>> closing;
    {
        std::lock_guard guard(mMutex);
        auto it = mConnections.begin();
        while (it != mConnections.end()) {
            if (closes((*it)->mFile) && it->use_count() == 1) {
                closing.push_back(*it);
                it = mConnections.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SqlConnectionPool::CloseDatabaseConnections(const std::filesystem::path& file) {
    const auto normal = std::filesystem::absolute(file).lexically_normal();
    Close([&normal](const std::filesystem::path& open) { return open == normal; });
}

void SqlConnectionPool::CloseAllDatabaseConnections() {
    Close([](const std::filesystem::path&) { return true; });
}

void SqlConnectionPool::CloseDatabaseConnectionsOtherThan(const std::vector<std::filesystem::path>& kept) {
    std::vector<std::filesystem::path> normal;
    for (const auto& file : kept)
        normal.push_back(std::filesystem::absolute(file).lexically_normal());
    Close([&normal](const std::filesystem::path& open) {
        return std::find(normal.begin(), normal.end(), open) == normal.end();
    });
}

bool SqlConnectionPool::Open(SqlConnection& connection, const std::filesystem::path& file,
                             const std::string& key, bool create, bool readOnly, int newFilePageSize,
                             SqlStatus& status) {
    LeaveAllocationsUncounted();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    if (create) {
        flags |= SQLITE_OPEN_CREATE;
        // A database the program makes is its user's alone: the file is made owner-only
        // before the library opens it, and its journals take the file's permissions. (The
        // library would make it as the umask says, readable by every local user.)
        const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                FileMode(FileAccess::OwnerOnly));
        if (made >= 0)
            ::close(made);
    }
    int result = sqlite3_open_v2(file.c_str(), &connection.mHandle, flags, detail::JournalBufferingFiles());
    if (result == SQLITE_OK) {
        sqlite3_extended_result_codes(connection.mHandle, 0);
        // Set before the first read: two connections of one file meet whenever one of them
        // opens or commits, and a statement that met the other's lock would otherwise fail at
        // once, its write lost.
        connection.mBusyTimeoutMs = ThreadBusyTimeout();
        result = sqlite3_busy_timeout(connection.mHandle, connection.mBusyTimeoutMs);
    }
    // The key goes through the key call, never into SQL text, so no statement, log line or
    // error message can carry it. It goes in raw, derived once for the file's salt: a key that
    // does not open the file fails on the first page's tamper check without a derivation.
    const auto raw =
        key.empty() || result != SQLITE_OK ? std::nullopt : mKeys->RawKeyFor(file, key, connection.mHandle);
    const std::string& keyed = raw ? *raw : key;
    if (result == SQLITE_OK && !key.empty())
        result = sqlite3_key(connection.mHandle, keyed.data(), static_cast<int>(keyed.size()));
    if (!raw && !key.empty())
        mKeys->NoteKeyedWithPassphrase(file);
    if (result != SQLITE_OK) {
        connection.Fail(result, status);
        return false;
    }
    connection.mFile = file;
    connection.mKey = key;
    connection.mReadOnly = readOnly;
    // Keying succeeds whatever the key; the first read tells whether it opens the file.
    constexpr const char* kFirstRead = "SELECT count(*) FROM sqlite_master";
    if (key.empty()) {
        if (!connection.Run(kFirstRead, {}, nullptr, status))
            return false;
    } else {
        std::error_code sizeError;
        const bool empty = std::filesystem::file_size(file, sizeError) == 0 && !sizeError;
        result = detail::ReadInPageSize(connection.mHandle, kFirstRead, empty, newFilePageSize,
                                        connection.mPageSize);
        if (result != SQLITE_OK) {
            connection.Fail(result, status);
            return false;
        }
    }
    if (connection.mPageSize == 0) {
        SqlRows size;
        if (connection.Run("PRAGMA page_size", {}, &size, status) && !size.rows.empty() &&
            size.rows.front().front().index() == 1)
            connection.mPageSize = static_cast<int>(std::get<std::int64_t>(size.rows.front().front()));
    }
    // A save of a new album puts a row into every Id index of the file at a random place,
    // dirtying a page of each index per row: with the library's 2 MB cache the dirty pages
    // spill to the file in the middle of the transaction and are read and deciphered again.
    // A connection that can write holds the pages of a save and keeps them for the next one;
    // the cache only grows as pages are read, and a thread at rest gives it back
    // (ReleaseConnectionCachesOfThisThread).
    if (!readOnly &&
        !connection.Run("PRAGMA cache_size = -" + std::to_string(kWriterCacheKiB), {}, nullptr, status))
        return false;
    if (!readOnly)
        sqlite3_update_hook(connection.mHandle, &NoteRowChange, &RowChangesFor(file));
    FileIdentity(file, connection.mDevice, connection.mInode);
    return true;
}

std::vector<std::shared_ptr<SqlConnection>> SqlConnectionPool::TakeExcessIdle() {
    std::vector<std::shared_ptr<SqlConnection>> closing;
    std::size_t idle = static_cast<std::size_t>(
        std::count_if(mConnections.begin(), mConnections.end(), [](auto& c) { return c.use_count() == 1; }));
    for (auto it = mConnections.begin(); it != mConnections.end() && idle > kMaxIdleConnections;) {
        if (it->use_count() == 1) {
            closing.push_back(*it);
            it = mConnections.erase(it);
            --idle;
        } else {
            ++it;
        }
    }
    return closing;
}

SqlConnection::~SqlConnection() {
    for (auto& [text, cached] : mStatements)
        sqlite3_finalize(cached.statement);
    if (mHandle != nullptr)
        sqlite3_close_v2(mHandle);
}

bool SqlConnection::InTransaction() const {
    return mHandle != nullptr && sqlite3_get_autocommit(mHandle) == 0;
}

bool SqlConnection::HeldElsewhere(SqlStatus& status) {
    if (InTransaction())
        return false;
    const NoBusyWait asked;
    const bool free = Run("BEGIN EXCLUSIVE", {}, nullptr, status);
    if (free) {
        SqlStatus ignored;
        Run("ROLLBACK", {}, nullptr, ignored);
    }
    return !free;
}

std::int64_t SqlConnection::TotalChanges() const {
    return mHandle != nullptr ? sqlite3_total_changes(mHandle) : 0;
}

std::int64_t SqlConnection::CacheBytes() const {
    int used = 0;
    int highest = 0;
    if (mHandle == nullptr ||
        sqlite3_db_status(mHandle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    return used;
}

std::int64_t SqlConnection::ReleaseCache() {
    std::lock_guard guard(mRunMutex);
    const auto before = CacheBytes();
    if (mHandle != nullptr)
        sqlite3_db_release_memory(mHandle);
    return std::max<std::int64_t>(0, before - CacheBytes());
}

void SqlConnection::ApplyBusyTimeout() {
    const int wanted = ThreadBusyTimeout();
    if (mHandle == nullptr || wanted == mBusyTimeoutMs)
        return;
    sqlite3_busy_timeout(mHandle, wanted);
    mBusyTimeoutMs = wanted;
}

void SqlConnection::Fail(int code, SqlStatus& status) const {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY && mBusyTimeoutMs > 0)
        ++sBusyWaitsRunOut;
    std::string message = mHandle != nullptr ? sqlite3_errmsg(mHandle) : sqlite3_errstr(primary);
    if (message.empty() || message == "not an error")
        message = sqlite3_errstr(primary);
    status.Set(primary == SQLITE_OK ? SQLITE_ERROR : primary, std::move(message));
}

sqlite3_stmt* SqlConnection::Prepare(HashedText hashed, SqlStatus& status, bool& cached,
                                     std::string_view* tail) {
    const auto sql = hashed.text;
    ++mStatementUses;
    if (auto found = mStatements.find(hashed); found != mStatements.end()) {
        cached = true;
        *tail = {};
        found->second.lastUse = mStatementUses;
        return found->second.statement;
    }
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    const int result =
        sqlite3_prepare_v2(mHandle, sql.data(), static_cast<int>(sql.size()), &statement, &rest);
    if (result != SQLITE_OK) {
        Fail(result, status);
        return nullptr;
    }
    *tail = std::string_view(rest, static_cast<std::size_t>(sql.data() + sql.size() - rest));
    cached = statement != nullptr && IsBlank(*tail);
    if (cached) {
        if (mStatements.size() >= kMaxCachedStatements) {
            const auto unusedLongest =
                std::min_element(mStatements.begin(), mStatements.end(), [](const auto& a, const auto& b) {
                    return a.second.lastUse < b.second.lastUse;
                });
            sqlite3_finalize(unusedLongest->second.statement);
            mStatements.erase(unusedLongest);
        }
        mStatements.emplace(std::string(sql), CachedStatement{statement, mStatementUses});
    }
    return statement;
}

bool SqlConnection::Run(std::string_view sql, const std::vector<SqlValue>& parameters, SqlRows* rows,
                        SqlStatus& status) {
    return Run(Hashed(sql), parameters, rows, status);
}

bool SqlConnection::Run(HashedText hashed, const std::vector<SqlValue>& parameters, SqlRows* rows,
                        SqlStatus& status) {
    const auto sql = hashed.text;
    std::lock_guard guard(mRunMutex);
    status.Clear();
    if (mHandle == nullptr) {
        status.Set(SqlResult::kMisuse, "Database is not connected");
        return false;
    }
    ApplyBusyTimeout();
    bool cached = false;
    std::string_view tail;
    sqlite3_stmt* statement = Prepare(hashed, status, cached, &tail);
    if (statement == nullptr) {
        if (status.Failed())
            return false;
        return IsBlank(tail) || RunScript(tail, status); // only blanks or a comment before the rest
    }
    // Statements after the first are run only as a script without values.
    if (!cached && !IsBlank(tail)) {
        sqlite3_finalize(statement);
        if (!parameters.empty()) {
            status.Set(SqlResult::kMisuse, "Values can only be bound to a single statement");
            return false;
        }
        return RunScript(sql, status);
    }
    struct Reset {
        sqlite3_stmt* statement;
        bool cached;
        ~Reset() {
            if (cached) {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            } else {
                sqlite3_finalize(statement);
            }
        }
    } reset{statement, cached};

    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(statement)) {
        status.Set(SqlResult::kMisuse, "Statement expects " +
                                           std::to_string(sqlite3_bind_parameter_count(statement)) +
                                           " values, got " + std::to_string(parameters.size()));
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int result = Bind(statement, static_cast<int>(i + 1), parameters[i]);
        if (result != SQLITE_OK) {
            Fail(result, status);
            return false;
        }
    }
    const int columnCount = sqlite3_column_count(statement);
    if (rows != nullptr) {
        *rows = SqlRows{};
        for (int c = 0; c < columnCount; ++c) {
            const char* name = sqlite3_column_name(statement, c);
            const char* table = sqlite3_column_table_name(statement, c);
            rows->columns.emplace_back(name != nullptr ? name : "");
            rows->tables.emplace_back(table != nullptr ? table : "");
        }
    }
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) {
            // Read here, under the run lock: another thread sharing the connection would change it.
            if (sqlite3_stmt_readonly(statement) == 0)
                status.changedRows = sqlite3_changes(mHandle);
            return true;
        }
        if (result != SQLITE_ROW) {
            Fail(result, status);
            return false;
        }
        if (rows != nullptr) {
            auto& row = rows->rows.emplace_back();
            row.reserve(static_cast<std::size_t>(columnCount));
            for (int c = 0; c < columnCount; ++c)
                row.push_back(ColumnValue(statement, c));
        }
    }
}

bool SqlConnection::RunScript(std::string_view sql, SqlStatus& status) {
    while (!IsBlank(sql)) {
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        int result = sqlite3_prepare_v2(mHandle, sql.data(), static_cast<int>(sql.size()), &statement, &rest);
        if (result != SQLITE_OK) {
            Fail(result, status);
            return false;
        }
        while (statement != nullptr && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        sqlite3_finalize(statement);
        if (statement != nullptr && result != SQLITE_DONE) {
            Fail(result, status);
            return false;
        }
        sql = std::string_view(rest, static_cast<std::size_t>(sql.data() + sql.size() - rest));
    }
    return true;
}

void SqlConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sBusyTimeoutMs = timeout.count();
}

std::chrono::milliseconds SqlConnection::BusyTimeout() {
    return std::chrono::milliseconds(sBusyTimeoutMs.load());
}

SqlConnection::NoBusyWait::NoBusyWait() {
    ++tNoBusyWait;
}

SqlConnection::NoBusyWait::~NoBusyWait() {
    --tNoBusyWait;
}

std::uint64_t SqlConnection::BusyWaitsRunOut() {
    return sBusyWaitsRunOut.load();
}

std::map<std::string, std::uint64_t> RowChangesOf(const std::filesystem::path& file) {
    auto& changes = RowChangesFor(std::filesystem::absolute(file).lexically_normal());
    std::lock_guard guard(changes.mutex);
    return {changes.tables.begin(), changes.tables.end()};
}

bool IsSqlIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string QuoteSqlIdentifier(std::string_view name) {
    if (!IsSqlIdentifier(name))
        throw std::invalid_argument("Not a table or column name: " + std::string(name));
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(1, '"').append(name).append(1, '"');
    return quoted;
}

} // namespace platform
