#pragma once
// Another process holding a project file, as a backup or sync program, a second copy of the
// program or the database shell does: in a write transaction, which lets no one else read or
// write, or reading in one, which lets no one else write.
#include "ChildProcess.h"

#include <filesystem>
#include <memory>

namespace reliability {

enum class Hold {
    Writing, // BEGIN EXCLUSIVE
    Reading, // BEGIN; SELECT
};

const char* NameOf(Hold hold);

// Holds the file, keyed as project files are, until the returned child is killed. The child opens
// a connection of its own.
std::unique_ptr<ChildProcess> HoldFile(const std::filesystem::path& file, Hold hold);

// Holds the file by taking the locks the database takes for a transaction, without a connection
// (so whatever its key): for a process whose other threads may be inside the database when it
// forks. Writing waits for this process's own readers to let go first; Reading lets readers in and
// keeps writers out.
std::unique_ptr<ChildProcess> HoldFileLocks(const std::filesystem::path& file, Hold hold = Hold::Writing);

} // namespace reliability
