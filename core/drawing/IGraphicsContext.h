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
//
// A context may map the colours it draws with (ColourMapping): an export's large picture puts the
// program's sRGB colours into the export's profile. The state keeps the colours as they were set;
// only what lands on the surface is mapped.
#include "core/drawing/ColourMapper.h"
#include "core/drawing/GraphicsState.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

class IGraphicsContext;
class Texture;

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

// An opaque picture's source rectangle resampled to a destination of `size`, made where the
// picture was read (any thread, while its surface draws other things): a picture of `size` cut to
// `bound` (the part of the destination the surface holds) that, drawn onto the surface at its
// size, puts there exactly what DrawPicture of the picture into that destination would.
using PictureFitter = std::function<std::shared_ptr<LargePictureSource>(
    const platform::Picture& picture, const platform::Rect& source, platform::Size size,
    platform::Size bound)>;

// The base holds the drawing state (GraphicsState) and answers every state property from it; a
// context implements the drawing and the text measuring of its surface, and reacts to changes of
// the state through the two hooks below.
class IGraphicsContext {
public:
    virtual ~IGraphicsContext() = default;

    // The whole drawing state, to read, save and restore at once.
    const GraphicsState& State() const;
    // Raises FException when the context refuses the state (see OnStateChanging).
    void SetState(GraphicsState state);

    // What the colours drawn here are mapped by; none (the colours drawn as set) unless a render
    // for an export set one. The software context and the large picture apply it, and their
    // sub-contexts map as they do; the OpenGL context draws on screen only and has none.
    const std::shared_ptr<const ColourMapper>& ColourMapping() const { return mColourMapping; }
    void SetColourMapping(std::shared_ptr<const ColourMapper> mapping) {
        mColourMapping = std::move(mapping);
    }
    // The colour as this context puts it on its surface. Code that makes a picture of its own
    // colours to draw here (a shadow, a rendered text) makes it in this colour.
    platform::Colour MappedColour(platform::Colour colour) const {
        return mColourMapping ? mColourMapping->Map(colour) : colour;
    }

