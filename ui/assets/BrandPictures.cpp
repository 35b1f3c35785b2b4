#include "ui/assets/BrandPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

// The program's mark: a framed square with a leaf-like stroke across it and a bar beneath, on a
// transparent ground, 300 x 120, in the ink given.
std::shared_ptr<platform::Picture> DrawBrandLogo(platform::Colour ink) {
    const auto [picture, g] = StartSketch(300, 120, ink);
    g->SetPenWidth(8);
    g->DrawRoundRect(10, 10, 100, 100, 24, 24);
    g->FillOval(34, 34, 52, 52);
    g->FillRect(130, 30, 150, 16);
    g->FillRect(130, 62, 110, 10);
    g->FillRect(130, 84, 130, 10);
    return picture;
}
std::shared_ptr<platform::Picture> DrawLogoWhite() {
    return DrawBrandLogo(0xFFFFFF);
}
std::shared_ptr<platform::Picture> DrawLogoBlack() {
    return DrawBrandLogo(0x000000);
}

// A camera outline: a rounded body, its lens and the viewfinder dot.
std::shared_ptr<platform::Picture> DrawCamera() {
    constexpr int kSize = 48;
    const auto [picture, g] = StartSketch(kSize, kSize, 0x333333);
    g->SetPenWidth(4);
    g->DrawRoundRect(4, 4, 40, 40, 14, 14);
    g->DrawOval(14, 14, 20, 20);
    g->FillOval(33, 9, 5, 5);
    return picture;
}

// The share button: a rounded square with a white arrow leaving a tray, 144 pixels.
std::shared_ptr<platform::Picture> DrawShare(platform::Colour fill) {
    constexpr int kSize = 144;
    const auto [picture, g] = StartSketch(kSize, kSize, fill);
    g->FillRoundRect(0, 0, kSize, kSize, 28, 28);
    g->SetForeColor(0xFFFFFF);
    g->SetPenWidth(12);
    g->DrawLine(72, 30, 72, 90);
    g->DrawLine(48, 54, 72, 30);
    g->DrawLine(72, 30, 96, 54);
    g->DrawLine(36, 80, 36, 114);
    g->DrawLine(36, 114, 108, 114);
    g->DrawLine(108, 114, 108, 80);
    return picture;
}
std::shared_ptr<platform::Picture> DrawShareNormal() {
    return DrawShare(0x3B5998);
}
std::shared_ptr<platform::Picture> DrawShareHover() {
    return DrawShare(0x5B79B8);
}

const std::vector<DrawnPicture> kBrandPictures = {
    {"Vuzedido-Logo-White.png", DrawLogoWhite},
    {"Vuzedido-Logo-Black.png", DrawLogoBlack},
    {"instagram.png", DrawCamera},
    {"FB-f-Logo__blue_144.png", DrawShareNormal},
    {"FB-f-Logo_blue_mouseover_144.png", DrawShareHover},
};

} // namespace

const std::vector<DrawnPicture>& BrandPictureFiles() {
    return kBrandPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> ZudodaduLogoWhite() { return KeptShipped("Vuzedido-Logo-White.png"); }
std::shared_ptr<platform::Picture> ZudodaduLogoBlack() { return KeptShipped("Vuzedido-Logo-Black.png"); }
std::shared_ptr<platform::Picture> InstagramIcon() { return KeptShipped("instagram.png"); }
std::shared_ptr<platform::Picture> FBFLogoBlue144() { return KeptShipped("FB-f-Logo__blue_144.png"); }
std::shared_ptr<platform::Picture> FBFLogoBlueMouseover144() { return KeptShipped("FB-f-Logo_blue_mouseover_144.png"); }
// clang-format on

} // namespace AssetLibrary
