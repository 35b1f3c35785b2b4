#include "imaging/helpers/RowBands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ImageHelper {

namespace {

constexpr int kFewestRows = 256;
constexpr unsigned kMostBands = 8;
// Each thread's share is cut into this many bands, taken by whoever is free: on a busy machine a
// thread that gets less time takes fewer bands instead of holding up the end.
constexpr int kBandsPerThread = 4;
constexpr int kFewestRowsPerBand = 16;

// One call's bands: whoever is free (a worker, or the caller while it waits) takes the next.
struct Job {
    const std::function<void(int, int)>* body = nullptr;
    int count = 0;
    int step = 0;
    int bands = 0;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable ended;
    int done = 0;
    std::exception_ptr failure;

    // Runs bands until none is left to take.
    void Work() {
        for (int band = next++; band < bands; band = next++) {
            std::exception_ptr failed;
            try {
                (*body)(band * step, std::min(count, (band + 1) * step));
            } catch (...) {
                failed = std::current_exception();
            }
            std::lock_guard lock(mutex);
            if (failed && !failure)
                failure = failed;
            if (++done == bands)
                ended.notify_all();
        }
    }
};

class Pool {
public:
    explicit Pool(unsigned workers) {
        for (unsigned i = 0; i < workers; ++i)
            mWorkers.emplace_back([this] { Serve(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mMutex);
            mStopping = true;
        }
        mWaiting.notify_all();
        for (auto& worker : mWorkers)
            worker.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    unsigned Workers() const { return static_cast<unsigned>(mWorkers.size()); }

    // Offers the job to `helpers` workers.
    void Offer(const std::shared_ptr<Job>& job, int helpers) {
        {
            std::lock_guard lock(mMutex);
            for (int i = 0; i < helpers; ++i)
                mJobs.push_back(job);
        }
        mWaiting.notify_all();
    }

    // Jobs offered to the workers run on the calling thread too, until `ready()` holds. `ready` is
    // asked once a wake: what it reads may change between two askings (a read that was ending may
    // be followed by another beginning), and the queue is taken from only when it was seen false
    // with a job there.
    void HelpUntil(const std::function<bool()>& ready) {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mMutex);
                bool held = false;
                mWaiting.wait(lock, [&] {
                    held = ready();
                    return held || !mJobs.empty();
                });
                if (held)
                    return;
                job = std::move(mJobs.front());
                mJobs.pop_front();
            }
            job->Work();
        }
    }

    void Wake() {
        { const std::lock_guard lock(mMutex); }
        mWaiting.notify_all();
    }

private:
    void Serve() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mMutex);
                mWaiting.wait(lock, [this] { return mStopping || !mJobs.empty(); });
                if (mStopping)
                    return;
                job = std::move(mJobs.front());
                mJobs.pop_front();
            }
            job->Work();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWaiting;
    std::deque<std::shared_ptr<Job>> mJobs;
    bool mStopping = false;
    std::vector<std::thread> mWorkers;
};

Pool& Workers() {
    static Pool pool(std::min(kMostBands, std::max(1u, std::thread::hardware_concurrency())) - 1);
    return pool;
}

} // namespace

namespace {

// Runs the job's bands with up to `threads` threads, the caller's among them.
void RunJob(const std::shared_ptr<Job>& job, int threads) {
    Workers().Offer(job, std::min(job->bands, threads) - 1);
    job->Work();
    std::unique_lock lock(job->mutex);
    job->ended.wait(lock, [&] { return job->done == job->bands; });
    if (job->failure)
        std::rethrow_exception(job->failure);
}

} // namespace

void ForRowBands(int count, bool parallel, const std::function<void(int first, int last)>& body) {
    if (count <= 0)
        return;
    const int threads = parallel && count >= kFewestRows ? static_cast<int>(Workers().Workers()) + 1 : 1;
    const int bands = std::min(threads * kBandsPerThread, count / kFewestRowsPerBand);
    if (threads <= 1 || bands <= 1) {
        body(0, count);
        return;
    }
    auto job = std::make_shared<Job>();
    job->body = &body;
    job->count = count;
    job->step = (count + bands - 1) / bands;
    job->bands = (count + job->step - 1) / job->step;
    RunJob(job, threads);
}

void ForEachOnPool(int count, const std::function<void(int index)>& body) {
    if (count <= 0)
        return;
    const std::function<void(int, int)> each = [&body](int first, int last) {
        for (int index = first; index < last; ++index)
            body(index);
    };
    auto job = std::make_shared<Job>();
    job->body = &each;
    job->count = count;
    job->step = 1;
    job->bands = count;
    RunJob(job, static_cast<int>(Workers().Workers()) + 1);
}

void HelpPoolUntil(const std::function<bool()>& ready) {
    Workers().HelpUntil(ready);
}

void WakePoolHelpers() {
    Workers().Wake();
}

struct WorkAhead::Begun {
    std::function<void(int, int)> bands;
    std::shared_ptr<Job> job;
};

WorkAhead::WorkAhead(int count, int helpers, std::function<void(int index)> body) {
    if (count <= 0)
        return;
    mBegun = std::make_shared<Begun>();
    mBegun->bands = [body = std::move(body)](int first, int last) {
        for (int index = first; index < last; ++index)
            body(index);
    };
    auto job = std::make_shared<Job>();
    job->body = &mBegun->bands;
    job->count = count;
    job->step = 1;
    job->bands = count;
    mBegun->job = job;
    // A worker that takes the job after it has ended finds no index left and reads nothing of the
    // body, which goes with this object.
    const int offered = std::min({helpers, count, static_cast<int>(Workers().Workers())});
    if (offered > 0)
        Workers().Offer(job, offered);
}

WorkAhead::~WorkAhead() {
    Finish();
}

void WorkAhead::Finish() {
    if (!mBegun)
        return;
    const auto& job = mBegun->job;
    job->Work();
    std::unique_lock lock(job->mutex);
    job->ended.wait(lock, [&] { return job->done == job->bands; });
}

} // namespace ImageHelper
