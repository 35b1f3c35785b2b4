#pragma once
// The most memory the process has held (its resident set's high-water mark) since it was last
// started over, for tests that show a reader refused a file before taking memory for it.
#include <fstream>
#include <string>

namespace testsupport {

// Starts the high-water mark over from what the process holds now.
inline void StartPeakMemoryOver() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The high-water mark in megabytes; -1 when the system does not tell it.
inline long PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

} // namespace testsupport
