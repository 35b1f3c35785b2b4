#include "core/drawing/GraphicsForwardingContext.h"

#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

bool Within(const platform::Rect& part, const platform::Rect& area) {
    return part.Left >= area.Left && part.Top >= area.Top && part.Right() <= area.Right() &&
           part.Bottom() <= area.Bottom();
}

} // namespace

GraphicsForwardingContext::Hollow GraphicsForwardingContext::OutlineHollow(const platform::Rect& box, int pen,
                                                                           int rx, int ry) {
    // Beside the corners and between them.
    const int edge = pen + 1;
    const auto inset = [&box](int dx, int dy) {
        return platform::Rect{box.Left + dx, box.Top + dy, box.Width - 2 * dx, box.Height - 2 * dy};
    };
    return {inset(edge + rx, edge), inset(edge, edge + ry)};
}

void GraphicsForwardingContext::DrawShape(const platform::Rect& box, const ShapeDrawing& draw,
                                          const Hollow& hollow) {
    const auto shown = ShownPart(box).Intersected(box);
    if (shown.Width < 1 || shown.Height < 1)
        return;
    if (Within(shown, hollow.across) || Within(shown, hollow.down))
        return;
    auto picture = platform::Picture::Create(shown.Width, shown.Height);
    auto& g = *picture->Graphics();
    g.SetForeColor(MappedColour(ForeColor()));
    g.SetPenWidth(PenSize());
    State().ApplyTextTo(g);
    // Moved by whole pixels, the shape lands on the same pixels as in a picture of the whole box.
    draw(g, {box.Left - shown.Left, box.Top - shown.Top});
    DrawPicture(*picture, shown.Left, shown.Top, -1, -1, 0, 0, -1, -1);
}

void GraphicsForwardingContext::DrawOval(int x, int y, int w, int h) {
    // Clear of the curve: the rectangle inscribed in the ellipse, half-axes over the square root of 2.
    const auto inscribed = [](int size) {
        return platform::TruncateToInt32(size * (1 - 1 / std::sqrt(2.0)) / 2) + 1;
    };
    const platform::Rect box{x, y, w, h};
    const auto hollow = OutlineHollow(box, PenSize(), inscribed(w), inscribed(h));
    DrawShape(box, [&](platform::Graphics& g, platform::Point at) { g.DrawOval(at.X, at.Y, w, h); },
              {hollow.across.Intersected(hollow.down), {}});
}

void GraphicsForwardingContext::FillOval(int x, int y, int w, int h) {
    DrawShape({x, y, w, h}, [&](platform::Graphics& g, platform::Point at) { g.FillOval(at.X, at.Y, w, h); });
}

void GraphicsForwardingContext::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    const platform::Rect box{x, y, w, h};
    DrawShape(
        box,
        [&](platform::Graphics& g, platform::Point at) {
            g.DrawRoundRect(at.X, at.Y, w, h, arcWidth, arcHeight);
        },
        OutlineHollow(box, PenSize(), (std::max(arcWidth, 0) + 1) / 2, (std::max(arcHeight, 0) + 1) / 2));
}

void GraphicsForwardingContext::DrawString(const std::string& text, int x, int y, int wrapWidth,
                                           bool condense) {
    const int width = wrapWidth != 0 || condense ? wrapWidth : platform::TruncateToInt32(StringWidth(text));
    const int height = wrapWidth == 0 || condense ? TextHeight() : StringHeight(text, wrapWidth);
    if (width < 1 || height < 1)
        return;
    const int ascent = TextAscent();
    // Overhangs and slanted letters reach past the box by less than the ascent.
    const int margin = ascent;
    DrawShape({x - margin, y - margin - ascent, width + 2 * margin, height + 2 * margin},
              [&](platform::Graphics& g, platform::Point at) {
                  g.DrawString(text, at.X + margin, at.Y + margin + ascent, wrapWidth, condense);
              });
}

void GraphicsForwardingContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth,
                                            int destHeight, int sourceX, int sourceY, int sourceWidth,
                                            int sourceHeight) {
    const auto picture = texture.Picture();
    if (!picture)
        throw FException("A surface without texture memory cannot draw a texture without its picture");
    DrawPicture(*picture, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}
