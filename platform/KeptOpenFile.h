#pragma once
// A file kept open for as long as the object lives, so that what it holds can still be reached
// after its name has changed: its folder moved or renamed, the file deleted. It tells whether a
// path still names it, and gives a path that reads it wherever it is now. Nothing is read or
// written through the object itself: it is opened only as a reference to the file, so that
// letting go of it never lets go of the locks a database connection of this process holds on the
// same file (closing any other descriptor of a file would). Any thread.
#include <cstdint>
#include <filesystem>

namespace platform {

class KeptOpenFile {
public:
    // Keeps the file `path` names; Kept() is false when it cannot be opened.
    explicit KeptOpenFile(const std::filesystem::path& path);
    ~KeptOpenFile();
    KeptOpenFile(const KeptOpenFile&) = delete;
    KeptOpenFile& operator=(const KeptOpenFile&) = delete;

    bool Kept() const { return mFd >= 0; }
    // Whether `path` names the file kept (the same file, not one of the same name made since).
    bool IsAt(const std::filesystem::path& path) const;
    // A path that opens the file kept wherever it is now, for as long as it is kept. Reading it
    // opens a descriptor of its own, whose closing lets go of the process's locks on the file:
    // read it only while no connection of this process is working in the file.
    std::filesystem::path ReadablePath() const;

private:
    int mFd = -1;
    std::uint64_t mDevice = 0;
    std::uint64_t mInode = 0;
};

} // namespace platform
