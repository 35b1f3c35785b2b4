#pragma once
// Which image files a sub-project shows that are no longer on disk, asked before it is exported
// or ordered.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProjectItem;
namespace GD::Data {
class WallData;
}

namespace MissingFiles {

// The image files the sub-project uses that are not on disk, each path once, as stored. Raises
// FException naming the kind ("album", "brander", "collage") when no sub-project is given.
std::vector<std::string> MissingImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind);
// The same for a gallery, over the given walls or over every wall of the gallery when none are
// given.
std::vector<std::string>
MissingGalleryPaths(const std::shared_ptr<ProjectItem>& gallery,
                    const std::optional<std::vector<std::shared_ptr<GD::Data::WallData>>>& walls);

} // namespace MissingFiles
