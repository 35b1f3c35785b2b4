#include "core/files/ReplacingFile.h"

#include "core/files/Extensions.h"
#include "core/types/FException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKind = ".part";

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, platform::FileAccess access)
    : mTarget(std::move(target)) {
    std::random_device random;
    const auto folder = mTarget.parent_path().empty() ? std::filesystem::path(".") : mTarget.parent_path();
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        mTemporary = folder / Extensions::WorkingFileName(mTarget.filename().string(),
                                                          std::to_string(random()), kKind);
        const int file = ::open(mTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                FileMode(access));
        if (file >= 0) {
            // Held until the file is closed, or the process ends however it ends.
            ::flock(file, LOCK_EX | LOCK_NB);
            mStream = ::fdopen(file, "wb");
            if (!mStream) {
                error = errno;
                ::close(file);
                ::unlink(mTemporary.c_str());
                break;
            }
            return;
        }
        error = errno;
        if (error != EEXIST)
            break;
    }
    throw FException("Cannot create " + mTarget.string() + ": " + std::strerror(error));
}

ReplacingFile::~ReplacingFile() {
    Abandon();
}

void ReplacingFile::Commit() {
    if (!mStream)
        throw FException("Cannot write " + mTarget.string() + ": the file is closed");
    bool ok = std::fflush(mStream) == 0;
    int error = ok ? 0 : errno;
    if (ok && ::fsync(::fileno(mStream)) != 0) {
        ok = false;
        error = errno;
    }
    if (std::fclose(mStream) != 0 && ok) {
        ok = false;
        error = errno;
    }
    mStream = nullptr;
    if (ok && ::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(mTemporary.c_str());
        throw FException("Cannot write " + mTarget.string() + ": " + std::strerror(error));
    }
}

void ReplacingFile::Abandon() {
    if (!mStream)
        return;
    std::fclose(mStream);
    mStream = nullptr;
    ::unlink(mTemporary.c_str());
}

void ReplacingFile::WriteWhole(const std::filesystem::path& target, std::string_view content,
                               platform::FileAccess access) {
    ReplacingFile file(target, access);
    if (std::fwrite(content.data(), 1, content.size(), file.Stream()) != content.size())
        throw FException("Cannot write " + target.string() + ": " + std::strerror(errno));
    file.Commit();
}

int ReplacingFile::SweepAbandoned(const std::filesystem::path& folder, const std::string& name) {
    int deleted = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto fileName = it->path().filename().string();
        if (fileName.size() <= std::string_view(kKind).size() || !fileName.ends_with(kKind) ||
            !Extensions::IsWorkingFileName(fileName, name))
            continue;
        // Opened without following a link, and judged by what was opened: a link or another
        // user's file is never ours, whatever its name.
        const int file = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (file < 0)
            continue;
        struct stat status {};
        const bool ours =
            ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
        // A writer that still runs holds its file locked; and the name must still be the file
        // judged when it goes.
        struct stat named {};
        const bool abandoned = ours && ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
                               ::lstat(it->path().c_str(), &named) == 0 && named.st_ino == status.st_ino &&
                               named.st_dev == status.st_dev;
        if (abandoned && ::unlink(it->path().c_str()) == 0)
            ++deleted;
        ::close(file);
    }
    return deleted;
}
