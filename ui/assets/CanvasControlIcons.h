#pragma once
// The pictures of the canvas item controls' mini menus: the drop-zone control's column (external
// edit, layering, shuffle, alignment, background colour, colour filter, style tools, rows or
// columns, lock, help), the image-frame control's row and sliders (flip, opacity, zoom, tilt) and
// the text control's buttons (bold, italic, size, rotation and the seven box alignments) and the
// drop-zone control's image alignments.
// Each is a black shape on a transparent ground, 32 pixels square, so that the mini-menu buttons
// can tint it. The accessors open the files the build drew (MakeShippedIcons, with the drawings
// listed by CanvasControlPictureFiles) on first use and keep them for the run; a missing file
// gives nothing and the button shows no icon. Main thread only.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> EditImageIcon();
std::shared_ptr<platform::Picture> LayersIcon();
std::shared_ptr<platform::Picture> ShuffleIcon();
// The album planner tile's drag handle, automatic design and quick design picker.
std::shared_ptr<platform::Picture> PlannerNavigation();
std::shared_ptr<platform::Picture> PlannerAutoDesign();
std::shared_ptr<platform::Picture> LayoutsIcon();
std::shared_ptr<platform::Picture> Center2Icon();
std::shared_ptr<platform::Picture> BackgroundColorIcon();
std::shared_ptr<platform::Picture> ImagezoneBlackandwhite();
std::shared_ptr<platform::Picture> ToolsIcon();
std::shared_ptr<platform::Picture> ColumnsIcon3();
std::shared_ptr<platform::Picture> RowsIcon3();
std::shared_ptr<platform::Picture> RotateIcon();
std::shared_ptr<platform::Picture> HelpIcon();
std::shared_ptr<platform::Picture> FlipDesignIcon();
std::shared_ptr<platform::Picture> DropzoneBring2front();
std::shared_ptr<platform::Picture> ImagezoneZoom();
std::shared_ptr<platform::Picture> ImageRotation();
std::shared_ptr<platform::Picture> CenterIcon();
std::shared_ptr<platform::Picture> CenterHorizIcon();
std::shared_ptr<platform::Picture> CenterVerticalIcon();
std::shared_ptr<platform::Picture> LeftIcon();
std::shared_ptr<platform::Picture> RightIcon();
std::shared_ptr<platform::Picture> BottomIcon();
std::shared_ptr<platform::Picture> TopIcon();
std::shared_ptr<platform::Picture> TextBold();
std::shared_ptr<platform::Picture> TextItalic();
std::shared_ptr<platform::Picture> TextSizeIcon();
std::shared_ptr<platform::Picture> ImagesCenterIcon();
std::shared_ptr<platform::Picture> ImagesLeftIcon();
std::shared_ptr<platform::Picture> ImagesRightIcon();
std::shared_ptr<platform::Picture> ImagesBottomIcon();
std::shared_ptr<platform::Picture> ImagesTopIcon();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& CanvasControlPictureFiles();

} // namespace AssetLibrary
