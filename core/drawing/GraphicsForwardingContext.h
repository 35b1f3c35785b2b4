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
    // top-left corner lies on it. Here: into a transparent picture of the box's size, then laid
    // over the box; nothing for an empty box.
    using ShapeDrawing = std::function<void(platform::Graphics& g, platform::Point corner)>;
    virtual void DrawShape(const platform::Rect& box, const ShapeDrawing& draw);
};
