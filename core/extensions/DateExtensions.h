#pragma once
// Dates from the online service's time stamps.
#include <chrono>
#include <cstdint>

namespace Extensions {

// The moment that lies `milliseconds` after 1970-01-01 00:00:00 GMT, fraction of a second kept;
// negative counts lie before 1970. It converts to a system-clock time and to a Date.
inline std::chrono::sys_time<std::chrono::milliseconds> DateFromUnixMs(std::int64_t milliseconds) {
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds));
}

} // namespace Extensions
