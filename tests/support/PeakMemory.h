#pragma once
// The most memory the process has held (its resident set's high-water mark) since it was last
// started over, above what it held then, for tests that show a reader refused a file before taking
// memory for it. Above the start, so that memory a sanitizer keeps back from earlier releases
// counts once. And what it holds now, for tests that show memory let go goes back to the system.
#include <fstream>
#include <string>

namespace testsupport {

namespace peakmemory {
// The status figure `field` ("VmHWM:", "VmRSS:") in kilobytes; -1 when the system does not tell it.
inline long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}
inline long& StartKilobytes() {
    static long start = 0;
    return start;
}
} // namespace peakmemory

// Starts the high-water mark over from what the process holds now.
inline void StartPeakMemoryOver() {
    std::ofstream("/proc/self/clear_refs") << "5";
    peakmemory::StartKilobytes() = peakmemory::StatusKilobytes("VmRSS:");
}

// The high-water mark since StartPeakMemoryOver above what the process held then, in megabytes.
inline long PeakMemoryMegabytes() {
    return (peakmemory::StatusKilobytes("VmHWM:") - peakmemory::StartKilobytes()) / 1024;
}

// What the process holds resident now, in bytes.
inline long ResidentBytes() {
    return peakmemory::StatusKilobytes("VmRSS:") * 1024;
}

// The most address space the process has held since it started, in megabytes. It counts memory
// taken and not yet written, which the resident set does not (a picture allocated whole, then
// written row by row): a test that shows a reader holds one picture at a time measures its rise.
// It cannot be started over.
inline long AddressSpacePeakMegabytes() {
    return peakmemory::StatusKilobytes("VmPeak:") / 1024;
}

} // namespace testsupport
