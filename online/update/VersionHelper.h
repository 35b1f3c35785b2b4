#pragma once
// Comparing release versions as the update description writes them ("7.2.1", "7.2-rc3").
#include <cstdint>
#include <string_view>
#include <vector>

namespace VersionHelper {

// The runs of decimal digits in the text, in order; every other character only separates them
// ("7.2-beta1" gives 7, 2, 1). A run too large for 32 bits counts as the largest such number.
std::vector<std::int32_t> VersionNumbers(std::string_view version);

// True when `a` names an older release than `b`: the numbers compare from the first, missing
// ones counting as 0, and when all are equal the one with fewer numbers is the older ("7.1" is
// older than "7.1.0"; equal texts are not older than each other).
bool IsOlderVersion(std::string_view a, std::string_view b);

} // namespace VersionHelper
