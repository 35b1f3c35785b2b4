#include "imaging/helpers/FileHandle.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageHelper {

FileHandle::FileHandle(const std::filesystem::path& path, int flags, unsigned mode)
    : mFd(::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode))) {}

FileHandle::~FileHandle() {
    if (mFd >= 0) {
        const int error = errno;
        ::close(mFd);
        errno = error;
    }
}

FileHandle::FileHandle(FileHandle&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        FileHandle dropped(std::move(*this));
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

bool WriteAt(int fd, std::string_view bytes, std::uint64_t offset) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> ReadAt(int fd, std::uint64_t offset, std::uint64_t count) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadAll(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return ReadAt(fd, 0, static_cast<std::uint64_t>(info.st_size));
}

} // namespace ImageHelper
