#pragma once
// A gate a test holds a worker at: the worker waits at it until the test opens it.
#include <condition_variable>
#include <mutex>

namespace testsupport {

class Gate {
public:
    // Returns once the gate is open.
    void Wait() {
        std::unique_lock lock(mMutex);
        mOpened.wait(lock, [&] { return mOpen; });
    }
    void Open() {
        {
            const std::lock_guard guard(mMutex);
            mOpen = true;
        }
        mOpened.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

} // namespace testsupport
