#pragma once
// The image finder's search, on a thread of its own: every file below a folder (with or without
// its sub-folders), or every image of the open project, whose name contains any of the search
// terms, letter case ignored (a photograph the import renamed beside a clash is also found by the
// camera's name it came in under). The folder is walked once for all terms (see FileNameMatcher and
// platform::WalkFiles: links are followed, loops are not), and a file reached twice is found
// once. While an extension filter is given, a file found in a folder counts only when its
// extension, lower-cased, is one of the filter's; project images are never filtered.
//
// The search works on what it was handed and hands its finds over as values: batches of new
// finds reach FoundFilesCallback on the main thread in the order found, the last of them before
// SearchComplete. The search decodes no file. Destroying the task stops a running search; its
// undelivered finds are dropped. Made and destroyed on the main thread.
#include "core/threads/Task.h"
#include "platform/FolderItem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileSearchTask : public Task {
public:
    // A project image as the search sees it: its file name, its stored path (the key it is found
    // under) and, for a photograph the import renamed beside another of the same name, the
    // camera's name it came in under, by which it is found as well.
    struct ImageName {
        std::string FileName;
        std::string FolderPath;
        std::string CameraName;
    };
    struct Criteria {
        std::vector<std::string> SearchList;
        // The folder searched unless ProjectImages is given.
        std::optional<platform::FolderItem> Source;
        bool SearchSubDirectories = false;
        // Lower-case extensions with their dot (".jpg"); empty: no filter.
        std::vector<std::string> ExtensionFilter;
        // Searched instead of Source when given.
        std::optional<std::vector<ImageName>> ProjectImages;
    };
    // One find: the file's path as the walk reached it, or the position of a project image in
    // Criteria::ProjectImages.
    struct FoundFile {
        std::filesystem::path Path;
        int ProjectImageIndex = -1;
    };
    using FoundFiles = std::vector<FoundFile>;

    // New finds are handed over at most every kBatchMilliseconds, so a search that finds tens of
    // thousands of files does not post one notification for each.
    static constexpr int kBatchMilliseconds = 50;
    inline static constexpr const char* kFoundKey = "ImagePreview";

    explicit FileSearchTask(Criteria criteria);
    ~FileSearchTask() override;

    // Main thread.
    std::function<void(FoundFiles)> FoundFilesCallback;
    std::function<void()> SearchComplete;

    // The search itself, on the calling thread; `found` receives each batch. Any thread.
    static void Search(const Criteria& criteria, const std::function<void(FoundFiles)>& found,
                       const std::function<void()>& checkStopped);

protected:
    void Event_Run() override;
    void Event_UpdateUI(const std::shared_ptr<Dictionary>& args) override;
    void Event_Finished() override;

private:
    const Criteria mCriteria;
};
