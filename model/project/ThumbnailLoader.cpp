#include "model/project/ThumbnailLoader.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/threads/WorkerPool.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectImages.h"
#include "model/project/UprightImages.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {
// The log has always named the project manager for this work.
constexpr const char* kThumbnailLoaderLogSender = "ProjectManager";

std::atomic<std::int32_t> sDecoderCount{0};
} // namespace

// The stored thumbnails of one start, read page by page in the file's row order (the list's) and
// handed over as the file holds them, once a worker has looked up whether the record's photograph
// was turned (its file's markers), so the first images are ready long before the last page is
// read. Decoding is left to the views that draw them (DecodedThumbnails). A reader thread reads
// every page, the first a small one; the caller's thread only starts the threads.
class ThumbnailLoader::Decoding {
public:
    enum class State { NotListed, Pending, Ready };
    struct Outcome {
        State state = State::NotListed;
        Image::StoredBytes bytes;
        bool turned = false; // the record holds its photograph turned (IsTurnedRecord)
    };

    Decoding(const ProjectImages::ImageList& images, std::filesystem::path file, PersistenceManager& records)
        : mFile(std::move(file)), mRecords(records),
          mReadUprightSize(ProjectImageFiles::Current().ReadUprightSize) {
        // Nothing of the images is gathered here, on the interface thread, which makes the window
        // meanwhile: the reader takes each record's file and size from its row with its thumbnail.
        if (images.empty() || mFile.empty()) {
            mRead = true;
            return;
        }
        mEntries.reserve(images.size());
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        // The records are examined in the order read, the list's.
        mExaminers =
            std::make_unique<WorkerPool>("ThumbnailDecoder", static_cast<int>(std::min(cores, images.size())),
                                         WorkerPool::Order::OldestFirst);
        Spawn([this](std::stop_token stop) { Read(stop); });
    }
    // Stops the reader and the workers between two pages or thumbnails and waits for them.
    ~Decoding() {
        for (const auto& thread : mThreads)
            thread->RequestStop();
        mChanged.notify_all();
        for (const auto& thread : mThreads)
            thread->Join();
        if (mExaminers)
            mExaminers->Stop();
    }
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;

    // The stored thumbnail of the image, handed over once.
    Outcome Take(const std::string& id) {
        const std::lock_guard lock(mMutex);
        const auto at = mEntryById.find(id);
        if (at == mEntryById.end())
            // A record the pages did not cover has no stored thumbnail, or could not be read.
            return {mRead ? State::NotListed : State::Pending, nullptr, false};
        auto& entry = mEntries[at->second];
        if (!entry.examined)
            return {State::Pending, nullptr, false};
        return {State::Ready, std::move(entry.bytes), entry.turned};
    }

    // The readers still reading, and the workers examining.
    std::size_t Running() const {
        const auto readers =
            static_cast<std::size_t>(std::count_if(mThreads.begin(), mThreads.end(), [](const auto& thread) {
                return thread->GetState() == platform::Thread::State::Running;
            }));
        return readers + (mExaminers ? std::min(mExaminers->Pending(), mExaminers->Threads()) : 0);
    }

private:
    // Rows read at once: a few for every core first, then pages large enough that a query costs
    // little beside its bytes.
    static constexpr int kFirstPage = 32;
    static constexpr int kPage = 256;
    // A reader's most rows in one round of the readers side by side.
    static constexpr int kRoundPage = 64;
    // Readers side by side: half the cores, at most this many. Decrypting the pages is what
    // they spend their time on, so each more reader shortens the read; the other half of the
    // cores stay for the window and its decoders, whose first screenful is not held up by them.
    static constexpr int kReaders = 8;

    // A record a page held, from its row.
    struct Entry {
        Image::StoredBytes bytes; // the stored thumbnail, as the file holds it
        std::string path;         // the record's file
        int width = 0;            // the record's stored size
        int height = 0;
        bool examined = false; // its record's turn was looked up
        bool turned = false;
    };

