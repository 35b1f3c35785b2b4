#pragma once
// Operations on files and folders used throughout the program. None raises for a file-system
// failure: tests answer false, deletions answer an error code, creations answer an item that
// may not exist.
#include "platform/FolderItem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Extensions {

inline constexpr const char* kNoError = "No Error";
inline constexpr const char* kDestDoesNotExist = "Destination does not exist";
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kAccessDenied = "Access Denied";
inline constexpr const char* kNotEnoughMemory = "Out of memory";
inline constexpr const char* kFileInUse = "The file is in use";
inline constexpr const char* kInvalidName = "Invalid name";
inline constexpr const char* kUnknownErrror = "Unknown error";

// Whether the file or folder at an absolute path exists.
bool PathExists(const std::string& path);
// Whether the item at a "/"-separated path below `folder` exists; false when there is no folder.
bool ChildPathExists(const std::optional<platform::FolderItem>& folder, const std::string& relativePath);
// The folder at a relative path below `folder`, creating every missing folder on the way with the
// access given (folders that exist keep theirs). A folder that cannot be created is not reported:
// the item returned then does not exist.
platform::FolderItem CreateChildPath(const platform::FolderItem& folder, const std::string& relativePath,
                                     platform::FileAccess access = platform::FileAccess::UserDefault);
// Deletes a folder with everything in it, never following symbolic links. Answers 0 or the
// first file error met; with continueOnError the rest is still deleted.
int DeleteRecursive(const std::optional<platform::FolderItem>& folder, bool continueOnError);

// ".ext" from the last "." of a file's name; empty for folders and names without ".".
std::string FileExtension(const platform::FolderItem& item);
// The item's name with `suffix` put before its extension.
std::string SuffixedName(const platform::FolderItem& item, const std::string& suffix);
// The item itself when it does not exist; otherwise the first sibling named with `prefix` and a
// number from `start` before the extension that does not exist (not created).
platform::FolderItem UniqueFile(const platform::FolderItem& item, int start, const std::string& prefix);
// The first of the names UniqueFile tries (the item's own, then the numbered ones from `start`)
// that `claim` takes: it answers true once the name is its own, false when a file has it already,
// so that two writers are never handed one name and nothing stands under a name before its file
// is whole. Raises what `claim` raises.
platform::FolderItem ClaimUniqueFile(const platform::FolderItem& item, int start, const std::string& prefix,
                                     const std::function<bool(const platform::FolderItem&)>& claim);
// "." + name + suffix: the name of a hidden working file beside the one it is for.
std::string HiddenName(const std::string& name, const std::string& suffix);
// The hidden working file a write of the file `name` fills before renaming it into place:
// "." + name + "." + unique + kind, with unique of letters and digits only and kind ".part" or
// ".tmp".
std::string WorkingFileName(const std::string& name, const std::string& unique, const std::string& kind);
// Whether a file name is one WorkingFileName makes, or the journal a database left beside such a
// file (for the file `name` only, when it is given).
bool IsWorkingFileName(const std::string& fileName, const std::string& name = {});
// Deletes what writes killed before their rename left in the folder: files named by
// WorkingFileName (for the file `name` only, when given) that the program's one rule for its
// leftovers judges its own and abandoned (AbandonedFile: not a link, this user's, held by no
// writer). Nothing in a subfolder. Raises nothing; gives how many files were deleted.
int SweepWorkingFiles(const std::filesystem::path& folder, const std::string& name = {});
// The wording of the item's last error code.
std::string ErrorMessage(const platform::FolderItem& item);
std::string ErrorMessage(int errorCode);

} // namespace Extensions
