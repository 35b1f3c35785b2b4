#include "platform/MainThread.h"

#include "platform/Timer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct PostedQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> work;
    std::function<void()> waker;
};

// Never destroyed: a request's thread still ending while the program's statics are destroyed may
// post its delivery after this file's statics are gone.
PostedQueue& Queue() {
    static auto* const queue = new PostedQueue;
    return *queue;
}

std::mutex gMainMutex;
std::thread::id gMainThread;
bool gMainThreadSet = false;

std::mutex gHandlerMutex;
UnhandledExceptionHandler gHandler;

} // namespace

void MarkMainThread() {
    std::lock_guard lock(gMainMutex);
    gMainThread = std::this_thread::get_id();
    gMainThreadSet = true;
}

bool IsMainThread() {
    std::lock_guard lock(gMainMutex);
    if (!gMainThreadSet) {
        gMainThread = std::this_thread::get_id();
        gMainThreadSet = true;
    }
    return gMainThread == std::this_thread::get_id();
}

void PostToMainThread(std::function<void()> work) {
    std::function<void()> waker;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        queue.work.push_back(std::move(work));
        waker = queue.waker;
    }
    Queue().posted.notify_all();
    if (waker)
        waker();
}

std::size_t RunPostedWork() {
    auto& queue = Queue();
    std::size_t count = 0;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.work.empty())
                return count;
            next = std::move(queue.work.front());
            queue.work.pop_front();
        }
        CallGuarded(next);
        ++count;
    }
}

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + timeout;
    for (;;) {
        RunPostedWork();
        RunDueTimers();
        if (done && done())
            return true;
        const auto now = Steady::now();
        if (now >= deadline)
            return false;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (auto nextTimer = MillisecondsToNextTimer())
            wait = std::min(wait, std::chrono::milliseconds(std::max<long long>(*nextTimer, 1)));
        auto& queue = Queue();
        std::unique_lock lock(queue.mutex);
        queue.posted.wait_for(lock, wait, [&] { return !queue.work.empty(); });
    }
}

void RunEventsFor(std::chrono::milliseconds duration) {
    RunEventsUntil(nullptr, duration);
}

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    std::lock_guard lock(gHandlerMutex);
    gHandler = std::move(handler);
}

void ReportUnhandledException(std::exception_ptr error) {
    UnhandledExceptionHandler handler;
    {
        std::lock_guard lock(gHandlerMutex);
        handler = gHandler;
    }
    if (handler) {
        handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "Unhandled exception: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Unhandled exception of unknown type\n";
    }
}

void CallGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
}

namespace detail {
void SetPostedWorkWaker(std::function<void()> waker) {
    std::lock_guard lock(Queue().mutex);
    Queue().waker = std::move(waker);
}
} // namespace detail

namespace {
// A pool may be made first on any thread (a record let go on a reader thread reaches the decoded
// pictures' cache).
struct Endings {
    std::mutex mutex;
    std::vector<std::function<void()>> stops;
};
Endings& EndingStops() {
    static Endings endings;
    return endings;
}
} // namespace

void AtEnding(std::function<void()> stop) {
    auto& endings = EndingStops();
    const std::lock_guard lock(endings.mutex);
    endings.stops.push_back(std::move(stop));
}

void RunEndingStops() {
    auto& endings = EndingStops();
    std::vector<std::function<void()>> stops;
    {
        const std::lock_guard lock(endings.mutex);
        stops.swap(endings.stops);
    }
    for (const auto& stop : stops)
        stop();
}

} // namespace platform
