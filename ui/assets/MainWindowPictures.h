#pragma once
// The pictures of the main window: the product logo and the Export, Order (shopping cart) and
// Settings icons of the main top bar, black shapes on a transparent ground that the texture cache
// fills with the bar's white; the project home's splash pattern and the wizards' Back arrows,
// drawn untinted. The
// accessors open the files the build drew (MakeShippedIcons, with the Draw functions below) on
// first use and keep them for the run; a missing file gives nothing. Main thread only.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> OrvixVuzedidoF();
std::shared_ptr<platform::Picture> ExportS();
std::shared_ptr<platform::Picture> ShopingCartS();
std::shared_ptr<platform::Picture> SettingsS();
std::shared_ptr<platform::Picture> PatternIcon();
std::shared_ptr<platform::Picture> DoubleArrowL();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& MainWindowPictureFiles();

} // namespace AssetLibrary
