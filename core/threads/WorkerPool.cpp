#include "core/threads/WorkerPool.h"

#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {
// Thread names are unique in the run.
std::atomic<unsigned> sWorkersMade{0};
} // namespace

WorkerPool::WorkerPool(const std::string& name, int threads, Order order, std::size_t maxWaiting)
    : mOrder(order), mMaxWaiting(std::max<std::size_t>(1, maxWaiting)) {
    for (int i = 0; i < std::max(1, threads); ++i) {
        auto& thread = mThreads.emplace_back(
            std::make_unique<platform::Thread>(name + std::to_string(sWorkersMade.fetch_add(1))));
        thread->Start([this](std::stop_token stop) { Work(stop); });
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

void WorkerPool::Stop() {
    {
        const std::lock_guard lock(mMutex);
        mStopped = true;
    }
    for (const auto& thread : mThreads)
        thread->RequestStop();
    mChanged.notify_all();
    for (const auto& thread : mThreads)
        thread->Join();
    // Freed outside the lock: a job may hold what takes a lock of its own to let go of.
    std::deque<Job> dropped;
    const std::lock_guard lock(mMutex);
    dropped.swap(mQueue);
}

void WorkerPool::Add(Job job) {
    std::vector<Job> jobs;
    jobs.push_back(std::move(job));
    Add(std::move(jobs));
}

void WorkerPool::Add(std::vector<Job> jobs) {
    if (jobs.empty())
        return;
    std::vector<Job> givenUp;
    {
        const std::lock_guard lock(mMutex);
        if (mStopped)
            return;
        for (auto& job : jobs)
            mQueue.push_back(std::move(job));
        while (mQueue.size() > mMaxWaiting) {
            givenUp.push_back(std::move(mQueue.front()));
            mQueue.pop_front();
        }
    }
    if (jobs.size() == 1)
        mChanged.notify_one();
    else
        mChanged.notify_all();
    for (auto& up : givenUp)
        if (up.GivenUp)
            up.GivenUp();
}

std::size_t WorkerPool::Pending() const {
    const std::lock_guard lock(mMutex);
    return mQueue.size() + mBusy;
}

void WorkerPool::Work(const std::stop_token& stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mMutex);
            // The pool's own flag, set under this lock, ends the wait: a stop requested between the
            // look at the queue and the wait would otherwise be missed, and Stop would wait forever.
            mChanged.wait(lock, [&] { return mStopped || stop.stop_requested() || !mQueue.empty(); });
            if (mStopped || stop.stop_requested())
                return;
            if (mOrder == Order::NewestFirst) {
                job = std::move(mQueue.back());
                mQueue.pop_back();
            } else {
                job = std::move(mQueue.front());
                mQueue.pop_front();
            }
            ++mBusy;
        }
        if (job.Run)
            job.Run();
        // What the job held goes before it counts as done.
        job = {};
        const std::lock_guard lock(mMutex);
        --mBusy;
    }
}
