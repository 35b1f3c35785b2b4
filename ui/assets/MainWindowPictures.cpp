#include "ui/assets/MainWindowPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr platform::Colour kMainWindowInk = 0x000000;

struct MainWindowDrawing {
    std::shared_ptr<platform::Picture> picture;
    std::shared_ptr<platform::Graphics> g;
};

MainWindowDrawing StartMainWindowDrawing(int width, int height) {
    MainWindowDrawing drawing{platform::Picture::Create(width, height), nullptr};
    drawing.g = drawing.picture->Graphics();
    drawing.g->SetAntiAlias(true);
    drawing.g->SetForeColor(kMainWindowInk);
    return drawing;
}

// A ring with a bar through its middle, the product's mark.
std::shared_ptr<platform::Picture> DrawMainWindowLogo() {
    constexpr int kSize = 60;
    const auto [picture, g] = StartMainWindowDrawing(kSize, kSize);
    g->SetPenWidth(6);
    g->DrawOval(4, 4, kSize - 8, kSize - 8);
    g->FillRect(14, kSize / 2 - 4, kSize - 28, 8);
    return picture;
}

// A tray with an arrow rising out of it.
std::shared_ptr<platform::Picture> DrawExport() {
    const auto [picture, g] = StartMainWindowDrawing(24, 24);
    g->SetPenWidth(2);
    g->DrawLine(3, 14, 3, 21);
    g->DrawLine(3, 21, 20, 21);
    g->DrawLine(20, 21, 20, 14);
    g->DrawLine(12, 3, 12, 16);
    g->DrawLine(12, 3, 7, 8);
    g->DrawLine(12, 3, 17, 8);
    return picture;
}

// A cart: the basket, the handle and two wheels.
std::shared_ptr<platform::Picture> DrawCart() {
    const auto [picture, g] = StartMainWindowDrawing(24, 24);
    g->SetPenWidth(2);
    g->DrawLine(1, 3, 5, 3);
    g->DrawLine(5, 3, 8, 15);
    g->DrawLine(8, 15, 19, 15);
    g->DrawLine(19, 15, 22, 7);
    g->DrawLine(22, 7, 6, 7);
    g->FillOval(7, 18, 4, 4);
    g->FillOval(16, 18, 4, 4);
    return picture;
}

// A cog: a ring with eight teeth.
std::shared_ptr<platform::Picture> DrawSettings() {
    const auto [picture, g] = StartMainWindowDrawing(24, 24);
    g->SetPenWidth(3);
    g->DrawOval(6, 6, 12, 12);
    g->FillRect(10, 1, 4, 5);
    g->FillRect(10, 18, 4, 5);
    g->FillRect(1, 10, 5, 4);
    g->FillRect(18, 10, 5, 4);
    g->FillRect(4, 4, 3, 3);
    g->FillRect(17, 4, 3, 3);
    g->FillRect(4, 17, 3, 3);
    g->FillRect(17, 17, 3, 3);
    return picture;
}

// Soft grey diamonds on white, the home view's ground until a campaign replaces it.
std::shared_ptr<platform::Picture> DrawPattern() {
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    constexpr int kStep = 40;
    auto picture = platform::Picture::Create(kWidth, kHeight);
    const auto g = picture->Graphics();
    g->SetForeColor(0xFFFFFF);
    g->FillRect(0, 0, kWidth, kHeight);
    g->SetAntiAlias(true);
    g->SetForeColor(0xE6E9EC);
    for (int y = 0; y < kHeight; y += kStep)
        for (int x = (y / kStep) % 2 ? kStep / 2 : 0; x < kWidth; x += kStep)
            g->FillOval(x + kStep / 2 - 6, y + kStep / 2 - 6, 12, 12);
    return picture;
}

// Two chevrons pointing left in dark grey, drawn in their own colour: the wizards' Back button.
std::shared_ptr<platform::Picture> DrawDoubleArrowL() {
    const auto [picture, g] = StartMainWindowDrawing(20, 20);
    g->SetForeColor(0x333333);
    g->SetPenWidth(2);
    for (const int tip : {3, 10}) {
        g->DrawLine(tip + 7, 3, tip, 10);
        g->DrawLine(tip, 10, tip + 7, 17);
    }
    return picture;
}

const std::vector<DrawnPicture> kMainWindowPictures = {{"Orvix Vuzedido F.png", DrawMainWindowLogo},
                                                       {"Export_S.png", DrawExport},
                                                       {"Shoping Cart_S.png", DrawCart},
                                                       {"Settings_S.png", DrawSettings},
                                                       {"Pattern.png", DrawPattern},
                                                       {"Double Arrow L.png", DrawDoubleArrowL}};

} // namespace

const std::vector<DrawnPicture>& MainWindowPictureFiles() {
    return kMainWindowPictures;
}

std::shared_ptr<platform::Picture> OrvixVuzedidoF() {
    return KeptShipped("Orvix Vuzedido F.png");
}
std::shared_ptr<platform::Picture> ExportS() {
    return KeptShipped("Export_S.png");
}
std::shared_ptr<platform::Picture> ShopingCartS() {
    return KeptShipped("Shoping Cart_S.png");
}
std::shared_ptr<platform::Picture> SettingsS() {
    return KeptShipped("Settings_S.png");
}
std::shared_ptr<platform::Picture> PatternIcon() {
    return KeptShipped("Pattern.png");
}
std::shared_ptr<platform::Picture> DoubleArrowL() {
    return KeptShipped("Double Arrow L.png");
}

} // namespace AssetLibrary
