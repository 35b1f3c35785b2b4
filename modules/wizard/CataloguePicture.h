#pragma once
// The print-lab catalogue's pictures in the application data folder: one JPEG per catalogue
// entry, named by the entry's id, in one folder per kind. The catalogue synchronisation writes
// them; the wizard only reads them.
#include "core/types/Guid.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class Picture;
}

namespace CataloguePicture {

inline constexpr const char* kLogosFolder = "DirectLogos";
inline constexpr const char* kThumbnailsFolder = "Thumbnails";
// The ordering service's product files, among them the cover templates.
inline constexpr const char* kTemplatesFolder = "Templates";

// The entry's file in that folder, which is made when missing; the file is not looked for.
// Nothing for an id that is no well-formed GUID: a stored id may have been written by an older
// version that took any text with a GUID's group lengths, such as "./../../-abcd-..." or one
// starting with "/", and would name a file outside the folder.
std::optional<std::filesystem::path> PathOf(const char* folder, const Guid& id);
// The entry's picture; nothing when the id names no file (PathOf) or the file is missing or is no
// picture.
std::shared_ptr<platform::Picture> Open(const char* folder, const Guid& id);

} // namespace CataloguePicture
