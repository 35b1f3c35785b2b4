#pragma once
// The pictures of the film strips' wells and the gallery's room choice: the Images, Patterns and
// Rooms tab icons, the add-room panel's picture, the chosen and not-chosen wall marks, the
// broken-link mark and the link between the images of a group in the image grid. Dark shapes on a transparent
// ground. The accessors open the files the build drew (MakeShippedIcons, with the drawings listed below) on
// first use and keep them for the run; a missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> ImagesIcon();
std::shared_ptr<platform::Picture> PatternsIcon();
std::shared_ptr<platform::Picture> RoomsIcon();
std::shared_ptr<platform::Picture> AddClientRoom();
std::shared_ptr<platform::Picture> CheckIcon();
std::shared_ptr<platform::Picture> CheckOutline();
std::shared_ptr<platform::Picture> BadLinkIcon();
// kLinkIconWidth x kLinkIconHeight: its width is the image and asset grids' gap between cells.
inline constexpr int kLinkIconWidth = 20;
inline constexpr int kLinkIconHeight = 10;
std::shared_ptr<platform::Picture> LinkIcon();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& AssetWellPictureFiles();

} // namespace AssetLibrary
