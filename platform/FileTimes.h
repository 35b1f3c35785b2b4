#pragma once
// When a file was created and last written, as the file system reports it.
#include "platform/FolderItem.h"

#include <chrono>
#include <optional>

namespace platform {

// Nothing when the item is missing or its time cannot be read.
std::optional<std::chrono::system_clock::time_point> ModificationTime(const FolderItem& item);
// Sets when the file was last written; false when the item is missing or the time cannot be set.
bool SetModificationTime(const FolderItem& item, std::chrono::system_clock::time_point time);
// When the file was created (its birth time). Nothing when the item is missing or the file
// system does not record birth times.
std::optional<std::chrono::system_clock::time_point> CreationTime(const FolderItem& item);

} // namespace platform
