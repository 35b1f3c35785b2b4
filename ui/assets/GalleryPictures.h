#pragma once
// The pictures of the wall galleries: the settings button of the actual-size view, the three
// pricing-tier marks of the product rows, and the proofer export's cover, back cover and
// backdrop (the walls are drawn on a copy of the backdrop). The accessors open the files the
// build drew (MakeShippedIcons) on first use and keep them for the run; a missing file gives
// nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> Settings65();
std::shared_ptr<platform::Picture> ProdcutTiers1();
std::shared_ptr<platform::Picture> ProdcutTiers2();
std::shared_ptr<platform::Picture> ProdcutTiers3();
std::shared_ptr<platform::Picture> GDProoferCover();
std::shared_ptr<platform::Picture> GDProoferBackCover();
std::shared_ptr<platform::Picture> GDProoferBackdrop();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& GalleryPictureFiles();

} // namespace AssetLibrary
