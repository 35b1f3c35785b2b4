#include "platform/db/SqlConnectionPool.h"

#include "platform/FileAccess.h"
#include "platform/db/SqlJournalFiles.h"
#include "platform/db/SqlPages.h"
#include "platform/db/SqlRawKeys.h"
#include "platform/db/detail/SqlConnectionState.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace platform {

namespace {

// Idle connections kept open in all; the oldest idle ones close beyond that.
constexpr std::size_t kMaxIdleConnections = 16;
// The page cache of a connection that can write, in KiB (the library's default is 2,000).
constexpr int kWriterCacheKiB = 32768;

bool FileIdentity(const std::filesystem::path& file, std::uintmax_t& device, std::uintmax_t& inode) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return false;
    device = static_cast<std::uintmax_t>(info.st_dev);
    inode = static_cast<std::uintmax_t>(info.st_ino);
    return true;
}

void NoteRowChange(void* context, int, const char* database, const char* table, sqlite3_int64) {
    if (std::strcmp(database, "main") != 0)
        return;
    auto& changes = *static_cast<detail::FileRowChanges*>(context);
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
        connection.mBusyTimeoutMs = detail::ThreadBusyTimeout();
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
        sqlite3_update_hook(connection.mHandle, &NoteRowChange, &detail::RowChangesFor(file));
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

} // namespace platform
