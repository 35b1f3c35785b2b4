#include "platform/Timer.h"

#include "platform/Clock.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

struct TimerScheduler {
    std::vector<Timer*> running;
    std::vector<std::unique_ptr<Timer>> oneShots;
    std::function<void()> scheduleChanged;
    std::function<void(const Timer&)> fired;

    // Never destroyed: timers of objects that live until the program's end (the singletons made
    // on first use) unregister here after every function's statics made later have gone.
    static TimerScheduler& Instance() {
        static auto* scheduler = new TimerScheduler;
        return *scheduler;
    }

    void Add(Timer* timer) {
        if (std::find(running.begin(), running.end(), timer) == running.end())
            running.push_back(timer);
        Changed();
    }
    void Remove(Timer* timer) {
        std::erase(running, timer);
        Changed();
    }
    void RunDue();
    std::optional<std::int64_t> NextDue() const;
    bool IsRunning(const Timer* timer) const {
        return std::find(running.begin(), running.end(), timer) != running.end();
    }
    void Changed() const {
        if (scheduleChanged)
            scheduleChanged();
    }
};

Timer::~Timer() {
    // Only a running timer is in the schedule. One that never ran touches nothing of the main
    // thread's, so an object that owns one may be made and destroyed on another thread (a canvas
    // drawn off screen on a worker).
    if (IsRunning())
        TimerScheduler::Instance().Remove(this);
}

void Timer::SetPeriod(int milliseconds) {
    mPeriod = std::max(0, milliseconds);
    if (IsRunning())
        Reset();
}

void Timer::SetMode(Mode mode) {
    const bool wasRunning = IsRunning();
    mMode = mode;
    if (mode != Mode::Off)
        Reset();
    else if (wasRunning) // stopping a stopped timer leaves the main thread's schedule alone
        TimerScheduler::Instance().Remove(this);
}

void Timer::Reset() {
    mDue = Milliseconds() + mPeriod;
    if (IsRunning())
        TimerScheduler::Instance().Add(this);
}

void Timer::Fire() {
    if (const auto& fired = TimerScheduler::Instance().fired)
        fired(*this);
    if (mMode == Mode::Single) {
        mMode = Mode::Off;
        TimerScheduler::Instance().Remove(this);
    } else {
        // A repeating timer that fell behind does not fire once for every missed period.
        mDue = std::max(mDue + mPeriod, Milliseconds());
        if (mPeriod == 0)
            mDue = Milliseconds() + 1;
    }
    if (mAction) {
        auto action = mAction; // the action may replace itself or destroy the timer
        CallGuarded(action);
    }
}

void Timer::CallLater(int milliseconds, std::function<void()> action) {
    auto& scheduler = TimerScheduler::Instance();
    auto timer = std::make_unique<Timer>();
    Timer* raw = timer.get();
    timer->SetAction([raw, action = std::move(action)] {
        auto& owner = TimerScheduler::Instance();
        auto found = std::find_if(owner.oneShots.begin(), owner.oneShots.end(),
                                  [raw](const auto& t) { return t.get() == raw; });
        std::unique_ptr<Timer> keep;
        if (found != owner.oneShots.end()) {
            keep = std::move(*found);
            owner.oneShots.erase(found);
        }
        action();
    });
    timer->SetPeriod(milliseconds);
    timer->SetMode(Timer::Mode::Single);
    scheduler.oneShots.push_back(std::move(timer));
}

void TimerScheduler::RunDue() {
    auto& scheduler = *this;
    const std::int64_t now = Milliseconds();
    std::vector<Timer*> due;
    for (Timer* timer : scheduler.running)
        if (timer->mDue <= now)
            due.push_back(timer);
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer* a, const Timer* b) { return a->mDue < b->mDue; });
    for (Timer* timer : due) {
        // An earlier action may have stopped or destroyed this timer.
        if (scheduler.IsRunning(timer) && timer->mDue <= now)
            timer->Fire();
    }
    scheduler.Changed();
}

std::optional<std::int64_t> TimerScheduler::NextDue() const {
    const auto& scheduler = *this;
    if (scheduler.running.empty())
        return std::nullopt;
    std::int64_t next = scheduler.running.front()->mDue;
    for (const Timer* timer : scheduler.running)
        next = std::min(next, timer->mDue);
    return std::max<std::int64_t>(0, next - Milliseconds());
}

void RunDueTimers() {
    TimerScheduler::Instance().RunDue();
}

std::optional<std::int64_t> MillisecondsToNextTimer() {
    return TimerScheduler::Instance().NextDue();
}

namespace detail {
void SetTimerScheduleChanged(std::function<void()> callback) {
    TimerScheduler::Instance().scheduleChanged = std::move(callback);
}

std::vector<const Timer*> RunningTimers() {
    const auto& running = TimerScheduler::Instance().running;
    return {running.begin(), running.end()};
}

void SetTimerFired(std::function<void(const Timer&)> callback) {
    TimerScheduler::Instance().fired = std::move(callback);
}
} // namespace detail

} // namespace platform
