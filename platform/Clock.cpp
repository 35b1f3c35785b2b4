#include "platform/Clock.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

namespace platform {
namespace {

class SystemClock final : public IClock {
public:
    std::int64_t Microseconds() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

std::mutex gClockMutex;
std::shared_ptr<const IClock> gClock;

} // namespace

const IClock& Clock() {
    static const SystemClock systemClock;
    std::lock_guard lock(gClockMutex);
    // A replaced clock stays alive for the run: callers hold plain references to it.
    return gClock ? *gClock : systemClock;
}

void SetClock(std::shared_ptr<const IClock> clock) {
    static std::vector<std::shared_ptr<const IClock>> retired;
    std::lock_guard lock(gClockMutex);
    if (gClock)
        retired.push_back(gClock);
    gClock = std::move(clock);
}

std::string FormatLocalDateTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace platform
