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

// Seconds taken by `read`: a fault test bounds it far above the linear time, far below the
// quadratic one.
template <typename Read> double SecondsToRead(Read read) {
    const auto start = std::chrono::steady_clock::now();
    read();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace testsupport
