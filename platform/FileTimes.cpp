#include "platform/FileTimes.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::optional<std::chrono::system_clock::time_point> ModificationTime(const FolderItem& item) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(item.NativePath(), error);
    if (error)
        return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(time));
}

} // namespace platform
