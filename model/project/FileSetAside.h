#pragma once
// A file about to be replaced, kept aside under a hidden name in its own folder until the
// replacement stands: Keep drops the old file for good; leaving the scope without Keep removes
// whatever now has the file's name and puts the old file back. Raises FException when the file
// cannot be moved aside (nothing is changed then). Main thread only.
#include "platform/FolderItem.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class SqlConnectionPool;
}

class FileSetAside {
public:
    // Nothing is set aside for a file that does not exist. The connections of `connections` to a
    // replacement that does not stand are closed before it goes.
    FileSetAside(std::shared_ptr<platform::SqlConnectionPool> connections, const platform::FolderItem& file);
    ~FileSetAside();
    FileSetAside(const FileSetAside&) = delete;
    FileSetAside& operator=(const FileSetAside&) = delete;

    // The replacement stands: the old file goes.
    void Keep();
    // Where the old file waits; nothing when there was none (or once kept).
    const std::optional<std::filesystem::path>& Aside() const { return mAside; }

private:
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::filesystem::path mFile;
    std::optional<std::filesystem::path> mAside;
};
