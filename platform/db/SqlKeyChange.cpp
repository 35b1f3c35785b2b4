#include "platform/db/SqlKeyChange.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {
namespace {

void SetFailure(sqlite3* handle, int code, SqlStatus& status) {
    const int primary = code & 0xff;
    std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(primary);
    if (message.empty() || message == "not an error")
        message = sqlite3_errstr(primary);
    status.Set(primary == SQLITE_OK ? SQLITE_ERROR : primary, std::move(message));
}

// A connection of its own to the file, keyed (an empty key leaves it plain); `result` says
// whether opening and keying succeeded, which tells nothing yet of whether the key fits.
sqlite3* OpenKeyed(const std::filesystem::path& file, const std::string& key, int flags, int& result) {
    sqlite3* handle = nullptr;
    result = sqlite3_open_v2(file.c_str(), &handle, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result == SQLITE_OK && !key.empty())
        result = sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
    return handle;
}

} // namespace

bool ChangeDatabaseKey(const std::filesystem::path& file, const std::string& currentKey,
                       const std::string& newKey, SqlStatus& status) {
    status.Clear();
    CloseDatabaseConnections(file);
    int result = SQLITE_OK;
    sqlite3* handle = OpenKeyed(file, currentKey, SQLITE_OPEN_READWRITE, result);
    // Keying succeeds whatever the key; the first read tells whether it opens the file.
    if (result == SQLITE_OK)
        result = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_rekey(handle, newKey.data(), static_cast<int>(newKey.size()));
    if (result != SQLITE_OK)
        SetFailure(handle, result, status);
    sqlite3_close_v2(handle);
    CloseDatabaseConnections(file);
    return result == SQLITE_OK;
}

bool KeyOpensFirstPage(const std::filesystem::path& file, const std::string& key) {
    int result = SQLITE_OK;
    sqlite3* handle = OpenKeyed(file, key, SQLITE_OPEN_READONLY, result);
    // A header value: read from the first page alone, without loading the schema.
    if (result == SQLITE_OK)
        result = sqlite3_exec(handle, "PRAGMA user_version", nullptr, nullptr, nullptr);
    sqlite3_close_v2(handle);
    return result == SQLITE_OK;
}

std::string SQLiteLibraryVersion() {
    return sqlite3_libversion();
}

} // namespace platform
