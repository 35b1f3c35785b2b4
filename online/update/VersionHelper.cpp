#include "online/update/VersionHelper.h"

#include <algorithm>
#include <limits>

namespace VersionHelper {

std::vector<std::int32_t> VersionNumbers(std::string_view version) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> numbers;
    std::int64_t current = 0;
    bool inNumber = false;
    for (const char c : version) {
        if (c >= '0' && c <= '9') {
            current = std::min(current * 10 + (c - '0'), kLargest);
            inNumber = true;
        } else if (inNumber) {
            numbers.push_back(std::int32_t(current));
            current = 0;
            inNumber = false;
        }
    }
    if (inNumber)
        numbers.push_back(std::int32_t(current));
    return numbers;
}

bool IsOlderVersion(std::string_view a, std::string_view b) {
    std::vector<std::int32_t> older = VersionNumbers(a);
    std::vector<std::int32_t> newer = VersionNumbers(b);
    const bool shorter = older.size() < newer.size();
    const std::size_t length = std::max(older.size(), newer.size());
    older.resize(length, 0);
    newer.resize(length, 0);
    for (std::size_t i = 0; i < length; ++i) {
        if (older[i] < newer[i])
            return true;
        if (older[i] > newer[i])
            return false;
    }
    return shorter;
}

} // namespace VersionHelper
