#pragma once
// A few threads working through one queue of jobs: the pictures decoded, fitted and examined for
// the views, each job a short piece of work that touches nothing of the main thread's. Which job
// goes first is the pool's order: the newest (what a view shows now, the cells scrolled past
// waiting) or the oldest (a list worked through from its top). Beyond the most that may wait, the
// oldest waiting job is given up instead of run. Any thread may add jobs.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

namespace platform {
class Thread;
} // namespace platform

class WorkerPool {
public:
    enum class Order { NewestFirst, OldestFirst };
    struct Job {
        // Runs on a worker.
        std::function<void()> Run;
        // Runs instead, on the thread whose job pushed it out of the queue (outside the pool's
        // lock); nothing when empty.
        std::function<void()> GivenUp;
    };
    inline static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // `threads` workers (at least one), started at once and named `name` with a number of the run.
    WorkerPool(const std::string& name, int threads, Order order = Order::NewestFirst,
               std::size_t maxWaiting = kNoLimit);
    // Stop.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the job; once the pool has stopped, the job is dropped unrun.
    void Add(Job job);
    // Queues the jobs in their order at once, waking the workers once.
    void Add(std::vector<Job> jobs);
    // Jobs waiting or running.
    std::size_t Pending() const;
    std::size_t Threads() const { return mThreads.size(); }
    // The workers stop, each after the job in hand, and are waited for; the jobs waiting are
    // neither run nor given up, and none is taken from now on. Again, nothing more.
    void Stop();

private:
    void Work(const std::stop_token& stop);

    const Order mOrder;
    const std::size_t mMaxWaiting;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Job> mQueue;
    std::size_t mBusy = 0;
    bool mStopped = false;
    std::vector<std::unique_ptr<platform::Thread>> mThreads;
};
