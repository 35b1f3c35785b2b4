#pragma once
// A clock that moves only when a test moves it, and a pump that runs the main thread's timers
// and posted work against it, so timer behaviour is tested without waiting.
#include "platform/Clock.h"

#include <atomic>
#include <memory>

namespace testsupport {

class FakeClock final : public platform::IClock {
public:
    std::int64_t Microseconds() const override { return mMicroseconds.load(); }
    std::chrono::system_clock::time_point Now() const override {
        return mWallStart + std::chrono::microseconds(mMicroseconds.load());
    }
    void AdvanceMilliseconds(std::int64_t milliseconds) { mMicroseconds += milliseconds * 1000; }
    void AdvanceMicroseconds(std::int64_t microseconds) { mMicroseconds += microseconds; }
    void SetWallStart(std::chrono::system_clock::time_point start) { mWallStart = start; }

private:
    std::atomic<std::int64_t> mMicroseconds{1'000'000};
    std::chrono::system_clock::time_point mWallStart = std::chrono::system_clock::now();
};

// Installs a FakeClock for its lifetime.
class TimerPump {
public:
    TimerPump();
    ~TimerPump();
    TimerPump(const TimerPump&) = delete;
    TimerPump& operator=(const TimerPump&) = delete;

    FakeClock& Clock() { return *mClock; }
    // Moves the clock forward one millisecond at a time, running posted work and due timers at
    // every step, as the event loop would.
    void Advance(std::int64_t milliseconds);
    // Runs posted work and the timers due now.
    void RunPending();

private:
    std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
};

} // namespace testsupport
