#pragma once
// The words every export uses when files could not be written: how many of how many, why in the
// photographer's terms (the folder is missing or cannot be written, the disk is full) for the
// first at least, and where the application log that lists each one lies. Main thread only.
#include "platform/FolderItem.h"

#include <string>

namespace ExportFailures {

// "{0}" the files that failed, "{1}" the files of the export.
inline constexpr const char* kItemsNotWritten = "{0} of {1} files could not be written.";
// The same for an export of one file (a collage, one photograph branded).
inline constexpr const char* kOneNotWritten = "The file could not be written.";
// "{0}" the folder's path.
inline constexpr const char* kFolderMissing = "The folder \"{0}\" does not exist.";
inline constexpr const char* kFolderNotWriteable =
    "The folder \"{0}\" cannot be written to: choose another folder, or allow writing in it.";
inline constexpr const char* kDiskFull = "The disk that holds \"{0}\" is full.";
// "{0}" the folder's path, "{1}" why.
inline constexpr const char* kFolderNotMade = "The folder \"{0}\" could not be made: {1}.";
inline constexpr const char* kFileInTheWay = "a file of that name is in its place";
// After a refusal that kept the export from starting.
inline constexpr const char* kNothingWritten = "Nothing was written.";
// "{0}" the file, "{1}" the error.
inline constexpr const char* kFirstFailed = "The first, \"{0}\", failed: {1}";
// "{0}" the log file's path.
inline constexpr const char* kSeeLog = "The application log lists each one with the reason: {0}";
inline constexpr const char* kSeeLogNowhere = "The application log lists each one with the reason.";
// Less free space than this on the folder's disk is taken for a full disk: a picture file that
// did not fit leaves about that much behind.
inline constexpr std::uintmax_t kFullDiskBytes = 1024 * 1024;

// Makes the folder when it is missing; empty when it is there and can be written, otherwise why
// not in the words above (a file in its place, a parent that refuses folders, no writing).
std::string MakeFolder(const platform::FolderItem& folder);
// What about `folder` keeps files from being written in it (missing, not writeable, its disk
// full); empty when nothing does.
std::string FolderState(const platform::FolderItem& folder);
// Why writing `fileName` into `folder` failed with `error`: the folder's state when that explains
// it, else the file (when named) and the error as the writer gave it.
std::string Reason(const platform::FolderItem& folder, const std::string& fileName, const std::string& error);
// The folder's state when that explains the failure, else `error`: for the messages that name the
// file themselves.
std::string ReasonOrError(const platform::FolderItem& folder, const std::string& error);

// How many of the export's files could not be written, as kItemsNotWritten or kOneNotWritten.
std::string NotWritten(int failed, int total);

struct Summary {
    std::string Message;     // how many, and the reason
    std::string Explanation; // where the log is
};
Summary Describe(int failed, int total, const std::string& reason);
// Describe shown in a message box.
void Show(int failed, int total, const std::string& reason);

} // namespace ExportFailures
