#pragma once
// The files of a batch written on every core ahead of the run that reports them. Each work item's
// file is made by a worker, from values it was handed (a copy of the page, the size, the file),
// whole and synced under its working name (ReplacingFile), and handed to the run in the items'
// order, which places it as it reports it: whatever stops the run (a stop, the program's end, a
// kill) leaves under the batch's names only the files it reported, each whole, and nothing
// half-written (a kill leaves the hidden working files the next export into the folder sweeps).
//
// Items start in their order while fewer than twice the workers are in hand (started and not
// taken) and the memory their renders may hold stays within the budget; one always starts when
// none is in hand, so an item larger than the whole budget is still written. Start, Take and
// Stop on one thread (the run's, the main thread); the work runs on the object's workers, which
// it stops when destroyed.
#include "core/threads/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ReplacingFile;
namespace platform {
class Picture;
}

class FilesWrittenAhead {
public:
    // What became of one item.
    struct Written {
        // The file, written whole, to be placed (Commit); nothing when it was not written.
        std::unique_ptr<ReplacingFile> File;
        // Why not, in the run's words; empty when it was.
        std::string Error;
        // Whether the item came as far as its file before the Error: its report names the file.
        bool NamesFile = false;
        // The item's page, made small for the progress window; nothing without one.
        std::shared_ptr<platform::Picture> Preview;
    };
    // Runs on a worker; an exception it raises becomes the item's Error.
    using Work = std::function<Written()>;

    // What the renders in hand may hold at once, in bytes.
    inline static constexpr std::size_t kMemoryBudget = std::size_t{1} << 30;

    explicit FilesWrittenAhead(int workers, std::size_t memoryBudget = kMemoryBudget);
    ~FilesWrittenAhead();
    FilesWrittenAhead(const FilesWrittenAhead&) = delete;
    FilesWrittenAhead& operator=(const FilesWrittenAhead&) = delete;

    // Whether an item whose render may hold `bytes` may start now.
    bool Room(std::size_t bytes) const;
    // Starts item `item` (each once; nothing after Stop).
    void Start(int item, std::size_t bytes, Work work);
    // An item known at once, without work (a page that is not there, a format never written).
    void Known(int item, Written written);
    bool Started(int item) const;
    // The item's outcome, taken, once it is done, waiting at most `wait`; nothing when it is not
    // done by then or was never started.
    std::optional<Written> Take(int item, std::chrono::milliseconds wait);
    // The item's preview once it is done, waiting at most `wait`; the item stays in hand.
    std::shared_ptr<platform::Picture> PreviewOf(int item, std::chrono::milliseconds wait);
    // Every item in hand is let go: those waiting never run, those running end first, and no file
    // of them is placed. Nothing starts from then on.
    void Stop();

private:
    struct Slot {
        std::size_t Bytes = 0;
        bool Done = false;
        Written Outcome;
    };
    // The slot of a started item once it is done, waiting at most `wait`; nullptr otherwise.
    std::shared_ptr<Slot> DoneSlot(int item, std::chrono::milliseconds wait);

    const std::size_t mMostInHand;
    const std::size_t mBudget;
    mutable std::mutex mMutex;
    std::condition_variable mDone;
    std::map<int, std::shared_ptr<Slot>> mInHand;
    std::size_t mHeld = 0;
    bool mStopped = false;
    WorkerPool mWorkers;
};
