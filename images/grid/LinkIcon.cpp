#include "images/grid/LinkIcon.h"

#include "platform/Picture.h"

namespace AssetLibrary {

std::shared_ptr<platform::Picture> LinkIcon() {
    static const auto picture = DrawLinkIcon();
    return picture;
}

std::shared_ptr<platform::Picture> DrawLinkIcon() {
    constexpr platform::Colour kLinkColour = 0x666666;
    constexpr int kLinkWidth = 12;
    auto picture = platform::Picture::Create(kLinkIconWidth, kLinkIconHeight);
    // Two rectangular rings, the second overlapping the first by four pixels.
    for (const int left : {0, kLinkIconWidth - kLinkWidth}) {
        for (int x = left; x < left + kLinkWidth; ++x) {
            picture->SetPixel(x, 2, kLinkColour);
            picture->SetPixel(x, kLinkIconHeight - 3, kLinkColour);
        }
        for (int y = 2; y < kLinkIconHeight - 2; ++y) {
            picture->SetPixel(left, y, kLinkColour);
            picture->SetPixel(left + kLinkWidth - 1, y, kLinkColour);
        }
    }
    return picture;
}

} // namespace AssetLibrary
