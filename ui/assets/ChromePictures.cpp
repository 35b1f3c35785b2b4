#include "ui/assets/ChromePictures.h"

#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

#include <string>

namespace AssetLibrary {
namespace {

constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kGrey = 0x999999;
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kOrange = 0xE25F21;
constexpr platform::Colour kHeadline = 0x555555;
constexpr platform::Colour kDetail = 0x808080;
constexpr int kModuleSize = 40;
constexpr int kBadgeSize = 65;
constexpr platform::Size kSelectAModuleSize{600, 200};

struct ChromeDrawing {
    std::shared_ptr<platform::Picture> picture;
    std::shared_ptr<platform::Graphics> g;
};

ChromeDrawing StartChromeDrawing(int width, int height, platform::Colour ink) {
    ChromeDrawing drawing{platform::Picture::Create(width, height), nullptr};
    drawing.g = drawing.picture->Graphics();
    drawing.g->SetAntiAlias(true);
    drawing.g->SetForeColor(ink);
    drawing.g->SetPenWidth(2);
    return drawing;
}

// An open book: two pages meeting at the spine.
std::shared_ptr<platform::Picture> DrawAlbum(platform::Colour ink) {
    const auto [picture, g] = StartChromeDrawing(kModuleSize, kModuleSize, ink);
    g->DrawRect(3, 9, 16, 22);
    g->DrawRect(21, 9, 16, 22);
    g->FillRect(19, 9, 2, 22);
    return picture;
}

// A web page holding three pictures of different sizes.
std::shared_ptr<platform::Picture> DrawCollage(platform::Colour ink) {
    const auto [picture, g] = StartChromeDrawing(kModuleSize, kModuleSize, ink);
    g->DrawRect(3, 5, 34, 30);
    g->FillRect(7, 9, 14, 22);
    g->FillRect(23, 9, 10, 10);
    g->FillRect(23, 21, 10, 10);
    return picture;
}

// A photograph with a mark in its lower corner.
std::shared_ptr<platform::Picture> DrawBrander(platform::Colour ink) {
    const auto [picture, g] = StartChromeDrawing(kModuleSize, kModuleSize, ink);
    g->DrawRect(3, 7, 34, 26);
    g->DrawLine(7, 27, 15, 17);
    g->DrawLine(15, 17, 21, 23);
    g->FillOval(25, 21, 8, 8);
    return picture;
}

// Three frames hanging on a wall.
std::shared_ptr<platform::Picture> DrawGallery(platform::Colour ink) {
    const auto [picture, g] = StartChromeDrawing(kModuleSize, kModuleSize, ink);
    g->DrawRect(3, 11, 10, 14);
    g->DrawRect(15, 7, 10, 22);
    g->DrawRect(27, 11, 10, 14);
    g->DrawLine(2, 35, 38, 35);
    return picture;
}

// A triangle pointing up, filled row by row.
std::shared_ptr<platform::Picture> DrawUpArrow(int width, int height, platform::Colour ink = kBlack) {
    const auto [picture, g] = StartChromeDrawing(width, height, ink);
    g->SetAntiAlias(false);
    g->SetPenWidth(1);
    for (int y = 0; y < height; ++y) {
        const int half = (y + 1) * width / (2 * height);
        g->DrawLine(width / 2 - half, y, width / 2 + half, y);
    }
    return picture;
}

// A page with a plus.
std::shared_ptr<platform::Picture> DrawNew() {
    const auto [picture, g] = StartChromeDrawing(kModuleSize, kModuleSize, kBlack);
    g->DrawRoundRect(3, 3, 34, 34, 8, 8);
    g->FillRect(18, 10, 4, 20);
    g->FillRect(10, 18, 20, 4);
    return picture;
}

// Two overlapping sheets.
std::shared_ptr<platform::Picture> DrawDuplicate() {
    const auto [picture, g] = StartChromeDrawing(20, 20, kGrey);
    g->DrawRect(2, 2, 11, 11);
    g->DrawRect(7, 7, 11, 11);
    return picture;
}

// A bin with its lid.
std::shared_ptr<platform::Picture> DrawDelete() {
    const auto [picture, g] = StartChromeDrawing(20, 20, kGrey);
    g->DrawLine(3, 5, 17, 5);
    g->DrawLine(8, 2, 12, 2);
    g->DrawRect(5, 7, 10, 11);
    g->DrawLine(10, 9, 10, 16);
    return picture;
}

// A module's picture in white on an orange tile, for the about box.
std::shared_ptr<platform::Picture>
DrawBadge(std::shared_ptr<platform::Picture> (*drawModule)(platform::Colour)) {
    const auto [picture, g] = StartChromeDrawing(kBadgeSize, kBadgeSize, kOrange);
    g->FillRoundRect(0, 0, kBadgeSize, kBadgeSize, 16, 16);
    const int inset = (kBadgeSize - kModuleSize) / 2;
    g->DrawPicture(*drawModule(kWhite), inset, inset);
    return picture;
}

void DrawCentred(platform::Graphics& g, const std::string& text, int baseline) {
    g.DrawString(text, (g.Width() - g.StringWidth(text)) / 2.0, baseline);
}

// An arrow up to the main top bar, the invitation and the four module pictures in grey.
std::shared_ptr<platform::Picture> DrawSelectAModule() {
    const auto [picture, g] = StartChromeDrawing(kSelectAModuleSize.Width, kSelectAModuleSize.Height, kGrey);
    const int centre = kSelectAModuleSize.Width / 2;
    g->DrawPicture(*DrawUpArrow(24, 13, kGrey), centre - 12, 0);
    g->FillRect(centre - 1, 12, 3, 22);
    g->SetForeColor(kHeadline);
    g->SetTextSize(30);
    g->SetBold(true);
    DrawCentred(*g, "Select a module above", 80);
    g->SetBold(false);
    constexpr int kGap = 30;
    int left = centre - (4 * kModuleSize + 3 * kGap) / 2;
    for (const auto draw : {DrawAlbum, DrawCollage, DrawBrander, DrawGallery}) {
        g->DrawPicture(*draw(kGrey), left, 100);
        left += kModuleSize + kGap;
    }
    g->SetForeColor(kDetail);
    g->SetTextSize(14);
    DrawCentred(*g, "Albums, collages, branded images and galleries start in the bar above.", 180);
    return picture;
}

const std::vector<DrawnPicture> kChromePictures = {
    {"AB_Black.png", [] { return DrawAlbum(kBlack); }},
    {"AB_Grey.png", [] { return DrawAlbum(kGrey); }},
    {"BC_Black.png", [] { return DrawCollage(kBlack); }},
    {"BC_Grey.png", [] { return DrawCollage(kGrey); }},
    {"GD_Black.png", [] { return DrawGallery(kBlack); }},
    {"GD_Grey.png", [] { return DrawGallery(kGrey); }},
    {"IB_Black.png", [] { return DrawBrander(kBlack); }},
    {"IB_Grey.png", [] { return DrawBrander(kGrey); }},
    {"Module_Arrow_Shadow.png", [] { return DrawUpArrow(24, 13); }},
    {"Module_Arrow_Base.png", [] { return DrawUpArrow(20, 11); }},
    {"New Album.png", DrawNew},
    {"Duplicate Album.png", DrawDuplicate},
    {"Delete Album.png", DrawDelete},
    {"ab_65.png", [] { return DrawBadge(DrawAlbum); }},
    {"bc_65.png", [] { return DrawBadge(DrawCollage); }},
    {"gd_65.png", [] { return DrawBadge(DrawGallery); }},
    {"ib_65.png", [] { return DrawBadge(DrawBrander); }},
    {"Select A Module.png", DrawSelectAModule}};

} // namespace

const std::vector<DrawnPicture>& ChromePictureFiles() {
    return kChromePictures;
}

std::shared_ptr<platform::Picture> ABBlack() {
    return KeptShipped("AB_Black.png");
}
std::shared_ptr<platform::Picture> ABGrey() {
    return KeptShipped("AB_Grey.png");
}
std::shared_ptr<platform::Picture> BCBlack() {
    return KeptShipped("BC_Black.png");
}
std::shared_ptr<platform::Picture> BCGrey() {
    return KeptShipped("BC_Grey.png");
}
std::shared_ptr<platform::Picture> GDBlack() {
    return KeptShipped("GD_Black.png");
}
std::shared_ptr<platform::Picture> GDGrey() {
    return KeptShipped("GD_Grey.png");
}
std::shared_ptr<platform::Picture> IBBlack() {
    return KeptShipped("IB_Black.png");
}
std::shared_ptr<platform::Picture> IBGrey() {
    return KeptShipped("IB_Grey.png");
}
std::shared_ptr<platform::Picture> ModuleArrowShadow() {
    return KeptShipped("Module_Arrow_Shadow.png");
}
std::shared_ptr<platform::Picture> ModuleArrowBase() {
    return KeptShipped("Module_Arrow_Base.png");
}
std::shared_ptr<platform::Picture> NewAlbumIcon() {
    return KeptShipped("New Album.png");
}
std::shared_ptr<platform::Picture> DuplicateAlbumIcon() {
    return KeptShipped("Duplicate Album.png");
}
std::shared_ptr<platform::Picture> DeleteAlbumIcon() {
    return KeptShipped("Delete Album.png");
}
std::shared_ptr<platform::Picture> AB65() {
    return KeptShipped("ab_65.png");
}
std::shared_ptr<platform::Picture> BC65() {
    return KeptShipped("bc_65.png");
}
std::shared_ptr<platform::Picture> GD65() {
    return KeptShipped("gd_65.png");
}
std::shared_ptr<platform::Picture> IB65() {
    return KeptShipped("ib_65.png");
}
std::shared_ptr<platform::Picture> SelectAModule() {
    return KeptShipped("Select A Module.png");
}

} // namespace AssetLibrary
