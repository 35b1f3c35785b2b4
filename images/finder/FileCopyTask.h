#pragma once
// The image finder's copy of the selected found files into a destination folder, on a thread of
// its own, one file after the other: flat into the destination, or into the file's sub-folder
// path below the searched folder recreated below the destination. Nothing is ever overwritten: a
// name already taken in the target folder gives the copy the first free name with kSuffix and a
// number before its extension (IMG_0012_duplicate_1.JPG), and the record tells it was renamed.
// The folder path is made from the file's real path relative to the searched folder, each part a
// folder created inside the destination (a part that exists as a link or a file fails the copy),
// so a copy never lands outside the destination. A copy is written beside its target and renamed
// into place when complete.
//
// Each file yields one FileCopyEventArgs, successful or not, handed to FileCopied on the main
// thread; CopyFinished follows the last one, also after Cancel, which stops the run before the
// next file and drops the reports not delivered yet. A failure never stops the run. Destroying
// the task stops the run. Made and destroyed on the main thread.
#include "core/threads/Task.h"
#include "images/finder/FileCopyEventArgs.h"
#include "platform/FolderItem.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class FileCopyTask : public Task {
public:
    inline static constexpr const char* kSuffix = "_duplicate_";
    inline static constexpr const char* kArgsKey = "Event Args";
    // The side of the square the thumbnail of each file is made to fit.
    static constexpr int kThumbnailSide = 300;

    // `source` is read only with `maintainFolderStructure`.
    FileCopyTask(std::vector<platform::FolderItem> files, std::optional<platform::FolderItem> source,
                 std::optional<platform::FolderItem> destination, bool maintainFolderStructure);
    ~FileCopyTask() override;

    // Main thread.
    void Cancel() { mCancelled = true; }
    bool Cancelled() const { return mCancelled; }
    // Main thread. A handler's exception is logged and the reports go on.
    std::function<void(const FileCopyEventArgs&)> FileCopied;
    std::function<void()> CopyFinished;

    // Copies one file as the run does; any thread.
    FileCopyEventArgs Copy(const platform::FolderItem& file) const;

protected:
    void Event_Run() override;
    void Event_UpdateUI(const std::shared_ptr<Dictionary>& args) override;
    void Event_Finished() override;

private:
    // The folder a copy of the file goes into; raises FException when it cannot be had.
    platform::FolderItem TargetFolder(const platform::FolderItem& file) const;

    const std::vector<platform::FolderItem> mFiles;
    const std::optional<platform::FolderItem> mSource;
    const std::optional<platform::FolderItem> mDestination;
    const bool mMaintainFolderStructure = false;
    std::atomic<bool> mCancelled{false};
};
