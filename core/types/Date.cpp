#include "core/types/Date.h"

#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFrom1904 = 2082844800;

std::string Format(const std::tm& parts) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

// Days from 1970-01-01 to the day of that civil (proleptic Gregorian) date; a day past its
// month's end counts on into the next month, as timegm counts it.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The number of the digits at text[at, at + count), or -1 when any of them is no digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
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
    // The form the program stores, "YYYY-MM-DD HH:MM:SS" (or the date alone), is read without the
    // general scan: a project of thousands of photographs reads one for each of them.
    if ((text.size() == 10 || text.size() >= 19) && text[4] == '-' && text[7] == '-') {
        const int y = DigitsAt(text, 0, 4), mo = DigitsAt(text, 5, 2), d = DigitsAt(text, 8, 2);
        const bool timeOfDay = text.size() >= 19;
        const int h = timeOfDay ? DigitsAt(text, 11, 2) : 0;
        const int mi = timeOfDay ? DigitsAt(text, 14, 2) : 0;
        const int se = timeOfDay ? DigitsAt(text, 17, 2) : 0;
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && se >= 0 &&
            (!timeOfDay || ((text[10] == ' ' || text[10] == 'T') && text[13] == ':' && text[16] == ':'))) {
            if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
                return std::nullopt;
            return FromUnixSeconds(DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se);
        }
    }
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
