#include "platform/ResourcesFolder.h"

#include <mutex>
#include <system_error>

namespace platform {
namespace {

std::mutex gResourcesMutex;
std::optional<std::filesystem::path> gOverride;

} // namespace

std::optional<FolderItem> ResourcesFolder() {
    {
        std::lock_guard guard(gResourcesMutex);
        if (gOverride)
            return FolderItem(*gOverride);
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return std::nullopt;
    return FolderItem(executable.parent_path().parent_path() / "Resources");
}

void SetResourcesFolderForTesting(std::optional<std::filesystem::path> folder) {
    std::lock_guard guard(gResourcesMutex);
    gOverride = std::move(folder);
}

} // namespace platform
