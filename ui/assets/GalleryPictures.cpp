#include "ui/assets/GalleryPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

#include <cmath>
#include <numbers>

namespace AssetLibrary {
namespace {

constexpr platform::Colour kGalleryOrange = 0xE25F21;
constexpr platform::Colour kDark = 0x333333;

// A cog: a ring with eight teeth around a hole, 65 pixels.
std::shared_ptr<platform::Picture> DrawSettings65() {
    constexpr int kSize = 65;
    constexpr int kCentre = kSize / 2;
    const auto [picture, g] = StartSketch(kSize, kSize, kDark);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double a = tooth * std::numbers::pi / 4;
        const int x = kCentre + static_cast<int>(std::lround(24 * std::cos(a)));
        const int y = kCentre + static_cast<int>(std::lround(24 * std::sin(a)));
        g->FillOval(x - 7, y - 7, 14, 14);
    }
    g->FillOval(kCentre - 22, kCentre - 22, 44, 44);
    g->SetForeColor(0xFFFFFF);
    g->FillOval(kCentre - 9, kCentre - 9, 18, 18);
    return picture;
}

// One to three stacked bars: the pricing tier of a product row.
std::shared_ptr<platform::Picture> DrawTier(int tier) {
    constexpr int kSize = 24;
    const auto [picture, g] = StartSketch(kSize, kSize, 0xCCCCCC);
    for (int bar = 0; bar < 3; ++bar) {
        g->SetForeColor(bar < tier ? kGalleryOrange : 0xCCCCCC);
        const int height = 8 + 6 * bar;
        g->FillRect(2 + 7 * bar, kSize - height, 6, height);
    }
    return picture;
}
template <int Tier> std::shared_ptr<platform::Picture> DrawTierOf() {
    return DrawTier(Tier);
}

// A page 8 x 10 inches at 300 pixels per inch: a light ground with the program's colour band,
// on the cover across the lower third, on the back cover narrow at the foot.
std::shared_ptr<platform::Picture> DrawProoferPage(bool cover) {
    constexpr int kWidth = 2400;
    constexpr int kHeight = 3000;
    auto picture = platform::Picture::Create(kWidth, kHeight, 32);
    const auto g = picture->Graphics();
    g->SetForeColor(0xF7F5F1);
    g->FillRect(0, 0, kWidth, kHeight);
    g->SetForeColor(kGalleryOrange);
    if (cover) {
        g->FillRect(0, kHeight * 2 / 3, kWidth, 240);
        g->SetForeColor(kDark);
        g->FillRect(300, kHeight * 2 / 3 + 360, kWidth - 600, 24);
    } else {
        g->FillRect(0, kHeight - 160, kWidth, 160);
    }
    return picture;
}
std::shared_ptr<platform::Picture> DrawProoferCover() {
    return DrawProoferPage(true);
}
std::shared_ptr<platform::Picture> DrawProoferBackCover() {
    return DrawProoferPage(false);
}

// A soft grey studio wall, lighter in the middle, 10 : 7.
std::shared_ptr<platform::Picture> DrawProoferBackdrop() {
    constexpr int kWidth = 3000;
    constexpr int kHeight = 2100;
    auto picture = platform::Picture::Create(kWidth, kHeight, 32);
    const auto g = picture->Graphics();
    for (int y = 0; y < kHeight; y += 6) {
        const double t = std::abs(y - kHeight / 2.0) / (kHeight / 2.0);
        const int shade = 236 - static_cast<int>(28 * t * t);
        g->SetForeColor(platform::RGB(shade, shade, shade - 4));
        g->FillRect(0, y, kWidth, 6);
    }
    return picture;
}

const std::vector<DrawnPicture> kGalleryPictures = {
    {"settings_65.png", DrawSettings65},
    {"ProdcutTiers-1.png", DrawTierOf<1>},
    {"ProdcutTiers-2.png", DrawTierOf<2>},
    {"ProdcutTiers-3.png", DrawTierOf<3>},
    {"GDProoferCover.png", DrawProoferCover},
    {"GDProoferBackCover.png", DrawProoferBackCover},
    {"GDProoferBackdrop.png", DrawProoferBackdrop},
};

} // namespace

const std::vector<DrawnPicture>& GalleryPictureFiles() {
    return kGalleryPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> Settings65() { return KeptShipped("settings_65.png"); }
std::shared_ptr<platform::Picture> ProdcutTiers1() { return KeptShipped("ProdcutTiers-1.png"); }
std::shared_ptr<platform::Picture> ProdcutTiers2() { return KeptShipped("ProdcutTiers-2.png"); }
std::shared_ptr<platform::Picture> ProdcutTiers3() { return KeptShipped("ProdcutTiers-3.png"); }
std::shared_ptr<platform::Picture> GDProoferCover() { return KeptShipped("GDProoferCover.png"); }
std::shared_ptr<platform::Picture> GDProoferBackCover() { return KeptShipped("GDProoferBackCover.png"); }
std::shared_ptr<platform::Picture> GDProoferBackdrop() { return KeptShipped("GDProoferBackdrop.png"); }
// clang-format on

} // namespace AssetLibrary
