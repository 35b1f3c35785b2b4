#include "platform/Thread.h"

#include "platform/MainThread.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

thread_local std::string tThreadName;
std::atomic<int> gUnnamedThreads{0};

} // namespace

Thread::Thread(std::string name) : mName(std::move(name)) {}

Thread::~Thread() {
    mStop.request_stop();
    if (!mThread.joinable())
        return;
    if (mThread.get_id() == std::this_thread::get_id())
        mThread.detach();
    else
        mThread.join();
}

void Thread::Start(std::function<void(std::stop_token)> body) {
    if (mState->load() == State::Running)
        return;
    if (mThread.joinable())
        mThread.join();
    mStop = std::stop_source();
    *mState = State::Running;
    // The body touches nothing of this object after it returns: it may have destroyed it.
    mThread = std::thread([name = mName, state = mState, stop = mStop.get_token(), body = std::move(body)] {
        tThreadName = name;
        CallGuarded([&] { body(stop); });
        *state = State::Finished;
    });
}

void Thread::RequestStop() {
    mStop.request_stop();
}

bool Thread::StopRequested() const {
    return mStop.stop_requested();
}

void Thread::Join() {
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

std::string CurrentThreadName() {
    if (IsMainThread())
        return "MainThread";
    if (tThreadName.empty())
        tThreadName = "UnnamedThread-" + std::to_string(gUnnamedThreads.fetch_add(1) + 1);
    return tThreadName;
}

void YieldToNextThread() {
    std::this_thread::yield();
}

void SleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemThreadId() {
    return static_cast<int>(::gettid());
}

std::optional<std::uint64_t> BytesReadByThread(int systemThreadId) {
    // "rchar": what the thread's read calls returned, whether the pages came from the disk or
    // from the system's cache.
    std::ifstream io("/proc/self/task/" + std::to_string(systemThreadId) + "/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return std::nullopt;
}

} // namespace platform
