#pragma once
// The shipped pictures of the styled drop-downs, menus and side panel: the small chevrons, the
// tab of the collapsable panel with its recolourable overlay, and the pen of the editable menu.
// Each accessor opens its file from the program's resources on first use and keeps the picture
// for the whole run; a missing or unreadable file gives nothing. The files are drawn by the build
// (MakeShippedIcons) with the Draw functions below. Main thread only.
#include <memory>

namespace platform {
class Picture;
}

namespace AssetLibrary {

inline constexpr const char* kArrowSLeftFile = "Arrow_S (Left).png";
inline constexpr const char* kArrowSRightFile = "Arrow_S (Right).png";
inline constexpr const char* kArrowSUpFile = "Arrow_S (Up).png";
inline constexpr const char* kArrowSDownFile = "Arrow_S (Down).png";
inline constexpr const char* kTagOptionsTabFile = "Tag Options Tab.png";
inline constexpr const char* kTagOptionsTabRecolorFile = "Tag Options Tab Recolor.png";
inline constexpr const char* kPenSFile = "Pen_S.png";

// Small black chevrons on a transparent ground; the controls fill their shape with a colour.
std::shared_ptr<platform::Picture> ArrowSLeft();
std::shared_ptr<platform::Picture> ArrowSRight();
std::shared_ptr<platform::Picture> ArrowSUp();
std::shared_ptr<platform::Picture> ArrowSDown();
// The 41 x 155 tab of the collapsable panel, and the part of it that takes the panel's colour.
std::shared_ptr<platform::Picture> TagOptionsTab();
std::shared_ptr<platform::Picture> TagOptionsTabRecolor();
// A small dark pen on a transparent ground, shown in its own colours.
std::shared_ptr<platform::Picture> PenS();

std::shared_ptr<platform::Picture> DrawArrowSLeft();
std::shared_ptr<platform::Picture> DrawArrowSRight();
std::shared_ptr<platform::Picture> DrawArrowSUp();
std::shared_ptr<platform::Picture> DrawArrowSDown();
std::shared_ptr<platform::Picture> DrawTagOptionsTab();
std::shared_ptr<platform::Picture> DrawTagOptionsTabRecolor();
std::shared_ptr<platform::Picture> DrawPenS();

} // namespace AssetLibrary
