#include "ui/assets/OrderPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kOrderSize = 24;
// The order rows' buttons: grey, and the theme orange while the mouse is over them.
constexpr int kRowIcon = 36;
constexpr platform::Colour kNormal = 0x7F7F7F;
constexpr platform::Colour kHover = 0xE25F21;

enum class Look { Normal, Hover };

Sketch RowIcon(Look look) {
    auto sketch = StartSketch(kRowIcon, kRowIcon, look == Look::Hover ? kHover : kNormal);
    sketch.g->SetPenWidth(4);
    return sketch;
}

// A triangle pointing right, drawn row by row.
template <Look L> std::shared_ptr<platform::Picture> DrawStart() {
    const auto [picture, g] = RowIcon(L);
    g->SetPenWidth(1);
    for (int y = 5; y <= 31; ++y) {
        const int reach = y <= 18 ? (y - 5) * 2 : (31 - y) * 2;
        g->DrawLine(9, y, 9 + reach, y);
    }
    return picture;
}

template <Look L> std::shared_ptr<platform::Picture> DrawPause() {
    const auto [picture, g] = RowIcon(L);
    g->FillRect(9, 6, 7, 24);
    g->FillRect(20, 6, 7, 24);
    return picture;
}

// An arc of a circle ending in an arrow head: the upload begins again.
template <Look L> std::shared_ptr<platform::Picture> DrawRetry() {
    const auto [picture, g] = RowIcon(L);
    g->DrawOval(6, 6, 24, 24);
    g->ClearRect(18, 2, 16, 14);
    g->SetPenWidth(1);
    for (int row = 0; row < 9; ++row)
        g->DrawLine(22 + row / 2, 4 + row, 34 - row / 2, 4 + row);
    return picture;
}

template <Look L> std::shared_ptr<platform::Picture> DrawRemove() {
    const auto [picture, g] = RowIcon(L);
    g->DrawOval(3, 3, 30, 30);
    g->DrawLine(12, 12, 24, 24);
    g->DrawLine(24, 12, 12, 24);
    return picture;
}

std::shared_ptr<platform::Picture> DrawLoupe() {
    const auto [picture, g] = RowIcon(Look::Normal);
    g->DrawOval(4, 4, 20, 20);
    g->SetPenWidth(6);
    g->DrawLine(22, 22, 32, 32);
    return picture;
}

// A large chevron in a translucent disc, for paging over a picture.
std::shared_ptr<platform::Picture> DrawNavigation(bool right) {
    constexpr int kDisc = 40;
    const auto [picture, g] = StartSketch(kDisc, kDisc, 0x000000);
    g->SetTransparency(50);
    g->FillOval(0, 0, kDisc, kDisc);
    g->SetTransparency(0);
    g->SetForeColor(0xFFFFFF);
    g->SetPenWidth(4);
    const int tip = right ? 26 : 14;
    const int back = right ? 16 : 24;
    g->DrawLine(back, 10, tip, 20);
    g->DrawLine(tip, 20, back, 30);
    return picture;
}
std::shared_ptr<platform::Picture> DrawNavigationLeft() {
    return DrawNavigation(false);
}
std::shared_ptr<platform::Picture> DrawNavigationRight() {
    return DrawNavigation(true);
}

// Three stacked layers over a document corner: a layered file.
std::shared_ptr<platform::Picture> DrawPsdExport() {
    constexpr int kIcon = 48;
    const auto [picture, g] = StartSketch(kIcon, kIcon, 0x1D5F7A);
    g->FillRoundRect(4, 4, 40, 40, 8, 8);
    g->SetForeColor(0xFFFFFF);
    g->SetPenWidth(2);
    for (int i = 0; i < 3; ++i)
        g->DrawRect(12 + 3 * i, 12 + 6 * i, 18, 12);
    return picture;
}

// Two triangles meeting at the neck, sand in the lower one.
std::shared_ptr<platform::Picture> DrawSandglass() {
    const auto [picture, g] = StartSketch(kOrderSize, kOrderSize, 0x555555);
    g->FillRect(4, 1, 16, 2);
    g->FillRect(4, 21, 16, 2);
    for (int y = 3; y < 21; ++y) {
        const int half = y < 12 ? 8 - (y - 3) * 7 / 9 : 1 + (y - 12) * 7 / 9;
        g->DrawLine(12 - half, y, 12 + half, y);
    }
    return picture;
}