    void Spawn(std::function<void(std::stop_token)> work) {
        auto& thread = mThreads.emplace_back(std::make_unique<platform::Thread>(
            "ThumbnailDecoder" + std::to_string(sDecoderCount.fetch_add(1))));
        thread->Start(std::move(work));
    }

    // Reads the next page into the entries; false when it was the last or could not be read (the
    // images then read their own thumbnails, as they can).
    bool ReadPage(int count) {
        std::vector<PersistenceManager::StoredThumb> page;
        try {
            page = mRecords.GetThumbPage(mFile, mLastRow, count);
        } catch (const std::exception& error) {
            LogUnreadable(error);
            return false;
        }
        const auto read = page.size();
        Store(page);
        return static_cast<int>(read) == count;
    }

    static void LogUnreadable(const std::exception& error) {
        AppLog::Error(kThumbnailLoaderLogSender,
                      std::string("Could Not Load Images From Project: ") + error.what());
    }

    void Store(std::vector<PersistenceManager::StoredThumb>& page) {
        std::vector<std::size_t> stored;
        {
            const std::lock_guard lock(mMutex);
            for (auto& thumb : page) {
                mLastRow = std::max(mLastRow, thumb.Row);
                // The first of two rows with one id is the one handed over.
                if (!mEntryById.emplace(std::move(thumb.Id), mEntries.size()).second)
                    continue;
                stored.push_back(mEntries.size());
                mEntries.push_back({std::make_shared<const platform::SqlBlob>(std::move(thumb.Data)),
                                    std::move(thumb.FolderPath), thumb.Width, thumb.Height, false, false});
            }
        }
        mChanged.notify_all();
        std::vector<WorkerPool::Job> examinations;
        examinations.reserve(stored.size());
        for (const auto index : stored)
            examinations.push_back({[this, index] { Examine(index); }, {}});
        mExaminers->Add(std::move(examinations));
    }

    // The reader thread: the first page (a few thumbnails for every core), then the rest.
    void Read(const std::stop_token& stop) {
        if (stop.stop_requested() || !ReadPage(kFirstPage)) {
            {
                const std::lock_guard lock(mMutex);
                mRead = true;
            }
            mChanged.notify_all();
            return;
        }
        ReadRest(stop);
    }

