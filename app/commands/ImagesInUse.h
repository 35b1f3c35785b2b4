#pragma once
// The work of the Images commands on files: copying the image files a sub-project uses into a
// folder, writing the list of their names, and finding the files of a folder whose images need
// their record brought in line.
#include "core/work/RunningWork.h"
#include "platform/FolderItem.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Image;

namespace ImagesInUse {

struct CopyOutcome {
    int total = 0;     // the paths handed over, empty ones included
    int notCopied = 0; // files missing, or whose copy failed
    int handled = 0;   // the paths come to before the copy ended (all but for a stop)
};

// Copies each file into `target`, under its own name when that is free there and otherwise
// under the first free "name (2).ext", "name (3).ext" ... so that no file in the folder, and
// no image of the same name from another folder, is overwritten. Each copy is checked: a file
// that is missing or could not be copied counts as not copied. Empty paths are passed over
// and not counted as missing. Long work: `record` is its entry in the record of running work,
// advanced by each path; the copy stops at its next whole file when the program ends
// (RunningWork::Entry::StopAsked) or `stop` is set. Any thread.
CopyOutcome CopyFiles(const std::vector<std::string>& paths, const platform::FolderItem& target,
                      RunningWork::Entry& record, const std::atomic<bool>& stop);

// One line per name: the name as a CSV field (RFC 4180: quoted, with quotes doubled, when it
// holds a comma, a quote or a line break), then ",", then a line end.
std::string ListText(const std::vector<std::string>& names);

// The folder's direct files (not its subfolders), from the last to the first, whose name is
// that of an image of `byName` and whose image is out of line with it: the modification dates
// differ (a date on one side only counts as different), or the dates agree and the file's path
// differs from the image's stored path. Paths compare exactly: on this system two paths that
// differ in letter case are two files.
std::vector<platform::FolderItem> FilesToReSync(const platform::FolderItem& folder,
                                                const std::map<std::string, std::shared_ptr<Image>>& byName);
// Where the chooser of a re-sync opens: the nearest folder that still exists on the way up from
// the folder the first of the images was last found in (their files moved from there); empty,
// the chooser's own start, when none of the images names a folder.
std::string ReSyncStartFolder(const std::vector<std::shared_ptr<Image>>& images);

} // namespace ImagesInUse
