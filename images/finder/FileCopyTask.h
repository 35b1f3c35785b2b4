#pragma once
// The image finder's copy of the selected found files into a destination folder, on a thread of
// its own, one file after the other: flat into the destination, or into the file's sub-folder
// path below the searched folder recreated below the destination. Nothing is ever overwritten: a
// name already taken in the target folder gives the copy the first free name with kSuffix and a
// number before its extension (IMG_0012_duplicate_1.JPG), and the record tells it was renamed.
// The folder path is made from the file's real path relative to the searched folder, each part a
// folder created inside the destination (a part that exists as a link or a file fails the copy),
// so a copy never lands outside the destination. A copy is written whole into a hidden working
// file beside its target and only then takes its name, the first one free: a copy killed part way
// leaves nothing under a photograph's name, and the working files killed copies left are swept
// (ReplacingFile::SweepAbandoned) as a folder is first copied into.
//
// The copy is long work of the program's record of running work (RunningWork), which it enters as
// it is made: the quit asks about it, the program's end stops it at its next whole file, and the
// next start tells a copy the program's end cut short (LeftUndoneLine) with the files it did not
// copy. The photographer's stop (Stop) ends it at the file in hand and is told on screen by its
// caller.
//
// Each file yields one FileCopyEventArgs, successful or not, handed to FileCopied on the main
// thread; CopyFinished follows the last one, also after Cancel, which stops the run before the
// next file and drops the reports not delivered yet. A failure never stops the run. Destroying
// the task stops the run. Made and destroyed on the main thread.
#include "core/threads/Task.h"
#include "core/work/RunningWork.h"
#include "images/finder/FileCopyEventArgs.h"
#include "platform/FolderItem.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileCopyTask : public Task {
public:
    inline static constexpr const char* kSuffix = "_duplicate_";
    inline static constexpr const char* kArgsKey = "Event Args";
    // The side of the square the thumbnail of each file is made to fit.
    static constexpr int kThumbnailSide = 300;

    // The copy in the record; "{0}" how many files, "{1}" the destination's path.
    inline static constexpr const char* kCopying = "the copy of {0} files into \"{1}\"";
    inline static constexpr const char* kCopyingOne = "the copy of 1 file into \"{1}\"";
    inline static constexpr const char* kRecordKind = "copy";
    // Told at the next start of a copy the program's end cut short: "{0}" the files copied, "{1}"
    // the copy's files, "{2}" the destination, "{3}" the files not copied.
    inline static constexpr const char* kStoppedAtEnd =
        "A copy of files into \"{2}\" was stopped when the program ended, after {0} of its {1} files. "
        "These were not copied: {3}.";
    // The most files the next start names; the rest are counted.
    static constexpr std::size_t kNamedFiles = 10;

    // `source` is read only with `maintainFolderStructure`. The copy enters `work`, which
    // outlives the task, as it is made.
    FileCopyTask(RunningWork& work, std::vector<platform::FolderItem> files,
                 std::optional<platform::FolderItem> source, std::optional<platform::FolderItem> destination,
                 bool maintainFolderStructure);
    ~FileCopyTask() override;

    // Main thread.
    void Cancel() { mCancelled = true; }
    bool Cancelled() const { return mCancelled; }
    // Main thread. The photographer stops the copy (Escape, the finder closed): it ends after the
    // file in hand, which is waited for, and its record goes, the caller telling it. How many of
    // the run's files were handled; nothing when the copy had ended already.
    std::optional<int> Stop();
    int Total() const { return static_cast<int>(mFiles.size()); }

    // What the next start tells of a copy the program's end cut short (kStoppedAtEnd).
    static std::string LeftUndoneLine(const RunningWork::Note& note);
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
    // The files the run has handled.
    std::atomic<int> mHandled{0};
    std::unique_ptr<RunningWork::Entry> mRecord;
};
