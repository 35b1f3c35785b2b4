#include "platform/db/SqlFileUsers.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// SQLite's lock bytes: its pending and reserved bytes and the range shared locks take, far past
// any page a file of the program reaches.
constexpr std::uint64_t kFirstLockByte = 0x40000000;
constexpr std::uint64_t kLastLockByte = kFirstLockByte + 2 + 510 - 1;

std::string ReadLink(const std::string& path) {
    std::string target(4096, '\0');
    const auto length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0)
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

std::string ProgramOf(int pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// "08:02:1234" as the lock table writes a file's device (hexadecimal) and inode.
bool SameFile(const std::string& text, const struct stat& info) {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(text.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
        return false;
    return major == ::major(info.st_dev) && minor == ::minor(info.st_dev) &&
           inode == static_cast<unsigned long long>(info.st_ino);
}

} // namespace

std::vector<DatabaseFileUser> DatabaseFileUsers(const std::filesystem::path& file) {
    std::vector<DatabaseFileUser> users;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return users;
    std::ifstream table("/proc/locks");
    const int self = static_cast<int>(::getpid());
    const std::string ownProgram = ReadLink("/proc/self/exe");
    std::string line;
    while (std::getline(table, line)) {
        // "1: POSIX  ADVISORY  WRITE 1234 08:02:1234 1073741824 1073742335"; a waiter's line has
        // "->" after the number and holds nothing.
        std::istringstream fields(line);
        std::string number, kind, mode, access, pidText, where, start, end;
        fields >> number >> kind;
        if (kind != "POSIX")
            continue;
        fields >> mode >> access >> pidText >> where >> start >> end;
        if (!SameFile(where, info))
            continue;
        const auto first = std::strtoull(start.c_str(), nullptr, 10);
        const auto last = end == "EOF" ? UINT64_MAX : std::strtoull(end.c_str(), nullptr, 10);
        if (last < kFirstLockByte || first > kLastLockByte)
            continue;
        const int pid = std::atoi(pidText.c_str());
        if (pid <= 0 || pid == self)
            continue;
        const bool writing = access == "WRITE";
        const auto known = std::find_if(users.begin(), users.end(), [pid](const DatabaseFileUser& user) {
            return user.ProcessId == pid;
        });
        if (known != users.end()) {
            known->Writing = known->Writing || writing;
            continue;
        }
        const auto program = ReadLink("/proc/" + std::to_string(pid) + "/exe");
        users.push_back({pid, ProgramOf(pid), !program.empty() && program == ownProgram, writing});
    }
    return users;
}

} // namespace platform
