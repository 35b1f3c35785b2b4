#pragma once
// The pictures of the image finder and the file lists: the shrug of a search that found nothing,
// the success mark, the large check, and the blank file and blank image of a file row. The
// accessors open the files the build drew (MakeShippedIcons) on first use and keep them for the
// run; a missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> ShrugIcon();
std::shared_ptr<platform::Picture> SuccessIcon();
std::shared_ptr<platform::Picture> Check64Icon();
std::shared_ptr<platform::Picture> BlankFileIcon2();
std::shared_ptr<platform::Picture> BlankImageIcon2();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& ImageFinderPictureFiles();

} // namespace AssetLibrary
