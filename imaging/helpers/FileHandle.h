#pragma once
// An open file, by its descriptor: closed when the handle is dropped, and read and written at
// given offsets, whole or not at all. A photograph's write works on one descriptor from the moment
// the file is locked, never on its path again: a path may be made to name another file meanwhile,
// and on some network file systems closing any descriptor of a file lets go of the process's
// lock on it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ImageHelper {

class FileHandle {
public:
    FileHandle() = default;
    // Opens `path` with the open(2) flags (O_CLOEXEC is added); an empty handle, errno set, when
    // it cannot be opened.
    FileHandle(const std::filesystem::path& path, int flags, unsigned mode = 0);
    ~FileHandle(); // keeps errno as it was
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Descriptor() const { return mFd; }
    explicit operator bool() const { return mFd >= 0; }

private:
    int mFd = -1;
};

// Writes all of `bytes` at `offset`; false with errno on a failure.
bool WriteAt(int fd, std::string_view bytes, std::uint64_t offset);
// Up to `count` bytes from `offset`, fewer only at the end of the file; none, with errno, on a
// failure.
std::optional<std::string> ReadAt(int fd, std::uint64_t offset, std::uint64_t count);
// Every byte of the file.
std::optional<std::string> ReadAll(int fd);

} // namespace ImageHelper
