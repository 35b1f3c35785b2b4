#pragma once
// The reading and decoding of an import's photographs ahead of the run, on several threads at
// once: files are asked for in the order the run will take them and started in that order; each
// read is kept until the run takes it. The memory held (the files being read and the reads not
// yet taken) stays within a budget, whatever the files, so a large shoot never fills memory while
// the run is slower than the decoders: a read starts only while the budget allows it, and always
// when nothing else is held, so a file larger than the whole budget is still read. A read in hand
// counts what a camera's photograph of its file's length takes (HeldFor) until its decoding says
// it will hold more (a file of several scans keeps every block's coefficients, a damaged one has
// them searched, a flat picture of 256 megapixels fits in a megabyte): it waits then, holding its
// file's bytes alone, until the budget has room for that (the reads in the order they started,
// the one the run takes first before all); that one, when it needs more than the budget leaves,
// goes on once every other read waits, as a file larger than the budget does. A finished read counts what it
// holds (HeldBy), which is far less: the reads done ahead while the run cannot take them yet (its start
// delay) fill the budget with photographs, not with room they no longer need. Ask, Take and Forget
// from one thread (the run's); the reads run on the threads of the object, which it ends when
// destroyed (waiting for the reads in hand, dropping those not started).
#include "imaging/helpers/PictureLoading.h"
#include "platform/FolderItem.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace ImportWindow {

// A photograph read and decoded, with what storing it as a new image takes made on the reading
// thread too, so that the run only writes it: the thumbnail and both pictures in the form they
// are stored in (PersistentObject::StoredForm).
struct ReadPhoto {
    ImageHelper::PhotoFile File;
    std::shared_ptr<platform::Picture> Thumb;
    std::vector<std::uint8_t> StoredProxy;
    std::vector<std::uint8_t> StoredThumb;
    // Why the file was refused, unread, for what it declares (far more scans or pixels than its
    // bytes can hold); empty for a file that was read. A refused file has no picture.
    std::string Refused = {};
};

class ImportReadAhead {
public:
    // A file read and decoded; nothing when it could not be (the reader logs why).
    using FileRead = std::optional<ReadPhoto>;
    // Told by a read, before its decoding takes the memory, how many bytes the decoding will hold
    // beside the file's bytes; returns once the budget allows the read that much.
    using Holding = std::function<void(std::int64_t decodedBytes)>;
    // Reads one file; called on the object's threads, several at once.
    using Reader = std::function<FileRead(const platform::FolderItem&, const Holding&)>;

    // What the reads may hold at once, in bytes: the files' own bytes, decoded proxies and what is
    // made of them.
    inline static constexpr std::size_t kMemoryBudget = std::size_t{512} << 20;

    // `threads` readers (at least one); by default one per core the process may use: the run's
    // own work on the main thread is a small part of a photograph's, and fewer readers than
    // cores leave a core idle.
    explicit ImportReadAhead(Reader reader, int threads = DefaultThreads(),
                             std::size_t memoryBudget = kMemoryBudget);
    ~ImportReadAhead();
    ImportReadAhead(const ImportReadAhead&) = delete;
    ImportReadAhead& operator=(const ImportReadAhead&) = delete;

    static int DefaultThreads();
    // What the read of a file of `fileLength` bytes counts against the budget when it starts: the
    // file's bytes and the largest decoded pictures a camera's photograph makes.
    static std::size_t HeldFor(std::int64_t fileLength);
    // What it counts once its decoding says it will hold `decodedBytes` beside the file's bytes:
    // those, the proxy and the file's bytes.
    static std::size_t HeldWhileDecoding(std::int64_t fileLength, std::int64_t decodedBytes);
    // What a finished read holds: its pictures, their stored forms and the file's blocks kept.
    static std::size_t HeldBy(const FileRead& read);

    // Queues the file's read after those asked before; nothing when it was asked already.
    void Ask(const platform::FolderItem& file);
    // The run waits for this file: its read starts before those of every other file not started
    // yet, and whatever the budget holds, so reads done ahead of it never keep it waiting.
    void AskFirst(const platform::FolderItem& file);
    bool Asked(const std::filesystem::path& path) const;
    // Whether a read asked for now would soon start: fewer reads wait to start than there are
    // threads, and the reads held leave room in the budget.
    bool WantsMore() const;
    // The file's read, taken out, once it has finished; nothing while it is queued or being read
    // (or was never asked).
    std::optional<FileRead> TakeIfDone(const std::filesystem::path& path);
    // The file's read is no longer wanted: dropped when done, not started when still queued.
    void Forget(const std::filesystem::path& path);
    // The largest number of bytes held at once so far.
    std::size_t MostHeld() const;

private:
    struct Entry {
        Entry(platform::FolderItem file, std::size_t bytes) : File(std::move(file)), Bytes(bytes) {}
        platform::FolderItem File;
        std::size_t Bytes = 0; // held from the start of its read until it is taken: HeldFor, then HeldBy
        bool Urgent = false;   // asked for by AskFirst
        bool Started = false;
        std::uint64_t Order = 0; // the reads started before it, when it started
        bool Waiting = false;    // for room to hold what its decoding will
        bool Done = false;
        bool Forgotten = false;
        FileRead Read;
    };
    // The file's entry, made at the end of the queue when there is none; a forgotten one is
    // wanted again. Under the mutex.
    Entry& EntryOf(const platform::FolderItem& file);
    void Serve();
    // The next queued entry whose read may start now; nullptr when none. Under the mutex.
    Entry* NextToStart();
    void Release(std::size_t bytes);
    // The read of `path`, which holds its file's `fileBytes`, will hold `total` bytes: it counts
    // its file's bytes alone while it waits for room, then `total`, once the budget has room and
    // no read started before it waits (the read the run takes first before all), or, for that
    // read, once every other read waits too.
    void Hold(const std::filesystem::path& path, std::size_t fileBytes, std::size_t total);
    // Whether no read started before the entry's is still in hand, whether every other read in
    // hand waits to hold more, and whether one started before it does. Under the mutex.
    bool OldestInHand(const Entry& entry) const;
    bool NoOtherRuns(const Entry& entry) const;
    bool AnOlderOneWaits(const Entry& entry) const;

    Reader mReader;
    std::size_t mBudget = kMemoryBudget;
    mutable std::mutex mMutex;
    std::condition_variable mWork;
    // In the order asked; an entry leaves when taken or forgotten and not being read.
    std::map<std::filesystem::path, Entry> mEntries;
    std::deque<std::filesystem::path> mOrder;
    std::size_t mHeld = 0;
    std::size_t mMostHeld = 0;
    std::uint64_t mStarted = 0;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

} // namespace ImportWindow
