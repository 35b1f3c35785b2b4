#pragma once
// The writes of an import's new images, away from the main thread: a commit waits for the disk,
// tens of milliseconds on a busy one, and the window must not wait with it. The run hands over
// the records of each tick as one batch; the project file's save worker (SaveWorker) stores each
// batch in the order handed over, from copies taken on the main thread, so the live records are
// never touched there; the batches waiting when it comes to them go in one transaction. Once a batch is
// committed the live records take the snapshots of what was written (on the main thread, before its next
// transaction), and Take gives the batch back to the run, to hand its records to the project. A record's
// catalogue keywords are written in its transaction, after it, so no keyword row ever names an image the
// file does not hold. The file keeps an import in order: a write the file refuses is tried again before
// anything after it goes in, and once it has failed for good (logged) it is given back as failed with every
// batch after it, none of their records in the file, so that the file holds the first photographs whole.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Image;
namespace platform {
class Picture;
}

namespace ImportWindow {

class ImportWrites {
public:
    // Records handed over and not yet given back hold their proxies: past this many the run
    // stores no more until the writes catch up.
    inline static constexpr std::size_t kMostUnwritten = 24;
    // How often a write the file refuses is tried in all, and the pause before each retry: a file
    // held by another program (a backup tool) is often free again a moment later.
    inline static constexpr int kWriteAttempts = 3;
    inline static constexpr int kRetryPauseMilliseconds = 250;

    ImportWrites();
    // Waits for the batches handed over.
    ~ImportWrites();
    ImportWrites(const ImportWrites&) = delete;
    ImportWrites& operator=(const ImportWrites&) = delete;

    // Adds a new record of the open project, as it stands now, to the batch being made, with the
    // stored forms of its proxy and thumbnail made ahead (empty ones are made by the write).
    void Add(const std::shared_ptr<Image>& image, std::vector<std::uint8_t> proxyForm,
             std::vector<std::uint8_t> thumbForm);
    // Hands the batch being made to the save worker; nothing when it is empty.
    void Send();
    // The records added and not yet given back.
    std::size_t Unwritten() const;
    // Whether a batch sent is still to be written.
    bool Writing() const;
    // Whether a write has failed for good: nothing sent from then on is stored.
    bool Failed() const;

    struct Batch {
        std::vector<std::shared_ptr<Image>> Images; // in the order added
        bool Stored = false;
    };
    // The batches whose writes have ended, in the order sent, up to the first still being written.
    std::vector<Batch> Take();
    // Waits until every batch sent has been written.
    void Wait();

private:
    struct Sent;
    struct Waiting;

    std::filesystem::path mFile;
    std::vector<std::shared_ptr<Image>> mAdding;
    std::vector<std::shared_ptr<Image>> mCopies;
    std::vector<
        std::pair<std::shared_ptr<platform::Picture>, std::shared_ptr<const std::vector<std::uint8_t>>>>
        mThumbs;
    std::deque<std::shared_ptr<Sent>> mSent;
    std::size_t mUnwritten = 0;
    std::shared_ptr<Waiting> mWaiting;
};

} // namespace ImportWindow
