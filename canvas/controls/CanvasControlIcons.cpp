#include "canvas/controls/CanvasControlIcons.h"

#include "ui/assets/ShippedIcons.h"

#include <map>
#include <string>

namespace AssetLibrary {

namespace {

// Opened once: a file missing at the first use stays missing for the run.
std::shared_ptr<platform::Picture> Kept(const char* file) {
    static std::map<std::string, std::shared_ptr<platform::Picture>> opened;
    const auto found = opened.find(file);
    if (found != opened.end())
        return found->second;
    return opened[file] = OpenShipped(file);
}

} // namespace

std::shared_ptr<platform::Picture> CenterIcon() {
    return Kept("center.png");
}
std::shared_ptr<platform::Picture> CenterHorizIcon() {
    return Kept("center-horiz.png");
}
std::shared_ptr<platform::Picture> CenterVerticalIcon() {
    return Kept("center-vertical.png");
}
std::shared_ptr<platform::Picture> LeftIcon() {
    return Kept("left.png");
}
std::shared_ptr<platform::Picture> RightIcon() {
    return Kept("right.png");
}
std::shared_ptr<platform::Picture> BottomIcon() {
    return Kept("bottom.png");
}
std::shared_ptr<platform::Picture> TopIcon() {
    return Kept("top.png");
}
std::shared_ptr<platform::Picture> RotateIcon() {
    return Kept("RotateIcon.png");
}
std::shared_ptr<platform::Picture> LayersIcon() {
    return Kept("Layers.png");
}
std::shared_ptr<platform::Picture> Center2Icon() {
    return Kept("Center2.png");
}
std::shared_ptr<platform::Picture> TextBold() {
    return Kept("Text-bold.png");
}
std::shared_ptr<platform::Picture> TextItalic() {
    return Kept("Text-italic.png");
}
std::shared_ptr<platform::Picture> TextSizeIcon() {
    return Kept("Text Size.png");
}
std::shared_ptr<platform::Picture> EditImageIcon() {
    return Kept("Edit Image.png");
}

} // namespace AssetLibrary
