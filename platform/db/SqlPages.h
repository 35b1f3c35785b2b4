#pragma once
// The page size of an encrypted file. The file does not say it: its header is enciphered with
// the pages, and the library reads a file only in the page size it is told, so a connection
// tries the sizes the program's files have in turn. The key derivation is done once for all
// tries; only the first page is deciphered again.
struct sqlite3;

namespace platform::detail {

// Runs `firstRead` on the keyed, not yet read `handle` in each page size a file of the program
// may have, and stops at the first that deciphers the file; `pageSize` is the size it stopped
// at. An empty file is a new database: it is given `newFilePageSize`. The library's result code.
int ReadInPageSize(sqlite3* handle, const char* firstRead, bool emptyFile, int newFilePageSize,
                   int& pageSize);

} // namespace platform::detail
