#pragma once
// A path in the file system that may or may not exist: the program's handle on files and
// folders. Operations leave an error code (see Extensions::ErrorMessage) instead of raising.
#include "platform/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

namespace FileError {
inline constexpr int kNone = 0;
inline constexpr int kDestinationDoesNotExist = 100;
inline constexpr int kFileNotFound = 101;
inline constexpr int kAccessDenied = 102;
inline constexpr int kNotEnoughMemory = 103;
inline constexpr int kFileInUse = 104;
inline constexpr int kInvalidName = 105;
inline constexpr int kDiskFull = 106;
inline constexpr int kAlreadyExists = 107;
// Any other failure: 1000 plus the system's error number.
int FromErrno(int error);
} // namespace FileError

class FolderItem {
public:
    // An item for a native absolute path; a relative path is taken from the working folder.
    explicit FolderItem(std::filesystem::path path);

    static bool IsSingleComponent(const std::string& name);

    const std::filesystem::path& NativePath() const { return mPath; }
    std::string NativePathText() const { return mPath.string(); }
    std::string Name() const;

    // Does not follow a symbolic link at the item itself: a link counts as existing.
    bool Exists() const;
    bool IsFolder() const; // a link to a folder is not a folder
    bool IsSymbolicLink() const;
    std::int64_t Length() const; // bytes; 0 when missing
    // Whether this process may make and replace files in the folder (a missing one: false).
    bool IsWriteable() const;
    // The bytes free for this process on the disk that holds the item; none when that cannot be
    // told (a missing item among them).
    std::optional<std::uintmax_t> AvailableSpace() const;

    // The item of the given name inside this one. None when the name is not a single path
    // component ("", ".", "..", or containing "/" or NUL), so a name from data never escapes.
    std::optional<FolderItem> Child(const std::string& name) const;
    std::optional<FolderItem> Parent() const;

    // Entries of a folder, sorted by name so that index order is stable; 1-based.
    int Count() const;
    std::optional<FolderItem> Item(int index) const;

    // The folder itself (not its parents), with the access given.
    bool CreateAsFolder(FileAccess access = FileAccess::UserDefault);
    // Removes a file, a link (never what it points to) or an empty folder.
    bool Delete();
    // Creates the file only when nothing of that name exists (exclusive create).
    bool CreateExclusive();

    int LastErrorCode() const { return mLastError; }

    bool operator==(const FolderItem& other) const { return mPath == other.mPath; }

private:
    std::filesystem::path mPath;
    mutable int mLastError = FileError::kNone;
};

} // namespace platform
