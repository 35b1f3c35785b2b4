#include "core/threads/SimpleLock.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/Thread.h"

#include <algorithm>

SimpleLock::SimpleLock(const std::string& name) : mName(name + std::to_string(sInstanceCount.fetch_add(1))) {}

bool SimpleLock::Locked() const {
    std::lock_guard guard(mMutex);
    return mLocked;
}

std::string SimpleLock::LockingThread() const {
    std::lock_guard guard(mMutex);
    return mLockingThread;
}

int SimpleLock::TimesLocked() const {
    std::lock_guard guard(mMutex);
    return mTimesLocked;
}

int SimpleLock::Waiting() const {
    std::lock_guard guard(mMutex);
    return static_cast<int>(mTurns.size());
}

void SimpleLock::Take(const std::string& caller) {
    mLocked = true;
    ++mTimesLocked;
    mHolder = std::this_thread::get_id();
    mLockingThread = caller;
}

bool SimpleLock::TakesAtOnce() const {
    // The holder enters again at once; anyone else only while nobody waits for a turn.
    return mLocked ? mHolder == std::this_thread::get_id() : mTurns.empty();
}

void SimpleLock::Enter() {
    const std::string caller = platform::CurrentThreadName();
    std::unique_lock guard(mMutex);
    if (TakesAtOnce()) {
        Take(caller);
        return;
    }

    // Waiters take the lock in the order they came: a thread that leaves and enters again at
    // once (a reader going from one page to the next) waits behind those that came meanwhile.
    const std::uint64_t turn = mNextTurn++;
    mTurns.push_back(turn);
    const auto myTurn = [&] { return !mLocked && mTurns.front() == turn; };
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto limit = WaitLimit();
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    std::int64_t secondsReported = 0;
    while (!myTurn()) {
        // Wake for the next whole second to report, or just past the limit, whichever is first.
        const auto nextReport = start + std::chrono::milliseconds((secondsReported + 1) * 1000 + 1);
        mFreed.wait_until(guard, std::min(nextReport, start + limit + std::chrono::milliseconds(1)));
        if (myTurn())
            break;
        const std::int64_t waited = elapsedMs();
        const std::string holder = mLockingThread;
        const bool givingUp = waited > limit.count();
        if (givingUp)
            // Those behind move up.
            mTurns.erase(std::find(mTurns.begin(), mTurns.end(), turn));
        guard.unlock();
        if (givingUp)
            mFreed.notify_all();
        if (waited > (secondsReported + 1) * 1000) {
            secondsReported = waited / 1000;
            AppLog::Info(this,
                         caller + " waiting " + std::to_string(secondsReported) + "s for " + mName + " lock");
        }
        if (givingUp)
            throw FException("Lock timeout elapsed; " + caller + " gave up waiting for " + mName +
                             " lock held by " + holder + " after " + std::to_string(waited) + "ms");
        guard.lock();
    }
    mTurns.pop_front();
    Take(caller);
    guard.unlock();

    const std::int64_t waited = elapsedMs();
    if (waited > kQuietWaitMilliseconds)
        AppLog::Info(this, caller + " waited " + std::to_string(waited) + "ms for " + mName + " lock");
}

void SimpleLock::Leave() {
    std::unique_lock guard(mMutex);
    if (!mLocked || mHolder != std::this_thread::get_id())
        return;
    if (--mTimesLocked < 1) {
        mTimesLocked = 0;
        mLocked = false;
        mHolder = std::thread::id();
        guard.unlock();
        mFreed.notify_all();
    }
}

bool SimpleLock::TryEnter() {
    const std::string caller = platform::CurrentThreadName();
    {
        std::lock_guard guard(mMutex);
        if (TakesAtOnce()) {
            Take(caller);
            return true;
        }
    }
    AppLog::Info(this, mName + " lock unavailable to " + caller);
    return false;
}
