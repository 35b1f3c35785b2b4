#pragma once
// The shipped pictures the item controls' mini menus show. Each accessor opens its file from the
// program's resources on first use and keeps the picture for the run; a missing or unreadable
// file gives nothing, and the button then shows no icon. Least form until the asset library draws
// these pictures at build time: the files are not made yet. Main thread only.
#include <memory>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> CenterIcon();
std::shared_ptr<platform::Picture> CenterHorizIcon();
std::shared_ptr<platform::Picture> CenterVerticalIcon();
std::shared_ptr<platform::Picture> LeftIcon();
std::shared_ptr<platform::Picture> RightIcon();
std::shared_ptr<platform::Picture> BottomIcon();
std::shared_ptr<platform::Picture> TopIcon();
std::shared_ptr<platform::Picture> RotateIcon();
std::shared_ptr<platform::Picture> LayersIcon();
std::shared_ptr<platform::Picture> Center2Icon();
std::shared_ptr<platform::Picture> TextBold();
std::shared_ptr<platform::Picture> TextItalic();
std::shared_ptr<platform::Picture> TextSizeIcon();
std::shared_ptr<platform::Picture> EditImageIcon();

} // namespace AssetLibrary
