#include "imaging/helpers/CaptureDate.h"

#include "platform/Thread.h"

#include <chrono>
#include <cstdint>
#include <cstring>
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

std::optional<Date> ValidDate(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    if (year < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok())
        return std::nullopt;
    const auto time = sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
    // The clock's fine ticks reach only some centuries either side of 1970; a year beyond them
    // (a damaged file's "9999") would overflow into an arbitrary, possibly earliest, date.
    if (time < ceil<seconds>(system_clock::time_point::min()) ||
        time > floor<seconds>(system_clock::time_point::max()))
        return std::nullopt;
    return Date(time_point_cast<system_clock::duration>(time));
}

} // namespace

std::vector<Date> FindExifDates(std::string_view bytes) {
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
        if (auto date = ValidDate(Number(bytes, start, 4), Number(bytes, start + 5, 2),
                                  Number(bytes, start + 8, 2), Number(bytes, start + 11, 2),
                                  Number(bytes, start + 14, 2), Number(bytes, start + 17, 2)))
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
    const auto dates = FindExifDates(bytes.substr(0, kCaptureDateSearchBytes));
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

std::string WithUprightOrientation(std::string exif) {
    const std::size_t base = exif.compare(0, 6, std::string("Exif\0\0", 6)) == 0 ? 6 : 0;
    if (exif.size() < base + 8)
        return exif;
    const bool little = exif[base] == 'I' && exif[base + 1] == 'I';
    const bool big = exif[base] == 'M' && exif[base + 1] == 'M';
    if (!little && !big)
        return exif;
    auto read = [&](std::size_t at, int bytes) -> std::uint32_t {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto b = static_cast<std::uint8_t>(exif[at + static_cast<std::size_t>(i)]);
            v |= little ? std::uint32_t{b} << (8 * i) : std::uint32_t{b} << (8 * (bytes - 1 - i));
        }
        return v;
    };
    const std::size_t ifd = base + read(base + 4, 4);
    if (ifd + 2 > exif.size() || ifd < base)
        return exif;
    const std::size_t count = read(ifd, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + i * 12;
        if (entry + 12 > exif.size())
            break;
        if (read(entry, 2) != 0x0112 || read(entry + 2, 2) != 3) // Orientation, SHORT
            continue;
        const std::size_t value = entry + 8;
        exif[value] = little ? '\1' : '\0';
        exif[value + 1] = little ? '\0' : '\1';
        break;
    }
    return exif;
}

} // namespace ImageHelper
