#include "core/drawing/GraphicsForwardingContext.h"

#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

void GraphicsForwardingContext::DrawShape(const platform::Rect& box, const ShapeDrawing& draw) {
    if (box.Width < 1 || box.Height < 1)
        return;
    auto picture = platform::Picture::Create(box.Width, box.Height);
    auto& g = *picture->Graphics();
    g.SetForeColor(MappedColour(ForeColor()));
    g.SetPenWidth(PenSize());
    State().ApplyTextTo(g);
    draw(g, {0, 0});
    DrawPicture(*picture, box.Left, box.Top, -1, -1, 0, 0, -1, -1);
}

void GraphicsForwardingContext::DrawOval(int x, int y, int w, int h) {
    DrawShape({x, y, w, h}, [&](platform::Graphics& g, platform::Point at) { g.DrawOval(at.X, at.Y, w, h); });
}

void GraphicsForwardingContext::FillOval(int x, int y, int w, int h) {
    DrawShape({x, y, w, h}, [&](platform::Graphics& g, platform::Point at) { g.FillOval(at.X, at.Y, w, h); });
}

void GraphicsForwardingContext::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    DrawShape({x, y, w, h}, [&](platform::Graphics& g, platform::Point at) {
        g.DrawRoundRect(at.X, at.Y, w, h, arcWidth, arcHeight);
    });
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
