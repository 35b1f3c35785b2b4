#include "FakeClock.h"

#include "platform/MainThread.h"
#include "platform/Timer.h"

namespace testsupport {

TimerPump::TimerPump() {
    platform::SetClock(mClock);
}
TimerPump::~TimerPump() {
    platform::SetClock(nullptr);
}

void TimerPump::RunPending() {
    platform::RunPostedWork();
    platform::RunDueTimers();
    platform::RunPostedWork();
}

void TimerPump::Advance(std::int64_t milliseconds) {
    RunPending();
    for (std::int64_t i = 0; i < milliseconds; ++i) {
        mClock->AdvanceMilliseconds(1);
        RunPending();
    }
}

} // namespace testsupport
