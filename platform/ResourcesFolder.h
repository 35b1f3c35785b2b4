#pragma once
// The folder of the files shipped with the program: "Resources" in the parent of the folder
// that holds the executable (so <prefix>/bin/program finds <prefix>/Resources, and every program
// of a build tree finds <build>/Resources).
#include "platform/FolderItem.h"

#include <filesystem>
#include <optional>

namespace platform {

// None when the executable's own path cannot be read.
std::optional<FolderItem> ResourcesFolder();
// Points ResourcesFolder elsewhere for this run; nullopt restores the default.
void SetResourcesFolderForTesting(std::optional<std::filesystem::path> folder);

} // namespace platform
