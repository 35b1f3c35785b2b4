#pragma once
// Files the program writes whole are built under a temporary name in the target's folder and
// renamed into place, so a failed write never leaves a partial file under the real name.
#include "platform/FileAccess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace platform {
class SqlConnectionPool;
}

namespace FileCopy {

// A name for a temporary file next to `file` that nothing uses yet.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
// Copies `from` to `to` (replacing it) through a temporary file, which is on the disk before it
// takes the name. On failure `to` is unchanged, no temporary file remains and `error` says why,
// as the system told it (a full disk as a full disk). The copy keeps the permissions of `from`,
// or, OwnerOnly, can be read by its owner alone (a database or project of the program's).
bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::error_code& error,
                          platform::FileAccess access = platform::FileAccess::UserDefault);
// The same, with the system's words for the failure.
bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error,
                          platform::FileAccess access = platform::FileAccess::UserDefault);
// Whether a failure is the disk's, or the user's share of it, having no room left.
bool IsDiskFull(const std::error_code& error);
// Makes an existing file readable and writable by its owner alone (0600).
void RestrictToOwner(const std::filesystem::path& file, std::error_code& error);

// A database built under a temporary name beside its target: the file is made empty and
// owner-only at once and held locked for the object's life, so that no sweep of leftovers (another
// copy of the program opening a project beside it) takes it for one. Unless Keep is called once the
// file has been renamed into place, the temporary file is removed (its connections closed first).
class TemporaryDatabaseFile {
public:
    // `connections` is the pool whose connections to the file close with it.
    TemporaryDatabaseFile(std::shared_ptr<platform::SqlConnectionPool> connections,
                          const std::filesystem::path& target);
    ~TemporaryDatabaseFile();
    TemporaryDatabaseFile(const TemporaryDatabaseFile&) = delete;
    TemporaryDatabaseFile& operator=(const TemporaryDatabaseFile&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    void Keep() { mKeep = true; }

private:
    std::shared_ptr<platform::SqlConnectionPool> mConnections;
    std::filesystem::path mPath;
    bool mKeep = false;
    int mHold = -1;
};

} // namespace FileCopy
