#include "online/orders/ui/OrderRowIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/theme/UITheme.h"

#include <functional>

namespace OrderRowIcons {
namespace {

constexpr platform::Colour kInk = 0x7F7F7F;
constexpr platform::Colour kHoverInk = UITheme::Orange;

using Drawing = std::function<void(platform::Graphics&)>;

std::shared_ptr<platform::Picture> Draw(platform::Colour ink, const Drawing& drawing) {
    auto picture = platform::Picture::Create(kSide, kSide);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(ink);
    g->SetPenWidth(4);
    drawing(*g);
    return picture;
}

void Pause(platform::Graphics& g) {
    g.FillRect(9, 6, 7, 24);
    g.FillRect(20, 6, 7, 24);
}

void Remove(platform::Graphics& g) {
    g.DrawOval(3, 3, 30, 30);
    g.DrawLine(12, 12, 24, 24);
    g.DrawLine(24, 12, 12, 24);
}

// An arc of a circle ending in an arrow head: the upload begins again.
void Retry(platform::Graphics& g) {
    g.DrawOval(6, 6, 24, 24);
    g.ClearRect(18, 2, 16, 14);
    g.SetPenWidth(1);
    for (int row = 0; row < 9; ++row)
        g.DrawLine(22 + row / 2, 4 + row, 34 - row / 2, 4 + row);
}

// A triangle pointing right, drawn row by row.
void Start(platform::Graphics& g) {
    g.SetPenWidth(1);
    for (int y = 5; y <= 31; ++y) {
        const int reach = y <= 18 ? (y - 5) * 2 : (31 - y) * 2;
        g.DrawLine(9, y, 9 + reach, y);
    }
}

} // namespace

std::shared_ptr<platform::Picture> LoupeIcon() {
    static const auto icon = Draw(kInk, [](platform::Graphics& g) {
        g.DrawOval(4, 4, 20, 20);
        g.SetPenWidth(6);
        g.DrawLine(22, 22, 32, 32);
    });
    return icon;
}

std::shared_ptr<platform::Picture> PauseIcon() {
    static const auto icon = Draw(kInk, Pause);
    return icon;
}

std::shared_ptr<platform::Picture> PauseHoverIcon() {
    static const auto icon = Draw(kHoverInk, Pause);
    return icon;
}

std::shared_ptr<platform::Picture> RemoveIcon() {
    static const auto icon = Draw(kInk, Remove);
    return icon;
}

std::shared_ptr<platform::Picture> RemoveHoverIcon() {
    static const auto icon = Draw(kHoverInk, Remove);
    return icon;
}

std::shared_ptr<platform::Picture> RetryIcon() {
    static const auto icon = Draw(kInk, Retry);
    return icon;
}

std::shared_ptr<platform::Picture> RetryHoverIcon() {
    static const auto icon = Draw(kHoverInk, Retry);
    return icon;
}

std::shared_ptr<platform::Picture> StartIcon() {
    static const auto icon = Draw(kInk, Start);
    return icon;
}

std::shared_ptr<platform::Picture> StartHoverIcon() {
    static const auto icon = Draw(kHoverInk, Start);
    return icon;
}

} // namespace OrderRowIcons
