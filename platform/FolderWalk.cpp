#include "platform/FolderWalk.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileIdentity IdentityOfInfo(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

struct Entry {
    std::string name;
    bool folder = false;
};

// An open folder, closed when done with.
class OpenFolder {
public:
    explicit OpenFolder(int handle) : mHandle(handle) {}
    ~OpenFolder() {
        if (mHandle >= 0)
            ::close(mHandle);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int Handle() const { return mHandle; }

private:
    int mHandle;
};

class Walk {
public:
    Walk(bool subFolders, const VisitFile& visit) : mSubFolders(subFolders), mVisit(visit) {}

    // The folder opened relative to `parent` (or as a path for AT_FDCWD); false once the visitor
    // has ended the walk.
    bool Folder(int parent, const char* openName, const std::filesystem::path& folder) {
        // Opening follows a link to its folder; a folder that cannot be opened is passed over.
        const OpenFolder open(::openat(parent, openName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info {};
        if (open.Handle() < 0 || ::fstat(open.Handle(), &info) != 0 ||
            !mEntered.insert(IdentityOfInfo(info)).second)
            return true;
        for (const auto& entry : Entries(open.Handle())) {
            if (!entry.folder) {
                if (!mVisit(WalkedFile(folder, open.Handle(), entry.name)))
                    return false;
            } else if (mSubFolders && !Folder(open.Handle(), entry.name.c_str(), folder / entry.name)) {
                return false;
            }
        }
        return true;
    }

private:
    // The folder's files and sub-folders in name order. The type read with the listing serves
    // every entry but a link (or an entry of a file system that gives no type), whose target is
    // looked at; a link leading nowhere is passed over.
    static std::vector<Entry> Entries(int handle) {
        std::vector<Entry> entries;
        // The listing reads through a handle of its own, so `handle` stays open for the visits.
        const int copy = ::dup(handle);
        DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
        if (!listing) {
            if (copy >= 0)
                ::close(copy);
            return entries;
        }
        while (const dirent* entry = ::readdir(listing)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            bool folder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat target {};
                if (::fstatat(handle, name, &target, 0) != 0)
                    continue;
                folder = S_ISDIR(target.st_mode);
                if (!folder && !S_ISREG(target.st_mode))
                    continue;
            } else if (!folder && entry->d_type != DT_REG) {
                continue;
            }
            entries.push_back({name, folder});
        }
        ::closedir(listing);
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return entries;
    }

    bool mSubFolders = false;
    const VisitFile& mVisit;
    std::set<FileIdentity> mEntered;
};

} // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOfInfo(info);
}

std::optional<FileIdentity> WalkedFile::Identity() const {
    struct stat info {};
    if (::fstatat(mFolderHandle, mName.c_str(), &info, 0) != 0)
        return std::nullopt;
    return IdentityOfInfo(info);
}

void WalkFiles(const FolderItem& folder, bool subFolders, const VisitFile& visit) {
    const auto path = folder.NativePath();
    Walk(subFolders, visit).Folder(AT_FDCWD, path.c_str(), path);
}

} // namespace platform
