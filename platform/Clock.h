#pragma once
// Time as the program reads it. Tests replace the clock to run timers deterministically.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class IClock {
public:
    virtual ~IClock() = default;
    // A steady count of microseconds from an arbitrary start; never goes back.
    virtual std::int64_t Microseconds() const = 0;
    // The wall-clock time, for dates shown to people and written to files.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

const IClock& Clock();
// Installs a clock; nullptr restores the system clock.
void SetClock(std::shared_ptr<const IClock> clock);

inline std::int64_t Milliseconds() {
    return Clock().Microseconds() / 1000;
}

// "YYYY-MM-DD HH:MM:SS" in local time.
std::string FormatLocalDateTime(std::chrono::system_clock::time_point time);

} // namespace platform
