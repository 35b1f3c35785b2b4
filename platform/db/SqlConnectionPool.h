#pragma once
// The connections a storage engine keeps open, one per database file, key and thread, and the keys
// derived for them (the encryption extension derives a key from its passphrase on every open,
// slowly by design, so keyed connections and derived keys are kept and handed out again).
//
// Ownership: the program makes one at start-up and makes its storage engine with it
// (MakeStorageEngine); the engine, the database manager and every SQLiteDatabase made from it hold
// it by shared pointer, and it lives until the last of them lets go, which at the program's end is
// among the statics, after the application object. The idle connections it keeps close with it;
// one in use holds nothing of it, so a record set that outlives its database object and its pool
// is safe. Two pools keep their connections and keys
// apart: a file closed in one is not closed in the other. Any thread.
#include "platform/db/SqlConnection.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

namespace detail {
class RawKeys;
}

class SqlConnectionPool {
public:
    SqlConnectionPool();
    ~SqlConnectionPool();
    SqlConnectionPool(const SqlConnectionPool&) = delete;
    SqlConnectionPool& operator=(const SqlConnectionPool&) = delete;

    // A connection of the calling thread to an existing file: never creates one. With `create`, a
    // missing file is made. A key that does not open the file fails here, with kNotADatabase. A
    // `readOnly` connection can never write, and is kept apart from the file's writable one. An
    // encrypted file opens in either page size; a new or empty one is made with `newFilePageSize`.
    std::shared_ptr<SqlConnection> Acquire(const std::filesystem::path& file, const std::string& key,
                                           bool create, SqlStatus& status, bool readOnly = false,
                                           int newFilePageSize = kLegacyDatabasePageSize);

    // Whether a connection of the calling thread to the file has a transaction open.
    bool InTransactionOnThisThread(const std::filesystem::path& file);

    // Closes the kept connections of a file that nobody uses now, on every thread; call it before a
    // database file is replaced or deleted. Connections in use close when their users let go.
    void CloseDatabaseConnections(const std::filesystem::path& file);
    void CloseAllDatabaseConnections();
    // Closes the kept connections nobody uses now of every file but those of `kept`.
    void CloseDatabaseConnectionsOtherThan(const std::vector<std::filesystem::path>& kept);

    // The connections of the calling thread give back the memory of the pages they cache (a
    // writer's cache holds up to 32 MB); their next statements read what they need from the file
    // again. Pages a transaction open now has changed stay. Returns the bytes given back to the
    // allocator.
    std::int64_t ReleaseConnectionCachesOfThisThread();

    // The keys derived for the pool's connections (SqlRawKeys.h).
    detail::RawKeys& Keys() { return *mKeys; }

private:
    bool Open(SqlConnection& connection, const std::filesystem::path& file, const std::string& key,
              bool create, bool readOnly, int newFilePageSize, SqlStatus& status);
    // Closes the idle connections whose file `closes` names.
    template <typename Closes> void Close(const Closes& closes);
    // Called with the pool locked.
    std::vector<std::shared_ptr<SqlConnection>> TakeExcessIdle();

    std::unique_ptr<detail::RawKeys> mKeys;
    std::mutex mMutex;
    std::vector<std::shared_ptr<SqlConnection>> mConnections; // least recently used first
};

} // namespace platform