    // Reading a thumbnail costs more in decrypting its pages than in anything else, so the rows
    // the file held at the start are read by several readers at once, each its own span a round;
    // this thread holds the project database's lock for them through each round. The spans start
    // at kFirstPage rows and double up to kRoundPage: whoever waits for the lock meanwhile (the
    // grid reading the thumbnails it shows first, a save) waits for one short round, not for
    // thousands of rows. Rows added since are read page by page after the rounds.
    void ReadRest(const std::stop_token& stop) {
        std::int64_t last = 0;
        try {
            last = mRecords.GetLastImageRow(mFile);
        } catch (const std::exception& error) {
            LogUnreadable(error);
        }
        std::int64_t next = 0;
        {
            const std::lock_guard lock(mMutex);
            next = mLastRow;
        }
        const int readers =
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, kReaders);
        if (next < last) {
            const std::lock_guard lock(mMutex);
            mHelpers = readers - 1;
        }
        // This thread's own, stopped and waited for before it ends: the rounds end (mRoundsOver)
        // also when this thread is asked to stop.
        std::vector<std::unique_ptr<platform::Thread>> helpers;
        for (int i = 1; i <= mHelpers; ++i) {
            auto& helper = helpers.emplace_back(std::make_unique<platform::Thread>(
                "ThumbnailReader" + std::to_string(sDecoderCount.fetch_add(1))));
            helper->Start([this, i](std::stop_token helperStop) { Help(helperStop, i); });
        }
        int span = kFirstPage;
        while (!stop.stop_requested() && next < last) {
            const SimpleLock::Hold hold(mRecords.Access().ProjDbLock());
            {
                const std::lock_guard lock(mMutex);
                mRoundStart = next;
                mRoundSpan = span;
                mRoundHelpers = mHelpers;
                ++mRound;
            }
            mChanged.notify_all();
            ReadSpan(next, 0, span);
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [&] { return stop.stop_requested() || mRoundHelpers == 0; });
            next += static_cast<std::int64_t>(span) * (mHelpers + 1);
            span = std::min(kRoundPage, span * 2);
        }
        {
            const std::lock_guard lock(mMutex);
            mRoundsOver = true;
            mLastRow = std::max(mLastRow, std::min(next, last));
        }
        mChanged.notify_all();
        for (const auto& helper : helpers)
            helper->Join();
        while (!stop.stop_requested() && ReadPage(kPage)) {
        }
        {
            const std::lock_guard lock(mMutex);
            mRead = true;
        }
        mChanged.notify_all();
    }

    // The span of the round that starts after `start` which reader `reader` reads.
    void ReadSpan(std::int64_t start, int reader, int span) {
        const auto from = start + static_cast<std::int64_t>(span) * reader;
        std::vector<PersistenceManager::StoredThumb> page;
        try {
            page = mRecords.GetThumbRowsForHolder(mFile, from, from + span);
        } catch (const std::exception& error) {
            LogUnreadable(error);
        }
        Store(page);
    }

    // A reader of the rounds besides the reader thread: it reads only while that thread holds the
    // lock for it.
    void Help(const std::stop_token& stop, int reader) {
        std::uint64_t done = 0;
        for (;;) {
            std::int64_t start = 0;
            int span = kPage;
            {
                std::unique_lock lock(mMutex);
                mChanged.wait(lock, [&] { return stop.stop_requested() || mRoundsOver || mRound > done; });
                if (stop.stop_requested() || mRoundsOver)
                    return;
                done = mRound;
                start = mRoundStart;
                span = mRoundSpan;
            }
            ReadSpan(start, reader, span);
            {
                const std::lock_guard lock(mMutex);
                --mRoundHelpers;
            }
            mChanged.notify_all();
        }
    }

    // A worker's look at whether the record's photograph was turned.
    void Examine(std::size_t index) {
        std::string path;
        int width = 0;
        int height = 0;
        {
            const std::lock_guard lock(mMutex);
            // Copied: the reader adds entries meanwhile.
            const auto& entry = mEntries[index];
            path = entry.path;
            width = entry.width;
            height = entry.height;
        }
        // The file's markers are read here, never on the interface thread (a file on a network
        // drive can take long to open).
        const bool turned = !path.empty() && IsTurnedRecord(width, height, path, mReadUprightSize);
        const std::lock_guard lock(mMutex);
        auto& entry = mEntries[index];
        entry.turned = turned;
        entry.examined = true;
    }

    const std::filesystem::path mFile;
    PersistenceManager& mRecords;
    // The workers' own copy of the registered reader: the application replaces the services on
    // the main thread when it goes, which may be before these threads are joined.
    const UprightSizeReader mReadUprightSize;
    // The records the pages held, in the order read, and each record's by its id; the reader adds
    // to both, under the lock.
    std::vector<Entry> mEntries;
    std::unordered_map<std::string, std::size_t> mEntryById;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::int64_t mLastRow = 0; // the reader's, and the first page's before the reader starts
    bool mRead = false;        // every page read
    // The rounds of several readers: the readers that help, the round (from 1) and the row after
    // which it starts, the helpers still reading in it, and whether the rounds are over.
    int mHelpers = 0;
    std::uint64_t mRound = 0;
    std::int64_t mRoundStart = 0;
    // The rows each reader reads in the round.
    int mRoundSpan = kPage;
    int mRoundHelpers = 0;
    bool mRoundsOver = false;
    // Last, so that they are gone before what they work on: the workers examining the records
    // the reader read, and the readers.
    std::unique_ptr<WorkerPool> mExaminers;
    std::vector<std::unique_ptr<platform::Thread>> mThreads;
};

