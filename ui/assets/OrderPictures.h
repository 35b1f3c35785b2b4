#pragma once
// The pictures of the order rows and the order review: the state button's start (resume), pause,
// retry and remove pictures, each with the picture it shows while the mouse is over it, the
// review's loupe and page arrows, the PSD export's icon, the waiting sandglass and the status
// marks of the verification rows. Drawn in
// their own colours (the row buttons grey, the theme orange while hovered) on a transparent ground. The
// accessors open the files the build drew (MakeShippedIcons) on first use and keep them for the run; a
// missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> StartIcon();
std::shared_ptr<platform::Picture> StartHoverIcon();
std::shared_ptr<platform::Picture> PauseIcon();
std::shared_ptr<platform::Picture> PauseHoverIcon();
std::shared_ptr<platform::Picture> RetryIcon();
std::shared_ptr<platform::Picture> RetryHoverIcon();
std::shared_ptr<platform::Picture> RemoveIcon();
std::shared_ptr<platform::Picture> RemoveHoverIcon();
std::shared_ptr<platform::Picture> LoupeIcon();
std::shared_ptr<platform::Picture> NavigationLeftArrow();
std::shared_ptr<platform::Picture> NavigationRightArrow();
std::shared_ptr<platform::Picture> PsdExportIcon();
std::shared_ptr<platform::Picture> SandglassIcon();
// The verification rows' status marks (also the brander's and the image finder's): dark shapes on
// white, whose dark parts the rows fill with the status colour.
std::shared_ptr<platform::Picture> CheckmarkIcon();
std::shared_ptr<platform::Picture> XMarkIcon();
std::shared_ptr<platform::Picture> WarnmarkIcon();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& OrderPictureFiles();

} // namespace AssetLibrary
