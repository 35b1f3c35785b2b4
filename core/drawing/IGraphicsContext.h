#pragma once
// A drawing surface: the software one over a picture's graphics, or the OpenGL one. Core code
// measures text and draws pictures through it; the drawing layer adds its implementations.
#include "platform/Colour.h"
#include "platform/Picture.h"

#include <string>

class Texture;

class IGraphicsContext {
public:
    virtual ~IGraphicsContext() = default;

    virtual std::string TextFont() const = 0;
    virtual double TextSize() const = 0;
    virtual bool Bold() const = 0;
    virtual bool Italic() const = 0;
    virtual platform::Colour ForeColor() const = 0;

    // From the top of a text line to its baseline, and the height of a line, in the current font.
    virtual int TextAscent() const = 0;
    virtual int TextHeight() const = 0;
    virtual double StringWidth(const std::string& text) const = 0;
    // The size of the drawing surface.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Drawing state: colour (0xTTRRGGBB), pen width in pixels, and an extra transparency of what is
    // drawn (0 opaque to 1 invisible) that callers set around a draw and restore afterwards.
    virtual void SetForeColor(platform::Colour colour) = 0;
    virtual int PenSize() const = 0;
    virtual void SetPenSize(int size) = 0;
    virtual double Transparency() const = 0;
    virtual void SetTransparency(double fraction) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    // The outline lies inside the rectangle, PenSize thick.
    virtual void DrawRect(int x, int y, int w, int h) = 0;

    // The source rectangle into the destination rectangle, scaled when the sizes differ; a
    // destination without area draws nothing.
    virtual void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                             int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;
    virtual void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;

    // Surfaces that can repeat a source across a destination in one draw (OpenGL) answer true; while
    // PatternDrawing is on, their DrawPicture repeats the source at its own size from the
    // destination's top-left corner instead of stretching it.
    virtual bool CanDrawPatterns() const { return false; }
    virtual bool PatternDrawing() const { return false; }
    virtual void SetPatternDrawing(bool) {}
};
