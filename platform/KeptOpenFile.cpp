#include "platform/KeptOpenFile.h"

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

KeptOpenFile::KeptOpenFile(const std::filesystem::path& path)
    : mFd(::open(path.c_str(), O_PATH | O_CLOEXEC)) {
    struct stat info {};
    if (mFd >= 0 && ::fstat(mFd, &info) == 0) {
        mDevice = static_cast<std::uint64_t>(info.st_dev);
        mInode = static_cast<std::uint64_t>(info.st_ino);
    }
}

KeptOpenFile::~KeptOpenFile() {
    if (mFd >= 0)
        ::close(mFd);
}

bool KeptOpenFile::IsAt(const std::filesystem::path& path) const {
    struct stat info {};
    return mFd >= 0 && ::stat(path.c_str(), &info) == 0 &&
           static_cast<std::uint64_t>(info.st_dev) == mDevice &&
           static_cast<std::uint64_t>(info.st_ino) == mInode;
}

std::filesystem::path KeptOpenFile::ReadablePath() const {
    // The system's own name for an open descriptor opens the very file, whatever its name is now.
    return "/proc/self/fd/" + std::to_string(mFd);
}

} // namespace platform
