#pragma once
// The file layer the program's connections open their databases through: the system's own, except
// that a rollback journal's writes are gathered in memory and reach the file in large pieces. The
// library writes each page it saves into the journal as three writes (its number, the page, a
// checksum), thousands of them for a save of a new album; they reach the file before anything
// reads, truncates or syncs the journal, and before it is closed, so the journal holds on disk
// all it held before whenever the library relies on it: the database file is only written once
// the journal is synced. (Which is why no connection may run with "PRAGMA synchronous = OFF":
// the library then writes the database file without syncing the journal first.)

namespace platform::detail {

// The name to open a connection with (sqlite3_open_v2); registered on first use.
const char* JournalBufferingFiles();

} // namespace platform::detail
