#include "imaging/helpers/CaptureDate.h"

#include "imaging/helpers/JPEGSegments.h"
#include "platform/Thread.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

namespace ImageHelper {

namespace {

constexpr std::size_t kDateLength = 19; // "YYYY:MM:DD HH:MM:SS"

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

int Number(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (text[at + i] - '0');
    return value;
}

// The date at `at` when the 20 bytes there have the pattern's shape.
bool HasDateShape(std::string_view text, std::size_t at) {
    static constexpr char kShape[] = "dddd:dd:dd dd:dd:dd";
    if (at + kDateLength + 1 > text.size() || text[at + kDateLength] != '\0')
        return false;
    for (std::size_t i = 0; i < kDateLength; ++i) {
        const char c = text[at + i];
        if (kShape[i] == 'd' ? !Digit(c) : c != kShape[i])
            return false;
    }
    return true;
}

// The moment at which this computer's clock showed `wall` (a wall-clock time counted in seconds
// as if it were UTC), in the zone's rules for that time of year.
std::int64_t FromLocalWallClock(std::int64_t wall) {
    const auto offsetAt = [](std::int64_t moment) -> std::int64_t {
        const auto time = static_cast<std::time_t>(moment);
        std::tm parts{};
        return localtime_r(&time, &parts) ? parts.tm_gmtoff : 0;
    };
    // The offset at the moment first guessed can differ from the one at the answer across a
    // change of summer time; the second look settles it.
    return wall - offsetAt(wall - offsetAt(wall));
}

// The moment the date names, in the zone given (minutes from UTC), else in this computer's.
std::optional<Date> ValidDate(int year, int month, int day, int hour, int minute, int second,
                              std::optional<int> utcMinutes) {
    using namespace std::chrono;
    if (year < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok())
        return std::nullopt;
    const std::int64_t wall =
        (sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second}).time_since_epoch().count();
    const std::int64_t moment = utcMinutes ? wall - std::int64_t{*utcMinutes} * 60 : FromLocalWallClock(wall);
    // The clock's fine ticks reach only some centuries either side of 1970; a year beyond them
    // (a damaged file's "9999") would overflow into an arbitrary, possibly earliest, date.
    if (moment < duration_cast<seconds>(system_clock::time_point::min().time_since_epoch()).count() + 1 ||
        moment > duration_cast<seconds>(system_clock::time_point::max().time_since_epoch()).count() - 1)
        return std::nullopt;
    return Date::FromUnixSeconds(moment);
}

// The zones the EXIF block gives for its date fields, placed where those dates stand in the
// bytes. None when the block does not lie whole within them.
std::vector<ExifDateOffset> ZonesOfExifDates(std::string_view bytes) {
    const auto segments = LeadingJPEGSegments(bytes);
    const JPEGSegment* exif = FindAPP1(segments, kExifHeader);
    if (!exif)
        return {};
    auto zones = ReadExifDateOffsets(exif->Body);
    const auto blockStart = static_cast<std::size_t>(exif->Body.data() - bytes.data());
    for (auto& zone : zones)
        zone.At += blockStart;
    return zones;
}

} // namespace

std::vector<Date> FindExifDates(std::string_view bytes, const std::vector<ExifDateOffset>& zones) {
    std::vector<Date> dates;
    std::size_t at = 0;
    while (at + kDateLength < bytes.size()) {
        const void* colon = std::memchr(bytes.data() + at + 4, ':', bytes.size() - at - 4);
        if (!colon)
            break;
        const std::size_t start =
            static_cast<std::size_t>(static_cast<const char*>(colon) - bytes.data()) - 4;
        if (!HasDateShape(bytes, start)) {
            at = start + 1;
            continue;
        }
        std::optional<int> zone;
        for (const auto& known : zones)
            if (known.At == start)
                zone = known.UtcMinutes;
        if (auto date = ValidDate(Number(bytes, start, 4), Number(bytes, start + 5, 2),
                                  Number(bytes, start + 8, 2), Number(bytes, start + 11, 2),
                                  Number(bytes, start + 14, 2), Number(bytes, start + 17, 2), zone))
            dates.push_back(*date);
        at = start + kDateLength + 1;
        platform::YieldToNextThread();
    }
    return dates;
}

std::optional<Date> ReadCaptureDate(const platform::FolderItem& file) {
    std::error_code error;
    const auto& path = file.NativePath();
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::string bytes(kCaptureDateSearchBytes, '\0');
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return CaptureDateIn(bytes, file);
}

std::optional<Date> CaptureDateIn(std::string_view bytes, const platform::FolderItem& file) {
    bytes = bytes.substr(0, kCaptureDateSearchBytes);
    const auto dates = FindExifDates(bytes, ZonesOfExifDates(bytes));
    if (!dates.empty()) {
        Date earliest = dates.front();
        for (const auto& d : dates)
            if (d < earliest)
                earliest = d;
        return earliest;
    }
    struct stat info {};
    if (::stat(file.NativePath().c_str(), &info) != 0)
        return std::nullopt;
    return Date::FromUnixSeconds(static_cast<std::int64_t>(info.st_mtim.tv_sec));
}

} // namespace ImageHelper
