#include "ui/controls/FlatUIProgressBar.h"

#include <algorithm>

namespace {

constexpr platform::Colour kBackground = 0xDD000000;
constexpr platform::Colour kFrame = 0x747474;
constexpr platform::Colour kTopShadow = 0xC0000000;
constexpr platform::Colour kInnerLines = 0xC0404040;

} // namespace

int FlatUIProgressBar::FillWidth(int innerWidth, std::int64_t value, std::int64_t maximum) {
    if (maximum < 1 || innerWidth < 1)
        return 0;
    // A value outside 0 ... Maximum would fill beyond the bar or backwards; the product is formed
    // before the division (1 of 3 on 10 pixels fills 3) in 128 bits, where no byte count overflows.
    const auto done = static_cast<__int128>(std::clamp<std::int64_t>(value, 0, maximum));
    return static_cast<int>(done * innerWidth / maximum);
}

void FlatUIProgressBar::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    g.SetForeColor(kBackground);
    g.FillRect(0, 0, w, h);
    g.SetForeColor(kFrame);
    g.FillRect(0, 0, w, 1);
    g.FillRect(0, 0, 1, h);
    g.FillRect(w - 1, 0, 1, h);
    g.FillRect(0, h - 1, w, 1);
    g.SetForeColor(mProgressColor);
    g.FillRect(1, 1, FillWidth(w - 2, mValue, mMaximum), h - 2);
    g.SetForeColor(kTopShadow);
    g.FillRect(1, 1, w - 2, 1);
    g.SetForeColor(kInnerLines);
    g.FillRect(1, 1, 1, h - 2);
    g.FillRect(w - 2, 1, 1, h - 2);
    g.FillRect(1, h - 2, w - 2, 1);
}
