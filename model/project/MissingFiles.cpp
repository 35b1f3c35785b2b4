#include "model/project/MissingFiles.h"

#include "core/types/FException.h"
#include "model/project/ProjectItem.h"
#include "platform/Thread.h"

#include <filesystem>
#include <system_error>

namespace MissingFiles {
namespace {

// Paths are stored as native absolute paths; anything else names no file. A link whose target
// is gone is missing too: the export could not read it.
bool FileIsThere(const std::string& path) {
    const std::filesystem::path native(path);
    std::error_code error;
    return native.is_absolute() && std::filesystem::exists(native, error);
}

std::vector<std::string> KeysOf(const std::map<std::string, bool>& stats) {
    std::vector<std::string> keys;
    keys.reserve(stats.size());
    for (const auto& entry : stats)
        keys.push_back(entry.first);
    return keys;
}

std::shared_ptr<ProjectItem> Loaded(std::shared_ptr<ProjectItem> item, const char* kind) {
    if (!item)
        throw FException(std::string("No ") + kind + " is loaded to check its image files");
    return item;
}

constexpr const char* kField = "FolderPath";

} // namespace

std::vector<std::string> MissingImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind) {
    return MissingOf(ImagePaths(item, kind));
}

std::vector<std::string> MissingPagePaths(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    return MissingOf(KeysOf(PageImageStats(kField, pages)));
}

std::vector<std::string> ImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind) {
    return KeysOf(Loaded(item, kind)->GetImageStats(kField));
}

std::vector<std::string> MissingOf(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        if (!path.empty() && !FileIsThere(path))
            missing.push_back(path);
        platform::YieldToNextThread();
    }
    return missing;
}

} // namespace MissingFiles
