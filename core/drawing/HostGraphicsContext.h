#pragma once
// The software drawing context: every operation goes to one platform graphics (a window's back
// buffer or a picture's), which it keeps for its lifetime. The drawing state, but for the font
// unit, lives in that graphics: two contexts over one graphics share colour, pen, font and
// transparency, and a change through either is the graphics' change. With a colour mapping, each
// drawing takes the mapped colour and leaves the graphics holding the colour set.
#include "core/drawing/GraphicsForwardingContext.h"
#include "platform/Graphics.h"

#include <memory>

class HostGraphicsContext : public GraphicsForwardingContext {
public:
    // Raises FException when the graphics is missing.
    explicit HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics);

    const std::shared_ptr<platform::Graphics>& Graphics() const { return mGraphics; }

    // Over the graphics' clip, which starts with this context's state.
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    using GraphicsForwardingContext::DrawPicture;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // Straight onto the graphics, which breaks the lines as it measures them.
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillRect(int x, int y, int w, int h) override;
    void FillRects(std::span<const platform::Rect> rects) override;
    int Height() const override { return mGraphics->Height(); }
    int Width() const override { return mGraphics->Width(); }

protected:
    void OnStateChanging(GraphicsState& next) override;
    void RefreshState(GraphicsState& state) const override { state.LoadFrom(*mGraphics); }
    platform::Graphics& TextGraphics() const override { return *mGraphics; }
    // Straight onto the graphics, which holds the state.
    void DrawShape(const platform::Rect& box, const ShapeDrawing& draw, const Hollow& hollow) override;

private:
    // Runs one drawing of the graphics in the mapped colour.
    template <typename Draw> void Drawn(const Draw& draw);

    std::shared_ptr<platform::Graphics> mGraphics;
};