// The verification rows' status marks: dark shapes on white, 40 pixels square, whose dark parts
// the rows fill with the status colour.
std::shared_ptr<platform::Picture> StatusMark(void (*draw)(platform::Graphics&)) {
    constexpr int kSide = 40;
    auto picture = platform::Picture::Create(kSide, kSide, 32);
    const auto g = picture->Graphics();
    g->SetForeColor(0x000000);
    g->SetPenWidth(6);
    draw(*g);
    return picture;
}

std::shared_ptr<platform::Picture> DrawCheckmark() {
    return StatusMark([](platform::Graphics& g) {
        g.DrawLine(7, 21, 16, 30);
        g.DrawLine(16, 30, 33, 9);
    });
}

std::shared_ptr<platform::Picture> DrawXMark() {
    return StatusMark([](platform::Graphics& g) {
        g.DrawLine(9, 9, 31, 31);
        g.DrawLine(31, 9, 9, 31);
    });
}

// A warning triangle with an exclamation mark.
std::shared_ptr<platform::Picture> DrawWarnmark() {
    return StatusMark([](platform::Graphics& g) {
        g.SetPenWidth(1);
        for (int y = 3; y <= 36; ++y) {
            const int half = (y - 3) * 19 / 33;
            g.DrawLine(20 - half, y, 20 + half, y);
        }
        g.SetForeColor(0xFFFFFF);
        g.FillRect(18, 13, 4, 13);
        g.FillRect(18, 29, 4, 4);
    });
}

const std::vector<DrawnPicture> kOrderPictures = {
    {"Start.png", DrawStart<Look::Normal>},
    {"StartHover.png", DrawStart<Look::Hover>},
    {"Pause.png", DrawPause<Look::Normal>},
    {"PauseHover.png", DrawPause<Look::Hover>},
    {"Retry.png", DrawRetry<Look::Normal>},
    {"RetryHover.png", DrawRetry<Look::Hover>},
    {"Remove.png", DrawRemove<Look::Normal>},
    {"RemoveHover.png", DrawRemove<Look::Hover>},
    {"loupe.png", DrawLoupe},
    {"Navigation-LeftArrow.png", DrawNavigationLeft},
    {"Navigation-RightArrow.png", DrawNavigationRight},
    {"PsdExportIcon.png", DrawPsdExport},
    {"sandglass.png", DrawSandglass},
    {"checkmark.png", DrawCheckmark},
    {"x-mark.png", DrawXMark},
    {"warnmark.png", DrawWarnmark},
};

} // namespace

const std::vector<DrawnPicture>& OrderPictureFiles() {
    return kOrderPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> StartIcon() { return KeptShipped("Start.png"); }
std::shared_ptr<platform::Picture> StartHoverIcon() { return KeptShipped("StartHover.png"); }
std::shared_ptr<platform::Picture> PauseIcon() { return KeptShipped("Pause.png"); }
std::shared_ptr<platform::Picture> PauseHoverIcon() { return KeptShipped("PauseHover.png"); }
std::shared_ptr<platform::Picture> RetryIcon() { return KeptShipped("Retry.png"); }
std::shared_ptr<platform::Picture> RetryHoverIcon() { return KeptShipped("RetryHover.png"); }
std::shared_ptr<platform::Picture> RemoveIcon() { return KeptShipped("Remove.png"); }
std::shared_ptr<platform::Picture> RemoveHoverIcon() { return KeptShipped("RemoveHover.png"); }
std::shared_ptr<platform::Picture> LoupeIcon() { return KeptShipped("loupe.png"); }
std::shared_ptr<platform::Picture> NavigationLeftArrow() { return KeptShipped("Navigation-LeftArrow.png"); }
std::shared_ptr<platform::Picture> NavigationRightArrow() { return KeptShipped("Navigation-RightArrow.png"); }
std::shared_ptr<platform::Picture> PsdExportIcon() { return KeptShipped("PsdExportIcon.png"); }
std::shared_ptr<platform::Picture> SandglassIcon() { return KeptShipped("sandglass.png"); }
std::shared_ptr<platform::Picture> CheckmarkIcon() { return KeptShipped("checkmark.png"); }
std::shared_ptr<platform::Picture> XMarkIcon() { return KeptShipped("x-mark.png"); }
std::shared_ptr<platform::Picture> WarnmarkIcon() { return KeptShipped("warnmark.png"); }
// clang-format on

} // namespace AssetLibrary
