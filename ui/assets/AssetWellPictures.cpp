#include "ui/assets/AssetWellPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kSize = 32;
constexpr platform::Colour kInk = 0x333333;

// Two overlapping photographs, each with a mountain.
std::shared_ptr<platform::Picture> DrawImages() {
    const auto [picture, g] = StartSketch(kSize, kSize, kInk);
    g->SetPenWidth(2);
    g->DrawRect(9, 4, 20, 16);
    g->FillRect(3, 11, 20, 17);
    g->SetForeColor(0xFFFFFF);
    g->FillRect(5, 13, 16, 13);
    g->SetForeColor(kInk);
    g->DrawLine(6, 24, 11, 18);
    g->DrawLine(11, 18, 15, 22);
    g->DrawLine(15, 22, 17, 20);
    g->DrawLine(17, 20, 20, 24);
    return picture;
}

// A square tile of a repeated motif: four small diamonds in a frame.
std::shared_ptr<platform::Picture> DrawPatterns() {
    const auto [picture, g] = StartSketch(kSize, kSize, kInk);
    g->SetPenWidth(2);
    g->DrawRect(3, 3, 26, 26);
    for (const int x : {10, 21})
        for (const int y : {10, 21}) {
            g->DrawLine(x, y - 4, x + 4, y);
            g->DrawLine(x + 4, y, x, y + 4);
            g->DrawLine(x, y + 4, x - 4, y);
            g->DrawLine(x - 4, y, x, y - 4);
        }
    return picture;
}

// A sofa under a framed picture on a wall.
std::shared_ptr<platform::Picture> DrawRooms() {
    const auto [picture, g] = StartSketch(kSize, kSize, kInk);
    g->SetPenWidth(2);
    g->DrawRect(10, 3, 12, 9);
    g->FillRoundRect(5, 17, 22, 7, 4, 4);
    g->FillRoundRect(3, 20, 5, 8, 3, 3);
    g->FillRoundRect(24, 20, 5, 8, 3, 3);
    g->FillRect(6, 24, 20, 3);
    g->DrawLine(0, 30, 31, 30);
    return picture;
}

// A room's outline with a plus: the panel that adds a client's room.
std::shared_ptr<platform::Picture> DrawAddClientRoom() {
    constexpr int kPanel = 64;
    const auto [picture, g] = StartSketch(kPanel, kPanel, kInk);
    g->SetPenWidth(3);
    g->DrawRect(6, 10, 52, 40);
    g->DrawLine(6, 40, 58, 40);
    g->FillRect(29, 18, 6, 18);
    g->FillRect(23, 24, 18, 6);
    return picture;
}

// A tick in a filled disc, or the disc's outline alone.
std::shared_ptr<platform::Picture> DrawCheck(bool filled) {
    constexpr int kMark = 20;
    const auto [picture, g] = StartSketch(kMark, kMark, 0x63A7C1);
    g->SetPenWidth(2);
    if (!filled) {
        g->SetForeColor(0x999999);
        g->DrawOval(1, 1, kMark - 2, kMark - 2);
        return picture;
    }
    g->FillOval(0, 0, kMark, kMark);
    g->SetForeColor(0xFFFFFF);
    g->DrawLine(5, 10, 8, 14);
    g->DrawLine(8, 14, 15, 6);
    return picture;
}
std::shared_ptr<platform::Picture> DrawCheckFilled() {
    return DrawCheck(true);
}
std::shared_ptr<platform::Picture> DrawCheckOutline() {
    return DrawCheck(false);
}

// Two chain links pulled apart, in red.
std::shared_ptr<platform::Picture> DrawBadLink() {
    const auto [picture, g] = StartSketch(20, 10, 0xC0392B);
    g->SetPenWidth(2);
    g->DrawRoundRect(1, 2, 8, 6, 4, 4);
    g->DrawRoundRect(11, 2, 8, 6, 4, 4);
    return picture;
}

// Two rectangular chain rings, the second overlapping the first by four pixels, in grey: the
// link between two images of one group in the image grid, whose width is the grids' gap.
std::shared_ptr<platform::Picture> DrawLink() {
    constexpr platform::Colour kLinkColour = 0x666666;
    constexpr int kRing = 12;
    auto picture = platform::Picture::Create(kLinkIconWidth, kLinkIconHeight);
    for (const int left : {0, kLinkIconWidth - kRing}) {
        for (int x = left; x < left + kRing; ++x) {
            picture->SetPixel(x, 2, kLinkColour);
            picture->SetPixel(x, kLinkIconHeight - 3, kLinkColour);
        }
        for (int y = 2; y < kLinkIconHeight - 2; ++y) {
            picture->SetPixel(left, y, kLinkColour);
            picture->SetPixel(left + kRing - 1, y, kLinkColour);
        }
    }
    return picture;
}

const std::vector<DrawnPicture> kPictures = {
    {"Link.png", DrawLink},
    {"Images Icon.png", DrawImages},
    {"Patterns Icon.png", DrawPatterns},
    {"Rooms Icon.png", DrawRooms},
    {"Add Client Room.png", DrawAddClientRoom},
    {"check-icon.png", DrawCheckFilled},
    {"check-outline.png", DrawCheckOutline},
    {"BadLinkIcon.png", DrawBadLink},
};

} // namespace

const std::vector<DrawnPicture>& AssetWellPictureFiles() {
    return kPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> ImagesIcon() { return KeptShipped("Images Icon.png"); }
std::shared_ptr<platform::Picture> PatternsIcon() { return KeptShipped("Patterns Icon.png"); }
std::shared_ptr<platform::Picture> RoomsIcon() { return KeptShipped("Rooms Icon.png"); }
std::shared_ptr<platform::Picture> AddClientRoom() { return KeptShipped("Add Client Room.png"); }
std::shared_ptr<platform::Picture> CheckIcon() { return KeptShipped("check-icon.png"); }
std::shared_ptr<platform::Picture> CheckOutline() { return KeptShipped("check-outline.png"); }
std::shared_ptr<platform::Picture> BadLinkIcon() { return KeptShipped("BadLinkIcon.png"); }
std::shared_ptr<platform::Picture> LinkIcon() { return KeptShipped("Link.png"); }
// clang-format on

} // namespace AssetLibrary
