#include "platform/FolderWalk.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace platform {
namespace {

struct Entry {
    std::string name;
    std::filesystem::path path;
    bool folder = false;
};

class Walk {
public:
    Walk(bool subFolders, const VisitFile& visit) : mSubFolders(subFolders), mVisit(visit) {}

    // False once the visitor has ended the walk.
    bool Folder(const std::filesystem::path& folder) {
        const auto identity = IdentityOf(folder);
        if (!identity || !mEntered.insert(*identity).second)
            return true;
        for (const auto& entry : Entries(folder)) {
            if (!entry.folder) {
                if (!mVisit(entry.path, entry.name))
                    return false;
            } else if (mSubFolders && !Folder(entry.path)) {
                return false;
            }
        }
        return true;
    }

private:
    static std::vector<Entry> Entries(const std::filesystem::path& folder) {
        std::vector<Entry> entries;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            // The type read with the listing serves every entry but a link, whose target is
            // looked at; a link leading nowhere is passed over.
            std::error_code typeError;
            const bool folder = it->is_directory(typeError);
            if (typeError)
                continue;
            if (folder || it->is_regular_file(typeError))
                entries.push_back({it->path().filename().string(), it->path(), folder});
        }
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
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void WalkFiles(const FolderItem& folder, bool subFolders, const VisitFile& visit) {
    Walk(subFolders, visit).Folder(folder.NativePath());
}

} // namespace platform
