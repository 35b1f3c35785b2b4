#include "core/files/ReplacingFile.h"

#include "core/files/AbandonedFile.h"
#include "core/files/Extensions.h"
#include "core/types/FException.h"

#include <cerrno>
#include <cstdio>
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

void ReplacingFile::Sync() {
    if (!mStream)
        throw FException("Cannot write " + mTarget.string() + ": the file is closed");
    if (mSynced)
        return;
    if (std::fflush(mStream) != 0 || ::fsync(::fileno(mStream)) != 0) {
        const int error = errno;
        Abandon();
        throw FException("Cannot write " + mTarget.string() + ": " + std::strerror(error));
    }
    mSynced = true;
}

void ReplacingFile::Commit() {
    Sync();
    int error = 0;
    if (std::fclose(mStream) != 0)
        error = errno;
    mStream = nullptr;
    if (error == 0 && ::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(mTemporary.c_str());
        throw FException("Cannot write " + mTarget.string() + ": " + std::strerror(error));
    }
}

bool ReplacingFile::CommitIfFree(const std::filesystem::path& name) {
    if (!mStream)
        throw FException("Cannot write " + name.string() + ": the file is closed");
    int error = 0;
    if (!mSynced) {
        if (std::fflush(mStream) != 0 || ::fsync(::fileno(mStream)) != 0)
            error = errno;
        mSynced = error == 0;
    }
    // Renamed while still open and held: no sweep takes it between two names tried. A file
    // system that cannot rename without replacing takes a link under the name instead, which
    // refuses a name taken as well.
    if (error == 0) {
        bool placed =
            ::renameat2(AT_FDCWD, mTemporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
        error = placed ? 0 : errno;
        if (!placed && error == EINVAL) {
            placed = ::link(mTemporary.c_str(), name.c_str()) == 0;
            error = placed ? 0 : errno;
            if (placed)
                ::unlink(mTemporary.c_str());
        }
        if (placed) {
            std::fclose(mStream);
            mStream = nullptr;
            return true;
        }
    }
    if (error == EEXIST)
        return false;
    Abandon();
    throw FException("Cannot write " + name.string() + ": " + std::strerror(error));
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
    return AbandonedFile::Sweep(folder, [&name](const std::string& fileName) {
        return fileName.size() > std::string_view(kKind).size() && fileName.ends_with(kKind) &&
               Extensions::IsWorkingFileName(fileName, name);
    });
}
