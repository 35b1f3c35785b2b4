#include "ui/assets/ImageFinderPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

#include <algorithm>

namespace AssetLibrary {
namespace {

constexpr int kImageFinderSize = 64;
constexpr platform::Colour kImageFinderGrey = 0x888888;
constexpr platform::Colour kBlue = 0x63A7C1;

// A face with a flat mouth between two raised hands.
std::shared_ptr<platform::Picture> DrawShrug() {
    const auto [picture, g] = StartSketch(kImageFinderSize, kImageFinderSize, kImageFinderGrey);
    g->SetPenWidth(3);
    g->DrawOval(18, 12, 28, 28);
    g->FillOval(25, 21, 4, 4);
    g->FillOval(35, 21, 4, 4);
    g->DrawLine(26, 32, 38, 32);
    for (const int side : {-1, 1}) {
        const int shoulder = 32 + side * 18;
        g->DrawLine(32 + side * 10, 46, shoulder, 40);
        g->DrawLine(shoulder, 40, shoulder + side * 6, 28);
    }
    return picture;
}

// A tick in a ring, in the theme blue, at the size given.
std::shared_ptr<platform::Picture> DrawCheckOfSize(int size) {
    const auto [picture, g] = StartSketch(size, size, kBlue);
    g->SetPenWidth(std::max(2, size / 12));
    g->DrawOval(2, 2, size - 4, size - 4);
    g->DrawLine(size * 5 / 18, size / 2, size * 4 / 9, size * 2 / 3);
    g->DrawLine(size * 4 / 9, size * 2 / 3, size * 3 / 4, size / 3);
    return picture;
}
std::shared_ptr<platform::Picture> DrawSuccess() {
    return DrawCheckOfSize(48);
}
std::shared_ptr<platform::Picture> DrawCheck64() {
    return DrawCheckOfSize(kImageFinderSize);
}

// A sheet with its corner folded, empty or with a mountain and a sun.
std::shared_ptr<platform::Picture> DrawBlankFile(bool image) {
    const auto [picture, g] = StartSketch(kImageFinderSize, kImageFinderSize, 0xFFFFFF);
    g->FillRect(14, 6, 26, 52);
    g->FillRect(14, 20, 36, 38);
    g->SetForeColor(kImageFinderGrey);
    g->SetPenWidth(2);
    g->DrawLine(14, 6, 40, 6);
    g->DrawLine(40, 6, 50, 16);
    g->DrawLine(50, 16, 50, 58);
    g->DrawLine(50, 58, 14, 58);
    g->DrawLine(14, 58, 14, 6);
    g->DrawLine(40, 6, 40, 16);
    g->DrawLine(40, 16, 50, 16);
    if (image) {
        g->FillOval(36, 24, 8, 8);
        g->DrawLine(18, 50, 28, 36);
        g->DrawLine(28, 36, 36, 46);
        g->DrawLine(36, 46, 40, 42);
        g->DrawLine(40, 42, 46, 50);
    }
    return picture;
}
std::shared_ptr<platform::Picture> DrawBlankFileOnly() {
    return DrawBlankFile(false);
}
std::shared_ptr<platform::Picture> DrawBlankImage() {
    return DrawBlankFile(true);
}

const std::vector<DrawnPicture> kImageFinderPictures = {
    {"shrug.png", DrawShrug},
    {"success.png", DrawSuccess},
    {"check-64-icon.png", DrawCheck64},
    {"BlankFileIcon2.png", DrawBlankFileOnly},
    {"BlankImageIcon2.png", DrawBlankImage},
};

} // namespace

const std::vector<DrawnPicture>& ImageFinderPictureFiles() {
    return kImageFinderPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> ShrugIcon() { return KeptShipped("shrug.png"); }
std::shared_ptr<platform::Picture> SuccessIcon() { return KeptShipped("success.png"); }
std::shared_ptr<platform::Picture> Check64Icon() { return KeptShipped("check-64-icon.png"); }
std::shared_ptr<platform::Picture> BlankFileIcon2() { return KeptShipped("BlankFileIcon2.png"); }
std::shared_ptr<platform::Picture> BlankImageIcon2() { return KeptShipped("BlankImageIcon2.png"); }
// clang-format on

} // namespace AssetLibrary
