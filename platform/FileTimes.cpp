#include "platform/FileTimes.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

std::optional<std::chrono::system_clock::time_point> ModificationTime(const FolderItem& item) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(item.NativePath(), error);
    if (error)
        return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(time));
}

bool SetModificationTime(const FolderItem& item, std::chrono::system_clock::time_point time) {
    std::error_code error;
    std::filesystem::last_write_time(item.NativePath(),
                                     std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                                         std::chrono::file_clock::from_sys(time)),
                                     error);
    return !error;
}

std::optional<std::chrono::system_clock::time_point> CreationTime(const FolderItem& item) {
    struct statx status {};
    if (::statx(AT_FDCWD, item.NativePath().c_str(), 0, STATX_BTIME, &status) != 0 ||
        (status.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    const auto since =
        std::chrono::seconds(status.stx_btime.tv_sec) + std::chrono::nanoseconds(status.stx_btime.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

} // namespace platform
