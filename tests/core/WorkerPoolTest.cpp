// The worker pool the views' pictures are decoded, fitted and examined on: the order it takes its
// jobs in, the jobs it gives up when too many wait, and a stop that runs nothing more.
#include "core/threads/WorkerPool.h"

#include "support/Gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A pool of one worker, held at a gate by a first job until the test opens it, so that the jobs
// added meanwhile all wait.
class HeldPool {
public:
    explicit HeldPool(WorkerPool::Order order, std::size_t maxWaiting = WorkerPool::kNoLimit)
        : pool("WorkerPoolTest", 1, order, maxWaiting) {
        pool.Add({[this] {
                      Record(0);
                      gate.Wait();
                  },
                  {}});
        // The worker has taken the holding job.
        while (Ran().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Record(int job) {
        const std::lock_guard lock(mutex);
        ran.push_back(job);
    }
    std::vector<int> Ran() {
        const std::lock_guard lock(mutex);
        return ran;
    }
    void AddNumbered(int job) {
        pool.Add({[this, job] { Record(job); }, [this, job] { givenUp.push_back(job); }});
    }
    // Opens the gate and waits until nothing is pending.
    void RunOut() {
        gate.Open();
        for (int wait = 0; wait < 5000 && pool.Pending() > 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    testsupport::Gate gate;
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<int> givenUp; // the test's thread only
    WorkerPool pool;
};

} // namespace

TEST(WorkerPool, TakesTheNewestOrTheOldestFirst) {
    const struct {
        WorkerPool::Order order;
        std::vector<int> ran;
    } cases[] = {
        {WorkerPool::Order::NewestFirst, {0, 4, 3, 2, 1}},
        {WorkerPool::Order::OldestFirst, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        HeldPool held(c.order);
        for (int job = 1; job <= 4; ++job)
            held.AddNumbered(job);
        EXPECT_EQ(held.pool.Pending(), 5u) << "the held job and four waiting";
        held.RunOut();
        EXPECT_EQ(held.Ran(), c.ran);
        EXPECT_TRUE(held.givenUp.empty());
        EXPECT_EQ(held.pool.Pending(), 0u);
    }
}

// The cells scrolled past: their jobs are given up, on the thread that added the job pushing them
// out, and never run.
TEST(WorkerPool, TheOldestWaitingBeyondTheMostAreGivenUpNotRun) {
    HeldPool held(WorkerPool::Order::NewestFirst, 2);
    for (int job = 1; job <= 5; ++job)
        held.AddNumbered(job);
    EXPECT_EQ(held.givenUp, (std::vector<int>{1, 2, 3}));
    held.RunOut();
    EXPECT_EQ(held.Ran(), (std::vector<int>{0, 5, 4}));
}

TEST(WorkerPool, AStopFinishesTheJobInHandAndRunsNothingMore) {
    HeldPool held(WorkerPool::Order::OldestFirst);
    held.AddNumbered(1);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.gate.Open();
    });
    held.pool.Stop(); // waits for the held job
    opener.join();
    held.AddNumbered(2);
    held.pool.Stop();
    EXPECT_EQ(held.Ran(), (std::vector<int>{0}));
    EXPECT_TRUE(held.givenUp.empty());
    EXPECT_EQ(held.pool.Pending(), 0u);
}
