#include "ui/assets/DropZoneIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace AssetLibrary {

namespace {

constexpr int kSize = 24;
constexpr platform::Colour kInk = 0x333333;

// Where the filled block sits in the outline: -1 at the start, 0 in the middle, 1 at the end of
// each axis.
struct Placement {
    int x = 0;
    int y = 0;
};

// The page (zone icons) or the zone (image icons, drawn with a thinner frame and a smaller
// block) with the block placed inside it.
std::shared_ptr<platform::Picture> DrawPlacement(Placement placement, bool images) {
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetForeColor(kInk);
    g->SetPenWidth(images ? 1 : 2);
    g->DrawRect(1, 1, kSize - 2, kSize - 2);
    const int block = images ? 8 : 10;
    const int inset = 4;
    const auto position = [&](int where) {
        return where < 0 ? inset : where > 0 ? kSize - inset - block : (kSize - block) / 2;
    };
    g->FillRect(position(placement.x), position(placement.y), block, block);
    return picture;
}

} // namespace

std::shared_ptr<platform::Picture> ImagesCenterIcon() {
    static const auto picture = DrawPlacement({0, 0}, true);
    return picture;
}
std::shared_ptr<platform::Picture> ImagesLeftIcon() {
    static const auto picture = DrawPlacement({-1, 0}, true);
    return picture;
}
std::shared_ptr<platform::Picture> ImagesRightIcon() {
    static const auto picture = DrawPlacement({1, 0}, true);
    return picture;
}
std::shared_ptr<platform::Picture> ImagesBottomIcon() {
    static const auto picture = DrawPlacement({0, 1}, true);
    return picture;
}
std::shared_ptr<platform::Picture> ImagesTopIcon() {
    static const auto picture = DrawPlacement({0, -1}, true);
    return picture;
}

} // namespace AssetLibrary
