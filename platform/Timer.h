#pragma once
// Timers of the main thread. They fire from the event loop (or from RunDueTimers in tests and
// headless runs), never on another thread, and read the time from platform::Clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Timer {
public:
    enum class Mode { Off, Single, Multiple };

    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetAction(std::function<void()> action) { mAction = std::move(action); }
    int Period() const { return mPeriod; }
    // A changed period takes effect from now when the timer is running.
    void SetPeriod(int milliseconds);
    Mode GetMode() const { return mMode; }
    // Single fires once and turns itself off; Multiple repeats. Either starts counting from now.
    void SetMode(Mode mode);
    // Starts counting the period afresh.
    void Reset();
    bool IsRunning() const { return mMode != Mode::Off; }

    // Runs `action` once on the main thread after `milliseconds`.
    static void CallLater(int milliseconds, std::function<void()> action);

private:
    friend struct TimerScheduler;
    void Fire();

    std::function<void()> mAction;
    int mPeriod = 1000;
    Mode mMode = Mode::Off;
    std::int64_t mDue = 0;
};

// Main thread: fires every timer whose time has come, in the order of their due times.
void RunDueTimers();
// Milliseconds until the next timer is due (0 when one is overdue), or none when none runs.
std::optional<std::int64_t> MillisecondsToNextTimer();

namespace detail {
// Called on the main thread whenever the next due time may have changed.
void SetTimerScheduleChanged(std::function<void()> callback);
// For tests that prove a view idle: the timers running now, and a call made every time a timer
// fires (before its action), on the main thread; an empty call forgets it.
std::vector<const Timer*> RunningTimers();
void SetTimerFired(std::function<void(const Timer&)> callback);
} // namespace detail

} // namespace platform
