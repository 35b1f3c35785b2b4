#pragma once
// What became of a write of the storage engine, and a write kept for when its file takes it
// (PendingWrites keeps them; PersistentObject and DirectSql make them).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What became of a write.
enum class WriteOutcome {
    Written, // the file has it
    Pending, // kept by PendingWrites, made again once the file takes it
    Skipped, // a save with SaveFlags::TryLock that gave way to another thread's
    Failed,  // refused where nothing is kept (see PendingWrites::Keeps); logged, and the caller's to answer
    NoDatabase, // there was nothing to write to: no project is open
};

// A write that PendingWrites may keep until its file takes it.
struct PendingWrite {
    // A later write of the same key and file takes the place of this one.
    std::string Key;
    // What it writes, in the photographer's words: "the rating of IMG_0001.JPG".
    std::string What;
    std::filesystem::path File;
    // Makes the write into `file`, the file it is kept for (which follows the open project to a
    // place it is saved in when its own is gone, PendingWrites::Retarget); raises FException
    // (DatabaseFailure for what the file met) when it is refused. Called on the main thread,
    // outside any transaction.
    std::function<void(const std::filesystem::path& file)> Run;
    // What the write needs alive while it waits: the object it writes, once its owner (a
    // window, the list of sub-projects) has let go of it. See PendingWrites::Hold.
    std::vector<std::shared_ptr<const void>> Holds = {};
};
