#pragma once
// What the connections and the pool that opens them share within platform/db: the busy timeout
// of the calling thread and the per-file counts of changed rows (SqlConnection.cpp keeps both).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform::detail {

// The busy timeout a statement of the calling thread waits, in milliseconds.
int ThreadBusyTimeout();

// The rows of each table of one file that connections of the process changed.
struct FileRowChanges {
    std::mutex mutex;
    std::map<std::string, std::uint64_t, std::less<>> tables;
};

// One count per file for the life of the process: a connection holds on to its file's.
FileRowChanges& RowChangesFor(const std::filesystem::path& normalFile);

} // namespace platform::detail
