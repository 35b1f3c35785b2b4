#pragma once
// The pictures of the design module views, planners and brander controls that the other groups
// leave out: the preview eye, text, zoom, pin-design, design-view, add-page, canvas layout and
// text, colour bar, hash, pin, arrowhead, styles, logo, actual size and calculator icons, and the
// warning mark an image frame shows over a picture too small for its print size. Black shapes on
// a transparent ground (the calculator white, the warning mark in its own colours). The
// accessors open the files the build drew (MakeShippedIcons) on first use and keep them for the
// run; a missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> EyeIcon();
std::shared_ptr<platform::Picture> TextIcon();
std::shared_ptr<platform::Picture> ZoomIcon();
std::shared_ptr<platform::Picture> PinDesignIcon();
std::shared_ptr<platform::Picture> PlannerDesignView();
std::shared_ptr<platform::Picture> NavigationAdd();
std::shared_ptr<platform::Picture> CanvasLayoutIcon();
std::shared_ptr<platform::Picture> CanvasTextIcon();
std::shared_ptr<platform::Picture> ColorBarIcon();
std::shared_ptr<platform::Picture> HashIcon();
std::shared_ptr<platform::Picture> PinIcon();
// The tile of the cover material drawn around an ordering-service cover.
std::shared_ptr<platform::Picture> CoverMaterialPattern();
std::shared_ptr<platform::Picture> ArrowheadIcon();
std::shared_ptr<platform::Picture> StylesIcon();
std::shared_ptr<platform::Picture> LogoIcon();
std::shared_ptr<platform::Picture> ActualSizeIcon();
std::shared_ptr<platform::Picture> CalculatorIconWhite();
std::shared_ptr<platform::Picture> WarningIcon();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& DesignViewPictureFiles();

} // namespace AssetLibrary
