#include "ui/assets/StyledButtonPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr platform::Colour kStyledButtonInk = 0x000000;
constexpr int kOutlinePen = 2;

enum class Piece { Left, Center, Right };

// A transparent picture and its drawing, smoothed, in the ink given.
struct ButtonDrawing {
    std::shared_ptr<platform::Picture> picture;
    std::shared_ptr<platform::Graphics> g;
};
ButtonDrawing StartButtonDrawing(int width, int height, platform::Colour ink = kStyledButtonInk) {
    ButtonDrawing drawing{platform::Picture::Create(width, height), nullptr};
    drawing.g = drawing.picture->Graphics();
    drawing.g->SetAntiAlias(true);
    drawing.g->SetForeColor(ink);
    return drawing;
}

// One piece of a capsule of height h: the caps are the halves of an h-wide circle (or ring), the
// middle one pixel of the bar (or of its top and bottom edges).
std::shared_ptr<platform::Picture> DrawCapsulePiece(int h, Piece piece, bool outline) {
    const int width = piece == Piece::Center ? 1 : h / 2;
    const auto [picture, g] = StartButtonDrawing(width, h);
    if (piece == Piece::Center) {
        if (outline) {
            g->FillRect(0, 0, 1, kOutlinePen);
            g->FillRect(0, h - kOutlinePen, 1, kOutlinePen);
        } else {
            g->FillRect(0, 0, 1, h);
        }
        return picture;
    }
    const int x = piece == Piece::Left ? 0 : width - h;
    if (outline) {
        g->SetPenWidth(kOutlinePen);
        g->DrawOval(x + 1, 1, h - kOutlinePen, h - kOutlinePen);
    } else {
        g->FillOval(x, 0, h, h);
    }
    return picture;
}

template <int Height, Piece Which, bool Outline> std::shared_ptr<platform::Picture> DrawCapsule() {
    return DrawCapsulePiece(Height, Which, Outline);
}

constexpr int kCircleSize = 40;

std::shared_ptr<platform::Picture> DrawDisc() {
    const auto [picture, g] = StartButtonDrawing(kCircleSize, kCircleSize);
    g->FillOval(0, 0, kCircleSize, kCircleSize);
    return picture;
}

std::shared_ptr<platform::Picture> DrawRing() {
    const auto [picture, g] = StartButtonDrawing(kCircleSize, kCircleSize);
    g->SetPenWidth(kOutlinePen);
    g->DrawOval(1, 1, kCircleSize - kOutlinePen, kCircleSize - kOutlinePen);
    return picture;
}

// A chevron 10 wide and 18 high pointing right, or mirrored to point left.
std::shared_ptr<platform::Picture> DrawArrow(bool right) {
    constexpr int kWidth = 10;
    constexpr int kHeight = 18;
    const auto [picture, g] = StartButtonDrawing(kWidth, kHeight);
    g->SetPenWidth(3);
    const int tip = right ? kWidth - 2 : 1;
    const int back = right ? 1 : kWidth - 2;
    g->DrawLine(back, 1, tip, kHeight / 2);
    g->DrawLine(tip, kHeight / 2, back, kHeight - 2);
    return picture;
}
std::shared_ptr<platform::Picture> DrawArrowRight() {
    return DrawArrow(true);
}
std::shared_ptr<platform::Picture> DrawArrowLeft() {
    return DrawArrow(false);
}

// A ring with an "i" in it, 40 pixels, in the colour given.
std::shared_ptr<platform::Picture> DrawInfo(platform::Colour colour) {
    const auto [picture, g] = StartButtonDrawing(kCircleSize, kCircleSize, colour);
    g->SetPenWidth(3);
    g->DrawOval(2, 2, kCircleSize - 4, kCircleSize - 4);
    g->FillOval(17, 8, 6, 6);
    g->FillRect(17, 17, 6, 15);
    return picture;
}
std::shared_ptr<platform::Picture> DrawInfoBlack() {
    return DrawInfo(0x000000);
}
std::shared_ptr<platform::Picture> DrawInfoWhite() {
    return DrawInfo(0xFFFFFF);
}

std::shared_ptr<platform::Picture> DrawCloseCross() {
    constexpr int kSize = 16;
    const auto [picture, g] = StartButtonDrawing(kSize, kSize);
    g->SetPenWidth(2);
    g->DrawLine(2, 2, kSize - 3, kSize - 3);
    g->DrawLine(kSize - 3, 2, 2, kSize - 3);
    return picture;
}

// A padlock: a body under a shackle, closed (both legs in the body) or open (the shackle lifted
// and its left leg out).
std::shared_ptr<platform::Picture> DrawLock(bool closed) {
    constexpr int kWidth = 16;
    constexpr int kHeight = 20;
    const auto [picture, g] = StartButtonDrawing(kWidth, kHeight);
    g->SetPenWidth(2);
    if (closed)
        g->DrawOval(4, 1, 8, 14);
    else
        g->DrawOval(8, 0, 8, 12);
    g->FillRect(1, 9, 14, 11);
    return picture;
}
std::shared_ptr<platform::Picture> DrawLockClosed() {
    return DrawLock(true);
}
std::shared_ptr<platform::Picture> DrawLockOpen() {
    return DrawLock(false);
}

// A camera's aperture: a ring around a disc.
std::shared_ptr<platform::Picture> DrawButtonLogo() {
    constexpr int kSize = 65;
    const auto [picture, g] = StartButtonDrawing(kSize, kSize);
    g->SetPenWidth(6);
    g->DrawOval(4, 4, kSize - 8, kSize - 8);
    g->FillOval(20, 20, kSize - 40, kSize - 40);
    return picture;
}

