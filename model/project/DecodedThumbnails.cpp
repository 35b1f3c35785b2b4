#include "model/project/DecodedThumbnails.h"

#include "core/threads/WorkerPool.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

DecodedThumbnails::PictureRef DecodeStored(const platform::SqlBlob& bytes) {
    try {
        return platform::Picture::DecodeUpTo(bytes, DecodedThumbnails::kLargestStoredSide);
    } catch (const std::exception&) {
        return nullptr; // bytes that are no picture give no thumbnail
    }
}

DecodedThumbnails::PictureRef Shape(const DecodedThumbnails::Shaping& shaping,
                                    const DecodedThumbnails::PictureRef& picture) {
    if (!picture || !shaping)
        return nullptr;
    try {
        return shaping(picture);
    } catch (const std::exception&) {
        return nullptr; // the view makes its own when it draws
    }
}

// The decodes of one DecodeTogether, taken one at a time by whichever thread comes first: the
// caller's and the workers' beside it.
class Together {
public:
    explicit Together(std::vector<DecodedThumbnails::Decode>& decodes)
        : mDecodes(decodes.data()), mCount(decodes.size()) {}

    // Does the next decode not yet taken; false when none is left. A hand that comes after the
    // last was taken touches nothing of the caller's, which may be gone.
    bool DoNext() {
        const std::size_t at = mNext.fetch_add(1);
        if (at >= mCount)
            return false;
        auto& decode = mDecodes[at];
        auto picture = decode.bytes ? DecodeStored(*decode.bytes) : decode.picture;
        auto shaped = Shape(decode.shaping, picture);
        {
            const std::lock_guard lock(mMutex);
            decode.picture = std::move(picture);
            decode.shaped = std::move(shaped);
            ++mDone;
        }
        mChanged.notify_all();
        return true;
    }
    void WaitForAll() {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [&] { return mDone == mCount; });
    }

private:
    // The caller's, which it waits on until every decode is done.
    DecodedThumbnails::Decode* mDecodes;
    const std::size_t mCount;
    std::atomic<std::size_t> mNext{0};
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::size_t mDone = 0;
};

} // namespace

// The decoding threads and the requests they answer. Decoding is cheap (a few milliseconds a
// thumbnail), so a few threads keep up with the fastest scroll: half the cores, up to eight, which
// also lend a hand with the screenful a grid shows first, decoded together while it waits. The
// newest request is decoded first, as it is the one on screen now.
class DecodedThumbnails::Workers {
public:
    struct Request {
        const Image* key = nullptr;
        Bytes bytes;
        std::function<void(PictureRef, PictureRef)> arrived;
        Shaping shaping;
    };