ThumbnailLoader::ThumbnailLoader(const ProjectImages& images, PersistenceManager& records)
    : mImages(images), mRecords(records) {
    mTimer.SetAction([this] { ThumbLoadTimerAction(); });
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

ThumbnailLoader::~ThumbnailLoader() = default;

void ThumbnailLoader::Start() {
    mDecoding.reset();
    mIndex = 0;
    mStartPending = true;
    mTimer.SetPeriod(kFirstPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ThumbnailLoader::Release() {
    mHeld = false;
    if (mStartPending && mTimer.IsRunning())
        mTimer.SetPeriod(kFirstPeriod);
}

void ThumbnailLoader::StartReading() {
    mStartPending = false;
    if (!mImages.Images().empty()) {
        // Without a file each image reads its own thumbnail, one per tick, as it can.
        std::filesystem::path file;
        try {
            file = mRecords.Access().ProjectDataFile();
        } catch (const std::exception& error) {
            AppLog::Error(kThumbnailLoaderLogSender,
                          std::string("Could Not Load Images From Project: ") + error.what());
        }
        mDecoding = std::make_unique<Decoding>(mImages.Images(), std::move(file), mRecords);
    }
}

void ThumbnailLoader::Stop() {
    mStartPending = false;
    mTimer.SetMode(platform::Timer::Mode::Off);
    mTimer.SetPeriod(kPeriod);
    mIndex = 0;
    mDecoding.reset();
}

std::size_t ThumbnailLoader::RunningDecoders() const {
    return mDecoding ? mDecoding->Running() : 0;
}

void ThumbnailLoader::ThumbLoadTimerAction() {
    if (const auto& unavailable = ProjectImageFiles::Current().ApplicationUnavailable;
        unavailable && unavailable()) {
        mTimer.SetPeriod(kPeriod); // nothing shows now: no haste for the first image either
        return;
    }
    // The reading starts at the first tick, not in the open: the window that shows the project is
    // made (and reads the thumbnails of its first screenful itself) without the readers and
    // workers taking the cores from it. Nothing is ready to hand over yet.
    if (mStartPending) {
        if (mHeld) {
            mTimer.SetPeriod(kPeriod);
            return;
        }
        StartReading();
        return;
    }
    HandOverReady();
    if (mIndex > 0 && mTimer.Period() != kPeriod)
        mTimer.SetPeriod(kPeriod); // the first image has its thumbnail
}

void ThumbnailLoader::HandOverReady() {
    if (mIndex < 0) {
        AppLog::Info(kThumbnailLoaderLogSender,
                     "ThumbLoadTimerIndex out of bounds at " + std::to_string(mIndex) + ", resetting to 0.");
        mIndex = 0;
    }
    const auto& images = mImages.Images();
    if (static_cast<std::size_t>(mIndex) >= images.size()) {
        mTimer.SetMode(platform::Timer::Mode::Off);
        mDecoding.reset();
        AppLog::Info(kThumbnailLoaderLogSender, "ThumbLoadTimer has no work remaining. " +
                                                    std::to_string(images.size()) +
                                                    " thumbs now loaded into project.");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kTickBudget;
    while (static_cast<std::size_t>(mIndex) < images.size()) {
        // Held by value: handing a thumbnail over notifies listeners, which may change the list.
        const auto image = images[static_cast<std::size_t>(mIndex)];
        auto outcome = mDecoding ? mDecoding->Take(image->Id().GuidString()) : Decoding::Outcome{};
        if (outcome.state == Decoding::State::Pending)
            return;
        // A record of a turned photograph is rebuilt from its file first, thumbnail included,
        // and then keeps the new thumbnail rather than the stored one.
        if (outcome.state == Decoding::State::NotListed) {
            RebuildTurnedImage(*image);
            // Counted once read, as a tick has always done: reading may run a nested tick.
            image->RequestThumb();
            ++mIndex;
            return;
        }
        ++mIndex;
        RebuildTurnedImage(*image, outcome.turned);
        image->SetStoredThumb(std::move(outcome.bytes));
        if (std::chrono::steady_clock::now() >= deadline)
            return;
    }
}
