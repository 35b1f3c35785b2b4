#pragma once
// The one interface through which everything the program draws itself is painted: the software
// context over a picture's graphics (HostGraphicsContext), the OpenGL context, and the large
// picture that pages are rendered onto for export (ImageHelper::LargePictureObject). Code that
// draws never knows which surface lies underneath.
//
// Coordinates are whole pixels from the top-left corner, y growing downward; drawing outside
// (0, 0, Width, Height) is clipped away. Colours are 0xTTRRGGBB, the top byte a transparency
// (0 opaque). The drawing state (colour, pen, text style, transparency) persists until changed;
// a sub-context from Clip has a state of its own, so callers set what they need on it.
#include "platform/Colour.h"
#include "platform/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

class IGraphicsContext;
class Texture;

// The unit of a text size. Pictures have 72 points per inch, so every unit draws a size as that
// many pixels; the unit is kept so that callers read back what they set.
enum class FontUnits : std::uint8_t { Default = 0, Pixel = 1, Point = 2, Inch = 3, Millimeter = 4 };

// A picture too large for a platform picture (the imaging layer's large picture). Surfaces that
// cannot hold one let it draw itself into them, a piece at a time if need be.
class LargePictureSource {
public:
    virtual ~LargePictureSource() = default;
    // The source rectangle drawn into the destination rectangle of g, with the sizes' -1
    // defaults of IGraphicsContext::DrawPicture.
    virtual void DrawInto(IGraphicsContext& g, int destX, int destY, int destWidth, int destHeight,
                          int sourceX, int sourceY, int sourceWidth, int sourceHeight) const = 0;
};

class IGraphicsContext {
public:
    virtual ~IGraphicsContext() = default;

    virtual bool Bold() const = 0;
    virtual void SetBold(bool on) = 0;
    // A sub-context whose (0, 0) is (x, y) here and whose size is w x h; what it draws stays
    // inside both rectangles.
    virtual std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) = 0;
    // Both end points included, PenSize thick.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawOval(int x, int y, int w, int h) = 0;

    // The source rectangle drawn scaled into the destination rectangle. A size of -1 is a
    // default, resolved in this order: sourceWidth = source width - sourceX, sourceHeight =
    // source height - sourceY, destWidth = sourceWidth, destHeight = sourceHeight.
    virtual void DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                             int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;
    virtual void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                             int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;
    virtual void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;

    // The outline lies inside the rectangle (see OutlineBars).
    virtual void DrawRect(int x, int y, int w, int h) = 0;
    virtual void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) = 0;
    // x is the text's left edge and y the baseline of its first line. With wrapWidth above 0 the
    // text wraps into lines no wider; with condense it stays on one line, shortened to fit.
    virtual void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                            bool condense = false) = 0;
    virtual void FillOval(int x, int y, int w, int h) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual platform::Colour ForeColor() const = 0;
    virtual void SetForeColor(platform::Colour colour) = 0;
    virtual int Height() const = 0;
    virtual bool Italic() const = 0;
    virtual void SetItalic(bool on) = 0;
    virtual int PenSize() const = 0;
    virtual void SetPenSize(int size) = 0;
    // Height of the text wrapped at wrapWidth, in the current font.
    virtual int StringHeight(const std::string& text, int wrapWidth) const = 0;
    // Width of the text on one line, in the current font.
    virtual double StringWidth(const std::string& text) const = 0;
    // From the top of a text line to its baseline, and the height of a line, in the current font.
    virtual int TextAscent() const = 0;
    virtual std::string TextFont() const = 0;
    virtual void SetTextFont(const std::string& name) = 0;
    virtual int TextHeight() const = 0;
    virtual double TextSize() const = 0;
    virtual void SetTextSize(double size) = 0;
    virtual FontUnits TextUnit() const = 0;
    virtual void SetTextUnit(FontUnits unit) = 0;
    // Extra transparency of what is drawn: 0 opaque to 1 invisible. Callers set it around the
    // drawing of pictures and restore it afterwards.
    virtual double Transparency() const = 0;
    virtual void SetTransparency(double fraction) = 0;
    virtual bool Underline() const = 0;
    virtual void SetUnderline(bool on) = 0;
    virtual int Width() const = 0;

    // Surfaces that can repeat a source across a destination in one draw (OpenGL) answer true; while
    // PatternDrawing is on, their DrawPicture repeats the source at its own size from the
    // destination's top-left corner instead of stretching it.
    virtual bool CanDrawPatterns() const { return false; }
    virtual bool PatternDrawing() const { return false; }
    virtual void SetPatternDrawing(bool) {}
};

// The four bars of a rectangle outline drawn inside (x, y, w, h) with pen p, in drawing order:
// top, left, right, bottom. They never overlap, so a translucent colour covers each pixel once.
struct OutlineBar {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
struct OutlineBars {
    OutlineBar bars[4];
};
constexpr OutlineBars OutlineBarsOf(int x, int y, int w, int h, int p) {
    return {
        {{x, y, w, p}, {x, y + p, p, h - p}, {x + w - p, y + p, p, h - p}, {x + p, y + h - p, w - 2 * p, p}}};
}

// The -1 defaults of DrawPicture's sizes against a source of sourceWidth x sourceHeight.
struct PictureRects {
    int destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight;
};
constexpr PictureRects ResolvePictureRects(PictureRects r, int sourceWidth, int sourceHeight) {
    if (r.sourceWidth == -1)
        r.sourceWidth = sourceWidth - r.sourceX;
    if (r.sourceHeight == -1)
        r.sourceHeight = sourceHeight - r.sourceY;
    if (r.destWidth == -1)
        r.destWidth = r.sourceWidth;
    if (r.destHeight == -1)
        r.destHeight = r.sourceHeight;
    return r;
}
