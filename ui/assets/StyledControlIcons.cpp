#include "ui/assets/StyledControlIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PictureEffects.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kTabWidth = 41;
constexpr int kTabHeight = 155;
constexpr int kTabCorner = 14;

// The tab's shape, rounded on its left side only: its right edge joins the panel's content.
std::shared_ptr<platform::Picture> TabShape(int inset, platform::Colour colour) {
    auto picture = platform::Picture::Create(kTabWidth, kTabHeight);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(colour);
    g->FillRoundRect(inset, inset, kTabWidth + kTabCorner, kTabHeight - 2 * inset, kTabCorner, kTabCorner);
    return picture;
}

} // namespace

std::shared_ptr<platform::Picture> ArrowSLeft() {
    return KeptShipped(kArrowSLeftFile);
}

std::shared_ptr<platform::Picture> ArrowSRight() {
    return KeptShipped(kArrowSRightFile);
}

std::shared_ptr<platform::Picture> ArrowSUp() {
    return KeptShipped(kArrowSUpFile);
}

std::shared_ptr<platform::Picture> ArrowSDown() {
    return KeptShipped(kArrowSDownFile);
}

std::shared_ptr<platform::Picture> TagOptionsTab() {
    return KeptShipped(kTagOptionsTabFile);
}

std::shared_ptr<platform::Picture> TagOptionsTabRecolor() {
    return KeptShipped(kTagOptionsTabRecolorFile);
}

std::shared_ptr<platform::Picture> PenS() {
    return KeptShipped(kPenSFile);
}

std::shared_ptr<platform::Picture> DrawArrowSRight() {
    // 7 x 11: a two-pixel stroke out to the point in the middle row and back.
    constexpr int kWidth = 7;
    constexpr int kHeight = 11;
    auto picture = platform::Picture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const int x = y <= kHeight / 2 ? y : kHeight - 1 - y;
        picture->SetPixel(x, y, 0x000000);
        picture->SetPixel(x + 1, y, 0x000000);
    }
    return picture;
}

std::shared_ptr<platform::Picture> DrawArrowSDown() {
    return platform::RotatePicture(DrawArrowSRight(), 90, 0xFF000000);
}

std::shared_ptr<platform::Picture> DrawArrowSLeft() {
    return platform::RotatePicture(DrawArrowSRight(), 180, 0xFF000000);
}

std::shared_ptr<platform::Picture> DrawArrowSUp() {
    return platform::RotatePicture(DrawArrowSRight(), 270, 0xFF000000);
}

std::shared_ptr<platform::Picture> DrawTagOptionsTab() {
    return TabShape(0, 0xC6C6C6);
}

std::shared_ptr<platform::Picture> DrawTagOptionsTabRecolor() {
    return TabShape(1, 0x000000);
}

std::shared_ptr<platform::Picture> DrawPenS() {
    constexpr int kSize = 16;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(0x333333);
    g->SetPenWidth(3);
    g->DrawLine(4, 11, 12, 3);
    g->SetPenWidth(1);
    g->DrawLine(2, 13, 4, 11);
    return picture;
}

} // namespace AssetLibrary
