#include "platform/db/SqlPages.h"

#include "platform/db/SqlConnection.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <string>

namespace platform::detail {

int ReadInPageSize(sqlite3* handle, const char* firstRead, bool emptyFile, int newFilePageSize,
                   int& pageSize) {
    // The current size first: a file of an earlier release is read in its own size when the
    // current one fails on its first page, which its tamper check tells at once.
    const int tried[] = {emptyFile ? newFilePageSize : kDatabasePageSize, kLegacyDatabasePageSize};
    int result = SQLITE_NOTADB;
    for (const int size : tried) {
        pageSize = size;
        const std::string setting = "PRAGMA cipher_page_size = " + std::to_string(size);
        result = sqlite3_exec(handle, setting.c_str(), nullptr, nullptr, nullptr);
        if (result == SQLITE_OK)
            result = sqlite3_exec(handle, firstRead, nullptr, nullptr, nullptr);
        if ((result & 0xff) != SQLITE_NOTADB || emptyFile)
            break;
    }
    return result;
}

} // namespace platform::detail
