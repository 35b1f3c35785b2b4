#pragma once
// Operations on a whole SQLCipher file that the kept connections of a pool do not offer, each on
// a connection of its own keyed from the pool's keys.
#include "platform/db/SqlConnection.h"

#include <filesystem>
#include <string>

namespace platform {

class SqlConnectionPool;

// Re-encrypts the whole file from `currentKey` to `newKey` on a connection of its own. The kept
// idle connections of the file are closed first and afterwards, so none of them outlives the
// old key. Fails (status set, file unchanged) when `currentKey` does not open the file. Neither
// key ever reaches SQL text or the status message.
bool ChangeDatabaseKey(SqlConnectionPool& connections, const std::filesystem::path& file,
                       const std::string& currentKey, const std::string& newKey, SqlStatus& status);

// Whether `key` opens the file's first page, which holds the database header: a wrong key, or
// a file that is no database, fails there, while damage on a later page does not (connecting
// reads the whole schema, which a larger file keeps on several pages), nor does a file cut short
// after its first page (its header counts pages the file lacks). A read-only connection
// of its own; nothing is written, and the key never reaches SQL text.
bool KeyOpensFirstPage(SqlConnectionPool& connections, const std::filesystem::path& file,
                       const std::string& key);

// Copies the whole file into `copy`, a file that must not exist yet or be empty and the user's
// own (made and held beforehand by the writer of a working file), in pages of `pageSize`
// bytes and under the same key (the header's user version included); `file` is only read. On
// failure the status says why and `copy` may hold part of the rows: the caller removes it.
bool CopyInPageSize(SqlConnectionPool& connections, const std::filesystem::path& file, const std::string& key,
                    const std::filesystem::path& copy, int pageSize, SqlStatus& status);

// Derives, on the calling thread, the key that the file's connections with this passphrase are
// then handed, so that the first of them does not wait for the derivation (tens of thousands of
// hash rounds): a project about to be opened. Kept in memory only, by the pool; a connection
// that needs the key while it is being derived waits for it. Nothing for a file that cannot be
// read or holds no salt. Any thread.
void PrepareKey(SqlConnectionPool& connections, const std::filesystem::path& file,
                const std::string& passphrase);

// The version text of the SQLite library in use ("3.46.1").
std::string SQLiteLibraryVersion();

} // namespace platform
