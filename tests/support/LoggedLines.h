#pragma once
// Every line the program has logged in this test's home: the lines the log file holds and those
// still waiting for its next flush. The application flushes its log every few seconds, so a test
// that ran past a flush finds its early lines only in the file.
#include "core/log/AppLog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> LoggedLines() {
    std::vector<std::string> lines;
    const auto file = AppLog::LogFile().NativePath();
    if (std::ifstream in{file}; in)
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    const auto pending = AppLog::Lines();
    lines.insert(lines.end(), pending.begin(), pending.end());
    return lines;
}

} // namespace testsupport
