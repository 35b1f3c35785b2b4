#pragma once
// Which other programs hold a database file now, as the system's lock table shows them: a program
// that reads or writes the file through SQLite holds a lock on its lock bytes for as long as it
// reads or writes. Locks of this process are not listed.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct DatabaseFileUser {
    int ProcessId = 0;
    // The program's name as the system knows it ("rsync"); empty when it cannot be read.
    std::string Program;
    // The process runs the same program file as this one: another copy of this program.
    bool ThisProgram = false;
    // It holds the file for writing; otherwise it reads it.
    bool Writing = false;
};

// The other processes that hold a lock of the file, each once, in the order the system lists
// them; none when the file has no lock or the lock table cannot be read.
std::vector<DatabaseFileUser> DatabaseFileUsers(const std::filesystem::path& file);

} // namespace platform
