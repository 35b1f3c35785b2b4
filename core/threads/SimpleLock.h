#pragma once
// A named, re-entrant lock shared between threads; the two databases are guarded by two of
// them. A thread that finds the lock held by another thread waits its turn without spinning:
// waiters take the lock in the order they came, before any thread that comes after them. It reports
// long waits in the log and, once it has waited past the wait limit, gives up with an
// FException. The lock is never taken away from a thread that still holds it: breaking a
// live holder's lock would let two writers into one database at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class SimpleLock {
public:
    // Waits up to this long are not logged.
    inline static constexpr std::int64_t kQuietWaitMilliseconds = 250;
    // How long a waiter waits before it gives up, unless changed with SetWaitLimit.
    inline static constexpr std::chrono::milliseconds kDefaultWaitLimit{8000};

    // The lock is named `name` followed by the number of locks created before it.
    explicit SimpleLock(const std::string& name);
    SimpleLock(const SimpleLock&) = delete;
    SimpleLock& operator=(const SimpleLock&) = delete;

    // Returns when the calling thread holds the lock (one level deeper when it held it already).
    // Raises FException when another thread holds it for longer than the wait limit; the other
    // thread keeps it.
    void Enter();
    // Gives back one level of the calling thread's hold; ignored for a thread that holds nothing.
    void Leave();
    // Takes the lock when no other thread holds it or waits for it; otherwise logs and answers
    // false at once.
    bool TryEnter();

    const std::string& Name() const { return mName; }
    bool Locked() const;
    // The name of the thread that took the lock last.
    std::string LockingThread() const;
    // How many times the holder has entered without leaving.
    int TimesLocked() const;
    // How many threads are waiting for their turn now.
    int Waiting() const;

    // Number of locks created so far in this run.
    static int InstanceCount() { return sInstanceCount.load(); }
    // The wait limit of every lock; tests shorten it.
    static void SetWaitLimit(std::chrono::milliseconds limit) { sWaitLimitMs = limit.count(); }
    static std::chrono::milliseconds WaitLimit() { return std::chrono::milliseconds(sWaitLimitMs.load()); }

    // Holds a lock for the life of a scope and leaves it on every path.
    class Hold {
    public:
        explicit Hold(SimpleLock& lock) : mLock(lock) { mLock.Enter(); }
        ~Hold() { mLock.Leave(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        SimpleLock& mLock;
    };

private:
    // Whether the calling thread may take the lock without waiting (mMutex held).
    bool TakesAtOnce() const;
    void Take(const std::string& caller);

    inline static std::atomic<int> sInstanceCount{0};
    inline static std::atomic<std::int64_t> sWaitLimitMs{kDefaultWaitLimit.count()};

    const std::string mName;
    mutable std::mutex mMutex;
    std::condition_variable mFreed;
    bool mLocked = false;
    // Re-entrance follows the thread itself; names are only for the messages.
    std::thread::id mHolder;
    std::string mLockingThread;
    int mTimesLocked = 0;
    // The turns of the threads waiting, first come first; a turn is the count of waits before it.
    std::deque<std::uint64_t> mTurns;
    std::uint64_t mNextTurn = 0;
};
