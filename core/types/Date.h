#pragma once
// A moment in time, to the second.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Date {
public:
    Date() = default; // the Unix epoch
    explicit Date(std::chrono::system_clock::time_point time);
    static Date FromUnixSeconds(std::int64_t seconds);
    static Date Now();

    std::int64_t UnixSeconds() const { return mSeconds; }
    // Seconds since 1904-01-01 00:00:00 UTC.
    double TotalSeconds() const;
    std::chrono::system_clock::time_point TimePoint() const;

    // "YYYY-MM-DD HH:MM:SS" in UTC: the stored form, which sorts in time order.
    std::string SQLDateTimeUtc() const;
    // Reads the stored form, also without the time ("YYYY-MM-DD") or with a "T" between.
    static std::optional<Date> FromSQLDateTimeUtc(std::string_view text);
    // "YYYY-MM-DD HH:MM:SS" in local time, for people.
    std::string SQLDateTime() const;

    constexpr auto operator<=>(const Date&) const = default;

private:
    std::int64_t mSeconds = 0;
};
