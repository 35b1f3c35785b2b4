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

// The keys of the statistics that name no file on disk, as stored; empty keys are no path.
std::vector<std::string> MissingPaths(const std::map<std::string, bool>& stats) {
    std::vector<std::string> missing;
    for (const auto& [path, used] : stats) {
        if (!path.empty() && !FileIsThere(path))
            missing.push_back(path);
        platform::YieldToNextThread();
    }
    return missing;
}

std::shared_ptr<ProjectItem> Loaded(std::shared_ptr<ProjectItem> item, const char* kind) {
    if (!item)
        throw FException(std::string("No ") + kind + " is loaded to check its image files");
    return item;
}

constexpr const char* kField = "FolderPath";

} // namespace

std::vector<std::string> MissingImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind) {
    return MissingPaths(Loaded(item, kind)->GetImageStats(kField));
}

std::vector<std::string> MissingPagePaths(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    return MissingPaths(PageImageStats(kField, pages));
}

} // namespace MissingFiles
