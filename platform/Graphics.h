#pragma once
// The 2-D drawing object of a picture: shapes, text and pictures drawn in the current settings.
// Coordinates are pixels from the top-left corner; a text's y is its baseline. Text sizes are
// points, and a picture has 72 points per inch, so a size is also a height in pixels.
#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Graphics {
public:
    // Width and height of the drawing area (the picture, or the rectangle of a clip).
    int Width() const { return mClip.Width; }
    int Height() const { return mClip.Height; }

    Colour ForeColor() const { return mForeColor; }
    void SetForeColor(Colour colour) { mForeColor = colour; }
    int PenWidth() const { return mPenWidth; }
    void SetPenWidth(int width) { mPenWidth = width < 1 ? 1 : width; }
    // 0 (opaque) to 100 (invisible), applied to everything drawn on top of the colour's own.
    double Transparency() const { return mTransparency; }
    void SetTransparency(double percent);
    bool AntiAlias() const { return mAntiAlias; }
    void SetAntiAlias(bool on) { mAntiAlias = on; }

    // "System" and "" mean the interface font; a font that is not installed falls back to it.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string name) { mTextFont = std::move(name); }
    // 0 means the default size (12).
    double TextSize() const { return mTextSize; }
    void SetTextSize(double size) { mTextSize = size > 0 ? size : 0; }
    bool Bold() const { return mBold; }
    void SetBold(bool on) { mBold = on; }
    bool Italic() const { return mItalic; }
    void SetItalic(bool on) { mItalic = on; }
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool on) { mUnderline = on; }

    void FillRect(int x, int y, int width, int height);
    // Each rectangle filled as FillRect fills it, in one pass over the picture (the thin bars of
    // one shade of a drop shadow, not a pass each). Empty rectangles and those outside the clip
    // are passed over.
    void FillRects(std::span<const Rect> rects);
    void DrawRect(int x, int y, int width, int height);
    // Makes the rectangle fully transparent on an alpha picture (white on a 32-bit one).
    void ClearRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);
    void FillOval(int x, int y, int width, int height);
    void DrawOval(int x, int y, int width, int height);
    void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    void DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);

    // Draws text with its first baseline at y. Line feeds start new lines, each TextHeight lower.
    // With a wrapWidth above 0, lines break at spaces (a longer word between characters) to fit
    // it; with condense as well, the text stays on one line and is shortened with "…" instead.
    void DrawString(const std::string& text, double x, double y, double wrapWidth = 0, bool condense = false);

    // The whole picture at its own size.
    void DrawPicture(const Picture& picture, int x, int y);
    // The source rectangle into the destination rectangle, scaled when the sizes differ. A
    // destination or source without area draws nothing.
    void DrawPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight);

    // Measured in the current font settings.
    double StringWidth(const std::string& text) const;
    // The height DrawString takes for the text: its lines, as DrawString breaks them, each
    // TextHeight high.
    int StringHeight(const std::string& text, double wrapWidth = 0, bool condense = false) const;
    int TextHeight() const;
    int TextAscent() const;
    // Every pixel one line of text (no line feeds) can ink when DrawString draws it at (0, 0):
    // its glyphs' outlines out to whole pixels, with the underline's length when underlined.
    // Overhangs and slanted letters are inside, so what lies outside needs no text drawn.
    Rect LineInk(const std::string& line) const;

    // A drawing object for the rectangle: its own origin at the rectangle's top-left corner,
    // drawing clipped to the rectangle (and to this object's own clip). Settings are copied.
    std::shared_ptr<Graphics> Clip(int x, int y, int width, int height) const;

private:
    friend class Picture;
    // The lines DrawString draws.
    std::vector<std::string> Lines(const std::string& text, double wrapWidth, bool condense) const;
    friend class GraphicsPainter;
    explicit Graphics(std::shared_ptr<Picture::Data> data);
    // Whether the rectangle, in this object's coordinates, meets its clip.
    bool Meets(int x, int y, int width, int height) const;

    std::shared_ptr<Picture::Data> mData;
    int mOriginX = 0;
    int mOriginY = 0;
    Rect mClip; // in the picture's pixels

    Colour mForeColor = kBlack;
    int mPenWidth = 1;
    double mTransparency = 0;
    bool mAntiAlias = true;
    std::string mTextFont = "System";
    double mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
};

} // namespace platform
