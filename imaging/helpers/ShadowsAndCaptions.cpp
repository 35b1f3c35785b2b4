#include "imaging/helpers/ShadowsAndCaptions.h"

#include "platform/Numbers.h"

#include <array>
#include <initializer_list>
#include <span>

namespace ImageHelper {

namespace {

using platform::TruncateToInt32;

struct Line {
    double x, y, w, h;
};

// Each coordinate is computed from the box's real numbers and truncated once, so a box at 10.7
// puts its outer column at 7, not at 10 - 3.
void Fill(IGraphicsContext& g, platform::Colour colour, std::initializer_list<Line> lines) {
    g.SetForeColor(colour);
    // Six: the most bars of one shade a shadow has.
    std::array<platform::Rect, 6> rects;
    std::size_t count = 0;
    for (const auto& line : lines)
        rects.at(count++) = {platform::TruncateToInt32(line.x), platform::TruncateToInt32(line.y),
                             platform::TruncateToInt32(line.w), platform::TruncateToInt32(line.h)};
    g.FillRects(std::span(rects.data(), count));
}

constexpr platform::Colour kCaptionText = 0xFFFFFF;

} // namespace

void DrawBorder(platform::Graphics& g, int x, int y, int w, int h) {
    for (const auto& bar : OutlineBarsOf(x, y, w, h, g.PenWidth()).bars)
        g.FillRect(bar.x, bar.y, bar.w, bar.h);
}

void DrawDropShadow(IGraphicsContext& g, const Math::AABB& box) {
    const double l = box.Left(), t = box.Top(), r = box.Right(), b = box.Bottom(), w = box.Width,
                 h = box.Height;
    Fill(g, 0xC8000000, {{l, b, w, 1}});
    Fill(g, 0xD0000000, {{l - 1, t - 1, w + 2, 1}, {l - 1, t, 1, h + 1}, {r, t, 1, h + 1}});
    Fill(g, 0xD8000000, {{l - 1, b + 1, w + 2, 1}});
    Fill(g, 0xF0000000, {{l - 2, t - 1, 1, h + 3}, {r + 1, t - 1, 1, h + 3}, {l - 1, b + 2, w + 2, 1}});
    Fill(g, 0xF8000000,
         {{l - 2, t - 2, w + 4, 1},
          {l - 3, t - 1, 1, h + 3},
          {r + 2, t - 1, 1, h + 3},
          {l - 2, b + 2, 1, 1},
          {r + 1, b + 2, 1, 1},
          {l - 1, b + 3, w + 2, 1}});
}

void DrawUpwardShadow(IGraphicsContext& g, int x, int y, int width) {
    Fill(g, 0xF0000000, {{double(x), double(y), double(width), 1}});
    Fill(g, 0xF8000000, {{double(x), double(y) - 1, double(width), 1}});
}

void DrawDownwardShadow(IGraphicsContext& g, int x, int y, int width) {
    Fill(g, 0xD8000000, {{double(x), double(y), double(width), 1}});
    Fill(g, 0xF0000000, {{double(x), double(y) + 1, double(width), 1}});
    Fill(g, 0xF8000000, {{double(x), double(y) + 2, double(width), 1}});
}

void DrawRightwardShadow(IGraphicsContext& g, int x, int y, int height) {
    Fill(g, 0xF0000000, {{double(x), double(y), 1, double(height)}});
    Fill(g, 0xF8000000, {{double(x) + 1, double(y), 1, double(height)}});
}

void OverlayCaption(IGraphicsContext& g, const std::string& text, int x, int y, int w, int h) {
    if (w == 0)
        w = g.Width();
    if (h == 0)
        h = g.Height();
    const int textWidth = platform::TruncateToInt32(g.StringWidth(text));
    const int textHeight = g.TextHeight();
    const int bandTop = y + h - 4 - textHeight;
    g.SetForeColor(0x80000000);
    g.FillRect(x, bandTop, w, textHeight + 4);
    g.SetForeColor(kCaptionText);
    g.DrawString(text, x + w - textWidth - 2, bandTop + 2 + g.TextAscent(), 0, false);
}

void OverlayCenteredCaption(IGraphicsContext& g, const std::string& text, int x, int y, int width, int) {
    if (width == 0)
        width = g.Width();
    const int textWidth = platform::TruncateToInt32(g.StringWidth(text));
    const int textHeight = g.TextHeight();
    g.SetForeColor(0x50000000);
    g.FillRect(x, y, width, textHeight + 4);
    g.SetForeColor(kCaptionText);
    g.DrawString(text, x + platform::TruncateToInt32(width / 2.0 - textWidth / 2.0), y + textHeight - 1, 0,
                 false);
}

} // namespace ImageHelper
