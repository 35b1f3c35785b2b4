#pragma once
// Who may read a file or folder: its permission bits, and the process's umask set for a while
// (a program started meanwhile inherits it).
#include <filesystem>

#include <sys/stat.h>
#include <sys/types.h>

namespace testsupport {

// The permission bits (0600, 0755, ...); -1 for a path that cannot be examined.
inline int PermissionBits(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : mSaved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(mSaved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mSaved;
};

} // namespace testsupport
