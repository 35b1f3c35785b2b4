#include "platform/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

int FileError::FromErrno(int error) {
    switch (error) {
    case 0:
        return kNone;
    case ENOENT:
        return kFileNotFound;
    case ENOTDIR:
        return kDestinationDoesNotExist;
    case EACCES:
    case EPERM:
    case EROFS:
        return kAccessDenied;
    case ENOMEM:
        return kNotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY:
        return kFileInUse;
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
        return kInvalidName;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EEXIST:
        return kAlreadyExists;
    default:
        return 1000 + error;
    }
}

FolderItem::FolderItem(std::filesystem::path path) : mPath(std::move(path)) {}

bool FolderItem::IsSingleComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FolderItem::Name() const {
    auto name = mPath.filename();
    if (name.empty())
        name = mPath.parent_path().filename();
    return name.string();
}

bool FolderItem::Exists() const {
    struct stat info {};
    return ::lstat(mPath.c_str(), &info) == 0;
}

bool FolderItem::IsFolder() const {
    struct stat info {};
    return ::lstat(mPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderItem::IsSymbolicLink() const {
    struct stat info {};
    return ::lstat(mPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::int64_t FolderItem::Length() const {
    struct stat info {};
    if (::lstat(mPath.c_str(), &info) != 0)
        return 0;
    return info.st_size;
}

bool FolderItem::IsWriteable() const {
    // Searching the folder is needed as well to make a file in it.
    return ::access(mPath.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::uintmax_t> FolderItem::AvailableSpace() const {
    std::error_code error;
    const auto space = std::filesystem::space(mPath, error);
    if (error)
        return std::nullopt;
    return space.available;
}

std::optional<FolderItem> FolderItem::Child(const std::string& name) const {
    if (!IsSingleComponent(name))
        return std::nullopt;
    return FolderItem(mPath / name);
}

std::optional<FolderItem> FolderItem::Parent() const {
    auto parent = mPath.lexically_normal();
    if (!parent.has_filename())
        parent = parent.parent_path();
    if (!parent.has_parent_path() || parent.parent_path() == parent)
        return std::nullopt;
    return FolderItem(parent.parent_path());
}

namespace {
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, int& error) {
    std::vector<std::filesystem::path> entries;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        entries.push_back(it->path());
    error = code ? FileError::FromErrno(code.value()) : FileError::kNone;
    std::sort(entries.begin(), entries.end());
    return entries;
}
} // namespace

int FolderItem::Count() const {
    if (!IsFolder())
        return 0;
    return static_cast<int>(SortedEntries(mPath, mLastError).size());
}

std::optional<FolderItem> FolderItem::Item(int index) const {
    if (!IsFolder() || index < 1)
        return std::nullopt;
    auto entries = SortedEntries(mPath, mLastError);
    if (index > static_cast<int>(entries.size()))
        return std::nullopt;
    return FolderItem(entries[index - 1]);
}

bool FolderItem::CreateAsFolder(FileAccess access) {
    if (::mkdir(mPath.c_str(), FolderMode(access)) == 0) {
        mLastError = FileError::kNone;
        return true;
    }
    mLastError = FileError::FromErrno(errno);
    return false;
}

bool FolderItem::Delete() {
    const int result = IsFolder() ? ::rmdir(mPath.c_str()) : ::unlink(mPath.c_str());
    mLastError = result == 0 ? FileError::kNone : FileError::FromErrno(errno);
    return result == 0;
}

bool FolderItem::CreateExclusive() {
    const int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        mLastError = FileError::FromErrno(errno);
        return false;
    }
    ::close(fd);
    mLastError = FileError::kNone;
    return true;
}

} // namespace platform
