#pragma once
// Real-to-integer conversion: truncates toward zero; NaN gives 0 and values beyond the range
// clamp to its ends, so no cast ever sees a value it cannot hold.
#include <cstdint>

namespace platform {

std::int64_t TruncateToInt64(double value);
std::int32_t TruncateToInt32(double value);

} // namespace platform
