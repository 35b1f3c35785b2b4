#pragma once
// Who may read a file or folder: its permission bits, and the process's umask set for a while
// (a program started meanwhile inherits it).
#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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

// Makes a file or folder immutable for the object's life: nobody, root included, writes to it,
// and nothing is made or deleted in a folder. Held() is false where the file system or the
// process's rights do not allow it.
class ScopedImmutable {
public:
    explicit ScopedImmutable(std::filesystem::path path) : mPath(std::move(path)), mHeld(Set(true)) {}
    ~ScopedImmutable() {
        if (mHeld)
            Set(false);
    }
    ScopedImmutable(const ScopedImmutable&) = delete;
    ScopedImmutable& operator=(const ScopedImmutable&) = delete;
    bool Held() const { return mHeld; }

private:
    bool Set(bool on) const {
        const int fd = ::open(mPath.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path mPath;
    bool mHeld = false;
};

} // namespace testsupport