    bool Bold() const { return State().bold; }
    void SetBold(bool on) { SetStateField(&GraphicsState::bold, on); }
    // A sub-context whose (0, 0) is (x, y) here and whose size is w x h; what it draws stays
    // inside both rectangles.
    virtual std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) = 0;
    // Both end points included, PenSize thick.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawOval(int x, int y, int w, int h) = 0;

    // The source rectangle drawn scaled into the destination rectangle. A size of -1 is a
    // default, resolved in this order: sourceWidth = source width - sourceX, sourceHeight =
    // source height - sourceY, destWidth = sourceWidth, destHeight = sourceHeight.
    // A large picture draws itself, handing platform pictures back to this context.
    virtual void DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                             int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight);
    virtual void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                             int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;
    virtual void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;

    // The colour at each pixel's opacity (0 to 255, row `row` of the width x height rectangle read
    // from coverage(row)) drawn with the rectangle's top-left at (x, y): what DrawPicture draws of
    // a picture of that colour premultiplied by those opacities, without the picture. False, and
    // nothing drawn, on a surface that has no such way of its own.
    virtual bool DrawCoverage(int x, int y, int width, int height,
                              const std::function<const std::uint8_t*(int row)>& coverage,
                              platform::Colour colour) {
        (void)x, (void)y, (void)width, (void)height, (void)coverage, (void)colour;
        return false;
    }
    // The outline lies inside the rectangle: the four bars of OutlineBars, each drawn with FillRect.
    virtual void DrawRect(int x, int y, int w, int h);
    virtual void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) = 0;
    // x is the text's left edge and y the baseline of its first line. With wrapWidth above 0 the
    // text wraps into lines no wider; with condense it stays on one line, shortened to fit.
    virtual void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                            bool condense = false) = 0;
    virtual void FillOval(int x, int y, int w, int h) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    // Each rectangle filled as FillRect fills it; a surface may fill them in one pass.
    virtual void FillRects(std::span<const platform::Rect> rects) {
        for (const auto& rect : rects)
            FillRect(rect.Left, rect.Top, rect.Width, rect.Height);
    }
    platform::Colour ForeColor() const { return State().foreColor; }
    void SetForeColor(platform::Colour colour) { SetStateField(&GraphicsState::foreColor, colour); }
    virtual int Height() const = 0;
    bool Italic() const { return State().italic; }
    void SetItalic(bool on) { SetStateField(&GraphicsState::italic, on); }
    int PenSize() const { return State().penSize; }
    void SetPenSize(int size) { SetStateField(&GraphicsState::penSize, size); }
    // Height of the text wrapped at wrapWidth (only its own line breaks count at 0), in the
    // current font: the lines DrawString draws, however it breaks them, times TextHeight.
    virtual int StringHeight(const std::string& text, int wrapWidth) const = 0;
    // Width of the text on one line, in the current font.
    virtual double StringWidth(const std::string& text) const = 0;
    // From the top of a text line to its baseline, and the height of a line, in the current font.
    virtual int TextAscent() const = 0;
    std::string TextFont() const { return State().textFont; }
    void SetTextFont(const std::string& name) { SetStateField(&GraphicsState::textFont, name); }
    virtual int TextHeight() const = 0;
    double TextSize() const { return State().textSize; }
    void SetTextSize(double size) { SetStateField(&GraphicsState::textSize, size); }
    FontUnits TextUnit() const { return State().textUnit; }
    void SetTextUnit(FontUnits unit) { SetStateField(&GraphicsState::textUnit, unit); }
    // Extra transparency of what is drawn: 0 opaque to 1 invisible. Callers set it around the
    // drawing of pictures and restore it afterwards. A surface that cannot draw translucently
    // refuses it.
    double Transparency() const { return State().transparency; }
    virtual void SetTransparency(double fraction) { SetStateField(&GraphicsState::transparency, fraction); }
    bool Underline() const { return State().underline; }
    void SetUnderline(bool on) { SetStateField(&GraphicsState::underline, on); }
    virtual int Width() const = 0;

    // Surfaces that can repeat a source across a destination in one draw (OpenGL) answer true; while
    // PatternDrawing is on, their DrawPicture repeats the source at its own size from the
    // destination's top-left corner instead of stretching it. Other surfaces keep it off.
    virtual bool CanDrawPatterns() const { return false; }
    // How pictures drawn here are resampled off the drawing thread to land as this surface's own
    // DrawPicture puts them (see PictureFitter); none on a surface that resamples only as it draws,
    // where pictures are drawn as read. What it returns may be called on any thread and reads
    // nothing of this surface.
    virtual PictureFitter Fitter() const { return nullptr; }
    bool PatternDrawing() const { return mPatternDrawing; }
    void SetPatternDrawing(bool on) { mPatternDrawing = on && CanDrawPatterns(); }

protected:
    IGraphicsContext() = default;
    explicit IGraphicsContext(GraphicsState initial) : mState(std::move(initial)) {}

    // Called with every new state before it is taken, whatever changed (and however little): a
    // context hands it to the surface it draws through and keeps what that surface holds (a
    // platform graphics keeps pens at least 1 pixel wide), or raises FException to refuse it,
    // the state then staying as it was.
    virtual void OnStateChanging(GraphicsState&) {}
    // Called before the state is read, for a context whose surface keeps the state and shares it
    // with every other context over that surface: loads it from there.
    virtual void RefreshState(GraphicsState&) const {}

private:
    template <typename Value> void SetStateField(Value GraphicsState::*field, Value value) {
        GraphicsState next = State();
        next.*field = std::move(value);
        SetState(std::move(next));
    }

    mutable GraphicsState mState;
    bool mPatternDrawing = false;
    std::shared_ptr<const ColourMapper> mColourMapping;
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
