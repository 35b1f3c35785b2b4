#pragma once
// The print-lab catalogue's pictures in the application data folder: one JPEG per catalogue
// entry, named by the entry's id, in one folder per kind. The catalogue synchronisation writes
// them; the wizard only reads them.
#include "core/types/Guid.h"

#include <filesystem>
#include <memory>

namespace platform {
class Picture;
}

namespace CataloguePicture {

inline constexpr const char* kLogosFolder = "DirectLogos";
inline constexpr const char* kThumbnailsFolder = "Thumbnails";
// The ordering service's product files, among them the cover templates.
inline constexpr const char* kTemplatesFolder = "Templates";

// The entry's file in that folder, which is made when missing; the file is not looked for.
std::filesystem::path PathOf(const char* folder, const Guid& id);
// The entry's picture; nothing when the file is missing or is no picture.
std::shared_ptr<platform::Picture> Open(const char* folder, const Guid& id);

} // namespace CataloguePicture