    Workers()
        : mAlive(std::make_shared<Workers*>(this)),
          mPool("ThumbnailPicture",
                static_cast<int>(std::clamp(std::max(1u, std::thread::hardware_concurrency()) / 2, 1u, 8u)),
                WorkerPool::Order::NewestFirst, kMaxWaiting) {}
    ~Workers() { mPool.Stop(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    bool Add(Request request) {
        const auto* key = request.key;
        {
            const std::lock_guard lock(mMutex);
            if (!mPending.insert(key).second)
                return false;
        }
        // A request given up is asked again when its image is drawn again.
        mPool.Add({[this, request = std::move(request)]() mutable { Decode(request); },
                   [this, key] {
                       const std::lock_guard lock(mMutex);
                       mPending.erase(key);
                   }});
        return true;
    }

    std::size_t Pending() const {
        const std::lock_guard lock(mMutex);
        return mPending.size();
    }

    // Up to one worker each lends a hand, before any request waiting; the caller does the rest.
    void Lend(const std::shared_ptr<Together>& together, std::size_t hands) {
        hands = std::min(hands, mPool.Threads());
        std::vector<WorkerPool::Job> lent;
        for (std::size_t i = 0; i < hands; ++i)
            lent.push_back({[together] {
                                while (together->DoNext()) {
                                }
                            },
                            {}});
        mPool.Add(std::move(lent));
    }

private:
    void Decode(Request& request) {
        // Bytes that are no picture give no thumbnail; the record is told all the same.
        PictureRef picture = DecodeStored(*request.bytes);
        PictureRef shaped = Shape(request.shaping, picture);
        platform::PostToMainThread([alive = std::weak_ptr<Workers*>(mAlive), key = request.key,
                                    arrived = std::move(request.arrived), picture = std::move(picture),
                                    shaped = std::move(shaped)] {
            const auto workers = alive.lock();
            if (!workers)
                return;
            {
                const std::lock_guard lock((*workers)->mMutex);
                (*workers)->mPending.erase(key);
            }
            arrived(picture, shaped);
        });
    }

    // Held only by this object: posted results find it gone once it is destroyed.
    std::shared_ptr<Workers*> mAlive;
    mutable std::mutex mMutex;
    // Waiting, being decoded, or decoded and not yet taken on the main thread.
    std::unordered_set<const Image*> mPending;
    // Last: stopped before what its jobs use goes.
    WorkerPool mPool;
};

namespace {
bool sSharedGone = false;
} // namespace

DecodedThumbnails& DecodedThumbnails::Shared() {
    static DecodedThumbnails shared;
    // Its workers fit pictures with the toolkit: they stop as the program ends.
    static const bool stopsAtEnding = (platform::AtEnding([] { shared.StopWorkers(); }), true);
    (void)stopsAtEnding;
    return shared;
}

void DecodedThumbnails::StopWorkers() {
    mEnded = true;
    mWorkers.reset();
}

void DecodedThumbnails::Release(const Image& image) {
    if (!sSharedGone)
        Shared().Forget(image);
}

DecodedThumbnails::DecodedThumbnails() = default;

DecodedThumbnails::~DecodedThumbnails() {
    if (this == &Shared())
        sSharedGone = true;
}

DecodedThumbnails::PictureRef DecodedThumbnails::Find(const Image& image) {
    const std::lock_guard lock(mMutex);
    const auto found = mEntries.find(&image);
    if (found == mEntries.end())
        return nullptr;
    mOrder.splice(mOrder.begin(), mOrder, found->second.at);
    found->second.used = mMark;
    return found->second.picture;
}

void DecodedThumbnails::Keep(const Image& image, PictureRef picture) {
    if (!picture) {
        Forget(image);
        return;
    }
    // Declared before the lock: a picture replaced is freed once the lock is released.
    PictureRef replaced;
    const std::lock_guard lock(mMutex);
    if (const auto found = mEntries.find(&image); found != mEntries.end()) {
        replaced = std::exchange(found->second.picture, std::move(picture));
        mOrder.splice(mOrder.begin(), mOrder, found->second.at);
        found->second.used = mMark;
        return;
    }
    mOrder.push_front(&image);
    mEntries.emplace(&image, Entry{std::move(picture), mOrder.begin(), mMark});
    Trim();
}

void DecodedThumbnails::Forget(const Image& image) {
    const std::lock_guard lock(mMutex);
    const auto found = mEntries.find(&image);
    if (found == mEntries.end())
        return;
    mOrder.erase(found->second.at);
    mEntries.erase(found);
}

void DecodedThumbnails::SetCapacity(std::size_t capacity) {
    const std::lock_guard lock(mMutex);
    mCapacity = std::max<std::size_t>(1, capacity);
    Trim();
}

DecodedThumbnails::Mark DecodedThumbnails::MarkNow() {
    const std::lock_guard lock(mMutex);
    return ++mMark;
}

std::size_t DecodedThumbnails::LetGoOfUnusedSince(Mark mark) {
    // Freed once the lock is released.
    std::vector<PictureRef> unused;
    const std::lock_guard lock(mMutex);
    // The most recently used come first: those unused since the mark are the last ones.
    while (!mOrder.empty()) {
        const auto found = mEntries.find(mOrder.back());
        if (found->second.used >= mark)
            break;
        unused.push_back(std::move(found->second.picture));
        mEntries.erase(found);
        mOrder.pop_back();
    }
    return unused.size();
}

void DecodedThumbnails::Trim() {
    while (mOrder.size() > mCapacity) {
        mEntries.erase(mOrder.back());
        mOrder.pop_back();
    }
}

bool DecodedThumbnails::Request(const Image& image, Bytes bytes,
                                std::function<void(PictureRef, PictureRef)> arrived, Shaping shaping) {
    if (!bytes || mEnded)
        return false;
    if (!mWorkers)
        mWorkers = std::make_unique<Workers>();
    return mWorkers->Add({&image, std::move(bytes), std::move(arrived), std::move(shaping)});
}

void DecodedThumbnails::DecodeTogether(std::vector<Decode>& decodes) {
    if (decodes.empty())
        return;
    const auto together = std::make_shared<Together>(decodes);
    if (decodes.size() > 1 && !mEnded) {
        if (!mWorkers)
            mWorkers = std::make_unique<Workers>();
        mWorkers->Lend(together, decodes.size() - 1);
    }
    while (together->DoNext()) {
    }
    together->WaitForAll();
}

std::size_t DecodedThumbnails::Count() const {
    const std::lock_guard lock(mMutex);
    return mOrder.size();
}

std::size_t DecodedThumbnails::Pending() const {
    return mWorkers ? mWorkers->Pending() : 0;
}