const std::vector<DrawnPicture> kStyledButtonPictures = {
    {"Capsule_S Left Edge (Fill).png", DrawCapsule<20, Piece::Left, false>},
    {"Capsule_S Center (Fill).png", DrawCapsule<20, Piece::Center, false>},
    {"Capsule_S Right Edge (Fill).png", DrawCapsule<20, Piece::Right, false>},
    {"Capsule_M Left Edge (Fill).png", DrawCapsule<30, Piece::Left, false>},
    {"Capsule_M Center (Fill).png", DrawCapsule<30, Piece::Center, false>},
    {"Capsule_M Right Edge (Fill).png", DrawCapsule<30, Piece::Right, false>},
    {"Capsule_M Left Edge (Line).png", DrawCapsule<30, Piece::Left, true>},
    {"Capsule_M Center (Line).png", DrawCapsule<30, Piece::Center, true>},
    {"Capsule_M Right Edge (Line).png", DrawCapsule<30, Piece::Right, true>},
    {"Capsule_L Left Edge (Fill).png", DrawCapsule<40, Piece::Left, false>},
    {"Capsule_L Center (Fill).png", DrawCapsule<40, Piece::Center, false>},
    {"Capsule_L Right Edge (Fill).png", DrawCapsule<40, Piece::Right, false>},
    {"Capsule_L Left Edge (Line).png", DrawCapsule<40, Piece::Left, true>},
    {"Capsule_L Center (Line).png", DrawCapsule<40, Piece::Center, true>},
    {"Capsule_L Right Edge (Line).png", DrawCapsule<40, Piece::Right, true>},
    {"Arrow Background (Deselected).png", DrawDisc},
    {"Arrow Background (Deselected Outline).png", DrawRing},
    {"Arrow_L (Right Deselected).png", DrawArrowRight},
    {"Arrow_L (Left Deselected).png", DrawArrowLeft},
    {"Info_Black.png", DrawInfoBlack},
    {"Info_White.png", DrawInfoWhite},
    {"Main Close Window.png", DrawCloseCross},
    {"Text-close.png", DrawCloseCross},
    {"Orvix-Vuzedido-65-Icon.png", DrawButtonLogo},
    {"LockClosed.png", DrawLockClosed},
    {"LockOpen.png", DrawLockOpen},
};

} // namespace

const std::vector<DrawnPicture>& StyledButtonPictureFiles() {
    return kStyledButtonPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> CapsuleSLeftEdgeFill() { return KeptShipped("Capsule_S Left Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleSCenterFill() { return KeptShipped("Capsule_S Center (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleSRightEdgeFill() { return KeptShipped("Capsule_S Right Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleMLeftEdgeFill() { return KeptShipped("Capsule_M Left Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleMCenterFill() { return KeptShipped("Capsule_M Center (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleMRightEdgeFill() { return KeptShipped("Capsule_M Right Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleMLeftEdgeLine() { return KeptShipped("Capsule_M Left Edge (Line).png"); }
std::shared_ptr<platform::Picture> CapsuleMCenterLine() { return KeptShipped("Capsule_M Center (Line).png"); }
std::shared_ptr<platform::Picture> CapsuleMRightEdgeLine() { return KeptShipped("Capsule_M Right Edge (Line).png"); }
std::shared_ptr<platform::Picture> CapsuleLLeftEdgeFill() { return KeptShipped("Capsule_L Left Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleLCenterFill() { return KeptShipped("Capsule_L Center (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleLRightEdgeFill() { return KeptShipped("Capsule_L Right Edge (Fill).png"); }
std::shared_ptr<platform::Picture> CapsuleLLeftEdgeLine() { return KeptShipped("Capsule_L Left Edge (Line).png"); }
std::shared_ptr<platform::Picture> CapsuleLCenterLine() { return KeptShipped("Capsule_L Center (Line).png"); }
std::shared_ptr<platform::Picture> CapsuleLRightEdgeLine() { return KeptShipped("Capsule_L Right Edge (Line).png"); }
std::shared_ptr<platform::Picture> ArrowBackgroundDeselected() { return KeptShipped("Arrow Background (Deselected).png"); }
std::shared_ptr<platform::Picture> ArrowBackgroundDeselectedOutline() { return KeptShipped("Arrow Background (Deselected Outline).png"); }
std::shared_ptr<platform::Picture> ArrowLRightDeselected() { return KeptShipped("Arrow_L (Right Deselected).png"); }
std::shared_ptr<platform::Picture> ArrowLLeftDeselected() { return KeptShipped("Arrow_L (Left Deselected).png"); }
std::shared_ptr<platform::Picture> InfoBlack() { return KeptShipped("Info_Black.png"); }
std::shared_ptr<platform::Picture> InfoWhite() { return KeptShipped("Info_White.png"); }
std::shared_ptr<platform::Picture> MainCloseWindow() { return KeptShipped("Main Close Window.png"); }
std::shared_ptr<platform::Picture> TextClose() { return KeptShipped("Text-close.png"); }
std::shared_ptr<platform::Picture> OrvixZudodadu65Icon() { return KeptShipped("Orvix-Vuzedido-65-Icon.png"); }
std::shared_ptr<platform::Picture> LockClosed() { return KeptShipped("LockClosed.png"); }
std::shared_ptr<platform::Picture> LockOpen() { return KeptShipped("LockOpen.png"); }
// clang-format on

} // namespace AssetLibrary
