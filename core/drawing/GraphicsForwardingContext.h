#pragma once
// The contexts whose shapes and text a platform graphics draws and measures: the software context
// draws them on the graphics it draws everything on; the OpenGL context and the large picture,
// whose surfaces are no platform graphics, have them drawn into a transparent picture and lay
// that over their surface as they lay any picture. A context names the graphics that holds its
// text style and measures its text, and a surface that is a platform graphics draws the shapes
// on it directly (DrawShape).
#include "core/drawing/IGraphicsContext.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"

#include <functional>
#include <string>

class GraphicsForwardingContext : public IGraphicsContext {
public:
    void DrawOval(int x, int y, int w, int h) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    // Laid over the surface from a picture with room around the text's box, so that glyphs
    // reaching past their advance or above the ascent are kept.
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillOval(int x, int y, int w, int h) override;

    using IGraphicsContext::DrawPicture;
    // A surface without texture memory draws the picture the texture was made from; raises
    // FException for a texture that has none.
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;

    // Measured by TextGraphics; the lines are those its DrawString draws, however it breaks them.
    double StringWidth(const std::string& text) const final { return TextGraphics().StringWidth(text); }
    int StringHeight(const std::string& text, int wrapWidth) const final {
        return TextGraphics().StringHeight(text, wrapWidth);
    }
    int TextAscent() const final { return TextGraphics().TextAscent(); }
    int TextHeight() const final { return TextGraphics().TextHeight(); }

protected:
    using IGraphicsContext::IGraphicsContext;

    // The graphics that holds this context's text style (its state passes through it).
    virtual platform::Graphics& TextGraphics() const = 0;

    // One shape drawn by a platform graphics over `box` of this surface: `draw` is handed the
    // graphics, holding this context's colour (as mapped), pen and text style, and where the box's
    // top-left corner lies on it. Here: into a transparent picture of the part of the box the
    // context shows (ShownPart), then laid over that part; nothing where it shows none. A repaint
    // of a few pixels (a caret's blink) so rasterises and uploads those pixels only, not every
    // text and outline that reaches them.
    // An outline draws nothing inside its hollow: a shown part that lies there draws nothing at
    // all (a focus ring round a field whose caret blinks).
    using ShapeDrawing = std::function<void(platform::Graphics& g, platform::Point corner)>;
    struct Hollow {
        platform::Rect across; // the hollow's widest band, clear of the corners
        platform::Rect down;   // its tallest band
    };
    virtual void DrawShape(const platform::Rect& box, const ShapeDrawing& draw, const Hollow& hollow = {});
    // The hollow of an outline of `box` drawn with a pen of `pen` pixels, its corners rounded by
    // radii (rx, ry): what lies farther inside than the pen and its smoothed edge.
    static Hollow OutlineHollow(const platform::Rect& box, int pen, int rx, int ry);
    // The part of `box` whose pixels this context can change (all of it unless it clips).
    virtual platform::Rect ShownPart(const platform::Rect& box) const { return box; }
};
