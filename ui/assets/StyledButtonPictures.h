#pragma once
// The pictures of the styled buttons and dialogs: capsule pieces, the circle button's disc, ring
// and arrows, the information and close icons and the program's logo. Each is a black (or, for
// InfoWhite, white) shape on a transparent ground, so that the texture cache can fill it with any
// tint. The accessors open the files the build drew (MakeShippedIcons, with the Draw functions
// below) on first use and keep them for the run; a missing file gives nothing. Main thread only.
#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

// Capsule sets: a left cap, a one-pixel middle that painters stretch, and a right cap, all of one
// height (small 20, medium 30, large 40); the caps are half a circle of that height.
std::shared_ptr<platform::Picture> CapsuleSLeftEdgeFill();
std::shared_ptr<platform::Picture> CapsuleSCenterFill();
std::shared_ptr<platform::Picture> CapsuleSRightEdgeFill();
std::shared_ptr<platform::Picture> CapsuleMLeftEdgeFill();
std::shared_ptr<platform::Picture> CapsuleMCenterFill();
std::shared_ptr<platform::Picture> CapsuleMRightEdgeFill();
std::shared_ptr<platform::Picture> CapsuleMLeftEdgeLine();
std::shared_ptr<platform::Picture> CapsuleMCenterLine();
std::shared_ptr<platform::Picture> CapsuleMRightEdgeLine();
std::shared_ptr<platform::Picture> CapsuleLLeftEdgeFill();
std::shared_ptr<platform::Picture> CapsuleLCenterFill();
std::shared_ptr<platform::Picture> CapsuleLRightEdgeFill();
std::shared_ptr<platform::Picture> CapsuleLLeftEdgeLine();
std::shared_ptr<platform::Picture> CapsuleLCenterLine();
std::shared_ptr<platform::Picture> CapsuleLRightEdgeLine();

// The circle button: a 40-pixel disc, the ring over it and its two arrows.
std::shared_ptr<platform::Picture> ArrowBackgroundDeselected();
std::shared_ptr<platform::Picture> ArrowBackgroundDeselectedOutline();
std::shared_ptr<platform::Picture> ArrowLRightDeselected();
std::shared_ptr<platform::Picture> ArrowLLeftDeselected();

// The information icon in black and in white, drawn untinted.
std::shared_ptr<platform::Picture> InfoBlack();
std::shared_ptr<platform::Picture> InfoWhite();
// The cross of the close button.
std::shared_ptr<platform::Picture> MainCloseWindow();
// The small cross of the mini menus' close button, drawn tinted.
std::shared_ptr<platform::Picture> TextClose();
// The program's 65-pixel logo, which dialog panels draw tinted.
std::shared_ptr<platform::Picture> OrvixZudodadu65Icon();
// The closed and open padlocks of the line-count rows, whose shapes the rows fill.
std::shared_ptr<platform::Picture> LockClosed();
std::shared_ptr<platform::Picture> LockOpen();

// The file name of each picture above with its drawing, for the build's drawing program.
struct DrawnPicture {
    const char* file;
    std::shared_ptr<platform::Picture> (*draw)();
};
const std::vector<DrawnPicture>& StyledButtonPictureFiles();

} // namespace AssetLibrary
