#include "platform/db/SqlKeyChange.h"

#include "platform/db/SqlConnectionPool.h"
#include "platform/db/SqlPages.h"
#include "platform/db/SqlRawKeys.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace platform {
namespace {

void SetFailure(sqlite3* handle, int code, SqlStatus& status) {
    const int primary = code & 0xff;
    std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(primary);
    if (message.empty() || message == "not an error")
        message = sqlite3_errstr(primary);
    status.Set(primary == SQLITE_OK ? SQLITE_ERROR : primary, std::move(message));
}

// A connection of its own to the file, keyed (an empty key leaves it plain) with the raw key the
// file's salt takes where there is one, as every connection of the program is; `keyedRaw` says
// whether it was. `result` says whether opening and keying succeeded, which tells nothing yet of
// whether the key fits.
sqlite3* OpenKeyed(detail::RawKeys& keys, const std::filesystem::path& file, const std::string& key,
                   int flags, int& result, bool* keyedRaw = nullptr) {
    sqlite3* handle = nullptr;
    result = sqlite3_open_v2(file.c_str(), &handle, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    std::optional<std::string> raw;
    if (result == SQLITE_OK && !key.empty()) {
        raw = keys.RawKeyFor(file, key, handle);
        if (!raw)
            keys.NoteKeyedWithPassphrase(file);
        const std::string& keyed = raw ? *raw : key;
        result = sqlite3_key(handle, keyed.data(), static_cast<int>(keyed.size()));
    }
    if (keyedRaw != nullptr)
        *keyedRaw = raw.has_value();
    return handle;
}

// The first read of a keyed file, in whichever page size deciphers it; plain files say their
// own size.
int FirstRead(sqlite3* handle, const std::string& key, const char* read) {
    int pageSize = 0;
    return key.empty() ? sqlite3_exec(handle, read, nullptr, nullptr, nullptr)
                       : detail::ReadInPageSize(handle, read, false, kLegacyDatabasePageSize, pageSize);
}

int Execute(sqlite3* handle, const std::string& sql, const std::string& text = {}) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
    if (result == SQLITE_OK && !text.empty())
        result = sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (result == SQLITE_DONE)
            result = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return result;
}

int UserVersion(sqlite3* handle, int& version) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(handle, "PRAGMA main.user_version", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            version = sqlite3_column_int(statement, 0);
            result = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

} // namespace

bool ChangeDatabaseKey(SqlConnectionPool& connections, const std::filesystem::path& file,
                       const std::string& currentKey, const std::string& newKey, SqlStatus& status) {
    status.Clear();
    connections.CloseDatabaseConnections(file);
    int result = SQLITE_OK;
    bool keyedRaw = false;
    sqlite3* handle =
        OpenKeyed(connections.Keys(), file, currentKey, SQLITE_OPEN_READWRITE, result, &keyedRaw);
    // Keying succeeds whatever the key; the first read tells whether it opens the file.
    if (result == SQLITE_OK)
        result = FirstRead(handle, currentKey, "SELECT count(*) FROM sqlite_master");
    // The file keeps its salt: the new key goes in raw for it, as the file's later connections
    // are handed it, when the current one did (the file's first bytes are then its salt).
    std::optional<std::string> raw;
    if (result == SQLITE_OK && keyedRaw && !newKey.empty())
        raw = connections.Keys().RawKeyFor(file, newKey, handle);
    if (result == SQLITE_OK && !raw && !newKey.empty())
        connections.Keys().NoteKeyedWithPassphrase(file);
    const std::string& rekeyed = raw ? *raw : newKey;
    if (result == SQLITE_OK)
        result = sqlite3_rekey(handle, rekeyed.data(), static_cast<int>(rekeyed.size()));
    if (result != SQLITE_OK)
        SetFailure(handle, result, status);
    sqlite3_close_v2(handle);
    connections.CloseDatabaseConnections(file);
    return result == SQLITE_OK;
}

bool KeyOpensFirstPage(SqlConnectionPool& connections, const std::filesystem::path& file,
                       const std::string& key) {
    int result = SQLITE_OK;
    sqlite3* handle = OpenKeyed(connections.Keys(), file, key, SQLITE_OPEN_READONLY, result);
    // A header value: read from the first page alone, without loading the schema.
    if (result == SQLITE_OK)
        result = FirstRead(handle, key, "PRAGMA user_version");
    sqlite3_close_v2(handle);
    // A header deciphered whole that counts more pages than the file holds (a copy or download cut
    // short) is read as damage: a wrong key or a file that is no database fails as "not a
    // database" before that.
    return result == SQLITE_OK || (result & 0xff) == SQLITE_CORRUPT;
}

bool CopyInPageSize(SqlConnectionPool& connections, const std::filesystem::path& file, const std::string& key,
                    const std::filesystem::path& copy, int pageSize, SqlStatus& status) {
    status.Clear();
    // The copy is made empty and owner-only first: an empty file is an empty database, and the
    // library would otherwise make it as the umask says. A file already there is taken only when
    // it is an empty file of this user's, as a working file's writer makes it to hold it.
    const int made = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat madeStatus {};
    const bool empty = made >= 0 && ::fstat(made, &madeStatus) == 0 && S_ISREG(madeStatus.st_mode) &&
                       madeStatus.st_size == 0 && madeStatus.st_uid == ::geteuid() &&
                       ::fchmod(made, 0600) == 0;
    if (made >= 0)
        ::close(made);
    if (!empty) {
        status.Set(SQLITE_CANTOPEN, "Could not make the copy " + copy.filename().string());
        return false;
    }
    int result = SQLITE_OK;
    sqlite3* handle = OpenKeyed(connections.Keys(), file, key, SQLITE_OPEN_READWRITE, result);
    if (result == SQLITE_OK)
        result = FirstRead(handle, key, "SELECT count(*) FROM sqlite_master");
    int version = 0;
    if (result == SQLITE_OK)
        result = UserVersion(handle, version);
    // Attached without a key clause, the copy is keyed as the file is: no key reaches SQL text.
    if (result == SQLITE_OK)
        result = Execute(handle, "ATTACH DATABASE ? AS copy", copy.string());
    bool attached = result == SQLITE_OK;
    if (result == SQLITE_OK && !key.empty())
        result = Execute(handle, "PRAGMA copy.cipher_page_size = " + std::to_string(pageSize));
    else if (result == SQLITE_OK)
        result = Execute(handle, "PRAGMA copy.page_size = " + std::to_string(pageSize));
    // The export copies the schema and the rows; the header's user version, which the program
    // reads as the schema version, is copied after it.
    if (result == SQLITE_OK)
        result = Execute(handle, "SELECT sqlcipher_export('copy')");
    if (result == SQLITE_OK)
        result = Execute(handle, "PRAGMA copy.user_version = " + std::to_string(version));
    if (result != SQLITE_OK)
        SetFailure(handle, result, status);
    if (attached)
        Execute(handle, "DETACH DATABASE copy");
    sqlite3_close_v2(handle);
    return result == SQLITE_OK;
}

void PrepareKey(SqlConnectionPool& connections, const std::filesystem::path& file,
                const std::string& passphrase) {
    connections.Keys().RawKeyFor(file, passphrase);
}

std::string SQLiteLibraryVersion() {
    return sqlite3_libversion();
}

} // namespace platform
