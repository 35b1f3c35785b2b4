#pragma once
// Background threads. Stopping is cooperative: the body checks its stop token at the points
// where it can give up safely; nothing is killed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace platform {

class Thread {
public:
    enum class State { NotRunning, Running, Finished };

    // `name` tells the thread apart in logs and named locks; it must be unique in the run.
    explicit Thread(std::string name);
    virtual ~Thread(); // requests a stop and waits for the body to end
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    const std::string& DebugIdentifier() const { return mName; }
    State GetState() const { return mState->load(); }

    // Starts the body on a new thread; does nothing while the thread runs. The body may release
    // the last reference to its own Thread: the thread then ends on its own, unjoined.
    void Start(std::function<void(std::stop_token)> body);
    // Any thread, the body's included.
    void RequestStop();
    bool StopRequested() const;
    // Waits for the body to end; a thread may not join itself.
    void Join();

private:
    std::string mName;
    // Shared with the running body, which may outlive this object.
    std::shared_ptr<std::atomic<State>> mState = std::make_shared<std::atomic<State>>(State::NotRunning);
    // A fresh source for each run, made before its body starts: the body may ask for a stop at
    // once, while Start is still storing the thread.
    std::stop_source mStop;
    std::thread mThread;
};

// The name of the calling thread: "MainThread" on the main thread, the DebugIdentifier of a
// platform::Thread, or a unique generated name for any other thread.
std::string CurrentThreadName();
// Lets other threads run before the caller goes on.
void YieldToNextThread();
void SleepMilliseconds(int milliseconds);
// The cores the process may run on (its affinity mask, as `taskset` or a container's CPU set
// narrows it), at least one: std::thread::hardware_concurrency counts every core of the machine.
int UsableCores();

// The system's number of the calling thread, for BytesReadByThread.
int SystemThreadId();
// The bytes the thread of this process has read through the system so far (from the system's
// cache or the disk alike); nothing where the system does not tell. Any thread.
std::optional<std::uint64_t> BytesReadByThread(int systemThreadId);

} // namespace platform
