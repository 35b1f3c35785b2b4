#pragma once
// Which image files a sub-project shows that are no longer on disk, asked before it is exported
// or ordered.
#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class ProjectItem;

namespace MissingFiles {

// The image files the sub-project uses that are not on disk, each path once, as stored. Raises
// FException naming the kind ("album", "brander", "collage") when no sub-project is given.
std::vector<std::string> MissingImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind);
// The image files the pages show that are not on disk, each path once, as stored.
std::vector<std::string> MissingPagePaths(const std::vector<std::shared_ptr<CanvasContent>>& pages);

// The sub-project's stored image paths, each once, to look for later (on another thread).
std::vector<std::string> ImagePaths(const std::shared_ptr<ProjectItem>& item, const char* kind);
// Those of the paths that name no file on disk, in their order; empty paths are no path. Any
// thread.
std::vector<std::string> MissingOf(const std::vector<std::string>& paths);

} // namespace MissingFiles
