#pragma once
// JSON text of one object with very many members ("k0":0, "k1":1, ...), the shape of a reply
// that made object reading quadratic; `tail` goes before the closing brace.
#include <chrono>
#include <string>

namespace testsupport {

inline std::string ManyMembersJson(int count, const std::string& tail = {}) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + tail + "}";
}

// Whether time bounds hold in this build: under AddressSanitizer or ThreadSanitizer everything
// runs several times slower, so a bound there says nothing about the algorithm and is not checked.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kTimeBoundsHold = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kTimeBoundsHold = false;
#else
inline constexpr bool kTimeBoundsHold = true;
#endif
#else
inline constexpr bool kTimeBoundsHold = true;
#endif

// Seconds taken by `read`: a fault test bounds it far above the linear time, far below the
// quadratic one.
template <typename Read> double SecondsToRead(Read read) {
    const auto start = std::chrono::steady_clock::now();
    read();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace testsupport
