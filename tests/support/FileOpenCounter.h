#pragma once
// Counts how often each file of one folder is opened, whoever opens it: the kernel reports every
// open (inotify), so a library that opens a file by itself is counted as surely as the program's
// own code. Only the folder's direct entries are watched. Opens of one file that overlap, with
// no close between them, may be counted as one.
#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

class FileOpenCounter {
public:
    // Raises std::runtime_error when the folder cannot be watched.
    explicit FileOpenCounter(const std::filesystem::path& folder);
    ~FileOpenCounter();
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    // The opens of each file, by name, since the counter was made or last asked. Raises
    // std::runtime_error when the kernel dropped reports, which would make the counts too low.
    std::map<std::string, int> TakeOpens();

private:
    int mNotifier = -1;
};

} // namespace testsupport
