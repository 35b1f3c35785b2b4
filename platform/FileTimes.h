#pragma once
// When a file was last written, as the file system reports it.
#include "platform/FolderItem.h"

#include <chrono>
#include <optional>

namespace platform {

// Nothing when the item is missing or its time cannot be read.
std::optional<std::chrono::system_clock::time_point> ModificationTime(const FolderItem& item);

} // namespace platform
