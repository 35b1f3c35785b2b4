#include "platform/db/SqlPages.h"

#include "platform/db/SqlConnection.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

namespace platform::detail {

namespace {

// The page size of the journal beside the file, which a write cut off with its process leaves for
// the next connection to play back; 0 without one. Its header, which is not enciphered, says the
// size. Played back in pages of another size its pages are deciphered past their ends, and the
// library falls over.
int JournalPageSize(sqlite3* handle) {
    const char* name = sqlite3_db_filename(handle, "main");
    if (name == nullptr || *name == '\0')
        return 0;
    std::ifstream journal(std::string(name) + "-journal", std::ios::binary);
    std::array<unsigned char, 28> header{};
    if (!journal.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size())))
        return 0;
    static constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (!std::equal(kMagic.begin(), kMagic.end(), header.begin()))
        return 0;
    return static_cast<int>(
        (static_cast<std::uint32_t>(header[24]) << 24) | (static_cast<std::uint32_t>(header[25]) << 16) |
        (static_cast<std::uint32_t>(header[26]) << 8) | static_cast<std::uint32_t>(header[27]));
}

} // namespace

int ReadInPageSize(sqlite3* handle, const char* firstRead, bool emptyFile, int newFilePageSize,
                   int& pageSize) {
    // The current size first: a file of an earlier release is read in its own size when the
    // current one fails on its first page, which its tamper check tells at once.
    int tried[] = {emptyFile ? newFilePageSize : kDatabasePageSize, kLegacyDatabasePageSize};
    // A journal left beside the file was written in the file's own size.
    if (!emptyFile && JournalPageSize(handle) == kLegacyDatabasePageSize)
        std::swap(tried[0], tried[1]);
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
