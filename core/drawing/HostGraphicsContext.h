#pragma once
// The software drawing context: every operation goes to one platform graphics (a window's back
// buffer or a picture's), which it keeps for its lifetime. The drawing state, but for the font
// unit, lives in that graphics: two contexts over one graphics share colour, pen, font and
// transparency, and a change through either is the graphics' change. With a colour mapping, each
// drawing takes the mapped colour and leaves the graphics holding the colour set.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Graphics.h"

#include <memory>

class HostGraphicsContext : public IGraphicsContext {
public:
    // Raises FException when the graphics is missing.
    explicit HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics);

    const std::shared_ptr<platform::Graphics>& Graphics() const { return mGraphics; }

    // Over the graphics' clip, which starts with this context's state.
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawOval(int x, int y, int w, int h) override;
    using IGraphicsContext::DrawPicture;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // A software surface has no textures: it draws the picture the texture was made from.
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillOval(int x, int y, int w, int h) override;
    void FillRect(int x, int y, int w, int h) override;
    void FillRects(std::span<const platform::Rect> rects) override;
    int Height() const override { return mGraphics->Height(); }
    double StringWidth(const std::string& text) const override { return mGraphics->StringWidth(text); }
    // The lines DrawString draws, however the drawing breaks them.
    int StringHeight(const std::string& text, int wrapWidth) const override {
        return mGraphics->StringHeight(text, wrapWidth);
    }
    int TextAscent() const override { return mGraphics->TextAscent(); }
    int TextHeight() const override { return mGraphics->TextHeight(); }
    int Width() const override { return mGraphics->Width(); }

protected:
    void OnStateChanging(GraphicsState& next) override;
    void RefreshState(GraphicsState& state) const override { state.LoadFrom(*mGraphics); }

private:
    // Runs one drawing of the graphics in the mapped colour.
    template <typename Draw> void Drawn(const Draw& draw);

    std::shared_ptr<platform::Graphics> mGraphics;
};
