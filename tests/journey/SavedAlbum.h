#pragma once
// The album a project file holds, read back in the test's own process, after the program has
// written and left it: its pages by the names their export files take, and a page rendered
// through the software drawing context (the platform's 2-D graphics) at full resolution, as a
// reference for what the export wrote.
#include "platform/Picture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace journey {

struct SavedPage {
    std::string fileName;
    std::shared_ptr<platform::Picture> rendering; // only for the page asked for
};

// The pages of the project's first album in album order; the page whose export file is named
// `render` comes with its rendering. Throws when the project or its album cannot be read.
std::vector<SavedPage> ReadSavedAlbum(const std::filesystem::path& projectFile, const std::string& render);

} // namespace journey
