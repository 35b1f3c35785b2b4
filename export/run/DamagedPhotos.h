#pragma once
// The photographs damaged at import (part of their picture could not be read from the file and
// shows grey) that an export would write into its files, found before the export starts so the
// photographer can stop and copy them from the card again. Main thread only.
#include <memory>
#include <string>
#include <vector>

class CanvasContent;

namespace DamagedPhotos {

// Asked before an export that would write damaged photographs; the list follows it.
inline constexpr const char* kDamagedPhotosTxt =
    "Some photographs were damaged when they were imported: part of their picture could not be read "
    "and would be written grey:";
inline constexpr const char* kDamagedPhotosHint =
    "They are marked DAMAGED where they are shown. Copy them from the camera's card again and Update "
    "them, or export as it is.";
inline constexpr const char* kExportAnywayTxt = "Export Anyway";
inline constexpr const char* kCancelTxt = "Cancel";

// The file names of the damaged photographs the pages show, each once, in page order.
std::vector<std::string> Find(const std::vector<std::shared_ptr<CanvasContent>>& pages);

// True without damaged photographs; else the photographer is shown their names and asked
// whether to export all the same (Export Anyway, the default) or stop.
bool ConfirmExport(const std::vector<std::string>& names);

} // namespace DamagedPhotos
