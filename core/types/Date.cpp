#include "core/types/Date.h"

#include <cstdio>
#include <ctime>

namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFrom1904 = 2082844800;

std::string Format(const std::tm& parts) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

} // namespace

Date::Date(std::chrono::system_clock::time_point time)
    : mSeconds(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count()) {}

Date Date::FromUnixSeconds(std::int64_t seconds) {
    Date date;
    date.mSeconds = seconds;
    return date;
}

Date Date::Now() {
    return Date(std::chrono::system_clock::now());
}

double Date::TotalSeconds() const {
    return static_cast<double>(mSeconds + kSecondsFrom1904);
}

std::chrono::system_clock::time_point Date::TimePoint() const {
    return std::chrono::system_clock::time_point(std::chrono::seconds(mSeconds));
}

std::string Date::SQLDateTimeUtc() const {
    const auto time = static_cast<std::time_t>(mSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return Format(parts);
}

std::string Date::SQLDateTime() const {
    const auto time = static_cast<std::time_t>(mSeconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    return Format(parts);
}

std::optional<Date> Date::FromSQLDateTimeUtc(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = ' ';
    const std::string copy(text);
    const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &year, &month, &day, &separator,
                                 &hour, &minute, &second);
    if (read != 3 && read != 7)
        return std::nullopt;
    if ((read == 7 && separator != ' ' && separator != 'T') || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return FromUnixSeconds(static_cast<std::int64_t>(timegm(&parts)));
}
