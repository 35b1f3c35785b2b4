#pragma once
// Walks the files below a folder once, as a search through a photographer's folders needs it:
// depth first, each folder's entries in name order, a sub-folder's files met where the sub-folder
// stands among its siblings. Symbolic links are followed to what they point to, but every folder
// is entered at most once, so a link back to a folder on the way (or to one walked already) ends
// there instead of walking in a loop. Entries that cannot be read are passed over. Any thread.
#include "platform/FolderItem.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What one file is on its device, whichever path reaches it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
// Follows links; nothing when the path cannot be read.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// A file the walk has reached, valid during the visit. Its name comes with the listing; its path
// and identity are made only when asked for, so a walk over tens of thousands of files that are
// mostly passed over pays for neither.
class WalkedFile {
public:
    WalkedFile(const std::filesystem::path& folder, int folderHandle, const std::string& name)
        : mFolder(folder), mFolderHandle(folderHandle), mName(name) {}

    const std::string& Name() const { return mName; }
    // The path the walk reached it by.
    std::filesystem::path Path() const { return mFolder / mName; }
    // As IdentityOf(Path()), without looking the folder's path up again.
    std::optional<FileIdentity> Identity() const;

private:
    const std::filesystem::path& mFolder;
    int mFolderHandle;
    const std::string& mName;
};

// `visit` receives every regular file (devices, pipes and sockets are no photographs); answering
// false ends the walk. With subFolders false only the folder's own files are visited. Exceptions
// thrown by `visit` leave the walk.
using VisitFile = std::function<bool(const WalkedFile& file)>;
void WalkFiles(const FolderItem& folder, bool subFolders, const VisitFile& visit);

} // namespace platform
