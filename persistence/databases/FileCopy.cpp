#include "persistence/databases/FileCopy.h"

#include "core/files/Extensions.h"
#include "core/types/Guid.h"
#include "platform/db/SqlConnectionPool.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileCopy {

std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    return file.parent_path() / Extensions::WorkingFileName(file.filename().string(),
                                                            Guid::RandomString(10, true, true, false, false),
                                                            ".tmp");
}

namespace {

std::error_code LastError() {
    return {errno, std::system_category()};
}

// Writes every byte of `from` into the new file `to` and has the disk keep them: a write that
// finds no room says so (a library copy reports a short write as a mere input/output error).
std::error_code CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to,
                          platform::FileAccess access) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return LastError();
    struct stat info {};
    if (::fstat(in, &info) != 0) {
        const auto error = LastError();
        ::close(in);
        return error;
    }
    const mode_t mode =
        access == platform::FileAccess::OwnerOnly ? platform::FileMode(access) : (info.st_mode & 07777);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (out < 0) {
        const auto error = LastError();
        ::close(in);
        return error;
    }
    // Held until it is closed, so that no sweep (another copy's open of a project beside it) takes
    // a copy under way for a leftover.
    ::flock(out, LOCK_EX | LOCK_NB);
    std::error_code error;
    // A small file (a database of a few hundred kilobytes is the common case) is read in one
    // piece without a megabyte made and cleared for it.
    std::vector<char> buffer(static_cast<std::size_t>(std::clamp<off_t>(info.st_size, 4096, 1 << 20)));
    for (;;) {
        const ssize_t read = ::read(in, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            if (read < 0)
                error = LastError();
            break;
        }
        for (ssize_t written = 0; written < read && !error;) {
            const ssize_t wrote =
                ::write(out, buffer.data() + written, static_cast<std::size_t>(read - written));
            if (wrote < 0 && errno != EINTR)
                error = LastError();
            else if (wrote > 0)
                written += wrote;
        }
        if (error)
            break;
    }
    // The umask may have narrowed the mode the file was made with.
    if (!error && ::fchmod(out, mode) != 0)
        error = LastError();
    if (!error && ::fsync(out) != 0)
        error = LastError();
    if (::close(out) != 0 && !error)
        error = LastError();
    ::close(in);
    return error;
}

} // namespace

bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::error_code& error, platform::FileAccess access) {
    const auto temporary = TemporaryBeside(to);
    error = CopyBytes(from, temporary, access);
    if (!error)
        std::filesystem::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error, platform::FileAccess access) {
    std::error_code failure;
    if (CopyThroughTemporary(from, to, failure, access))
        return true;
    error = failure.message();
    return false;
}

bool IsDiskFull(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error.value() == EDQUOT;
}

void RestrictToOwner(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
}

TemporaryDatabaseFile::TemporaryDatabaseFile(std::shared_ptr<platform::SqlConnectionPool> connections,
                                             const std::filesystem::path& target)
    : mConnections(std::move(connections)), mPath(TemporaryBeside(target)) {
    // Made empty (an empty file is an empty database) and owner-only, and held until the file is
    // renamed into place or removed.
    mHold = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mHold >= 0)
        ::flock(mHold, LOCK_EX | LOCK_NB);
}

TemporaryDatabaseFile::~TemporaryDatabaseFile() {
    mConnections->CloseDatabaseConnections(mPath);
    std::error_code ignored;
    if (!mKeep)
        std::filesystem::remove(mPath, ignored);
    if (mHold >= 0)
        ::close(mHold);
}

} // namespace FileCopy
