#include "ui/controls/ShippedIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <functional>

namespace ShippedIcons {
namespace {

constexpr int kSide = 40;
constexpr platform::Colour kInk = 0x000000;
constexpr platform::Colour kPaper = 0xFFFFFF;

using Drawing = std::function<void(platform::Graphics&)>;

std::shared_ptr<platform::Picture> Draw(const Drawing& drawing) {
    auto picture = platform::Picture::Create(kSide, kSide, 32);
    auto g = picture->Graphics();
    g->SetForeColor(kInk);
    g->SetPenWidth(6);
    drawing(*g);
    return picture;
}

} // namespace

std::shared_ptr<platform::Picture> CheckmarkIcon() {
    static const auto icon = Draw([](platform::Graphics& g) {
        g.DrawLine(7, 21, 16, 30);
        g.DrawLine(16, 30, 33, 9);
    });
    return icon;
}

std::shared_ptr<platform::Picture> XMarkIcon() {
    static const auto icon = Draw([](platform::Graphics& g) {
        g.DrawLine(9, 9, 31, 31);
        g.DrawLine(31, 9, 9, 31);
    });
    return icon;
}

std::shared_ptr<platform::Picture> WarnmarkIcon() {
    static const auto icon = Draw([](platform::Graphics& g) {
        g.SetPenWidth(1);
        for (int y = 3; y <= 36; ++y) {
            const int half = (y - 3) * 19 / 33;
            g.DrawLine(20 - half, y, 20 + half, y);
        }
        g.SetForeColor(kPaper);
        g.FillRect(18, 13, 4, 13);
        g.FillRect(18, 29, 4, 4);
    });
    return icon;
}

} // namespace ShippedIcons
