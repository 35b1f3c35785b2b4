#pragma once
// The program's own logo in white and in black (a new brander look starts with a copy of the
// white one; the built-in styles use either), and the marks of the brander's and the sharing
// views' social services: the photo-sharing camera and the share button with its hover picture.
// The accessors open the files the build drew (MakeShippedIcons) on first use and keep them for
// the run; a missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> ZudodaduLogoWhite();
std::shared_ptr<platform::Picture> ZudodaduLogoBlack();
std::shared_ptr<platform::Picture> InstagramIcon();
std::shared_ptr<platform::Picture> FBFLogoBlue144();
std::shared_ptr<platform::Picture> FBFLogoBlueMouseover144();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& BrandPictureFiles();

} // namespace AssetLibrary
