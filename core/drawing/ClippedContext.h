#pragma once
// A drawing context that draws through another one in that context's own coordinates, with
// everything clipped to one area of it: what repaints a part of a surface (an invalidated
// rectangle of a canvas) hands this to code that draws in the surface's coordinates.
//
// Width and Height are the other context's, so code that keeps its drawing inside the surface
// works unchanged; Clip gives a sub-context of the area, as any context's Clip does. The drawing
// state starts as the other context's and is this context's own from then on; colours are mapped
// as the other context maps them. Made over a context that outlives it.
#include "core/drawing/IGraphicsContext.h"
#include "core/math/AABB.h"

#include <functional>
#include <memory>
#include <vector>

class ClippedContext : public IGraphicsContext {
public:
    // Over `surface`, clipped to (x, y, w, h) of it.
    ClippedContext(IGraphicsContext& surface, int x, int y, int w, int h);

    // The repaint of the areas of a width x height surface: `paint` is given each area with a
    // context clipped to it (its edges out to whole pixels), or the surface itself for an area
    // that covers the whole surface.
    using AreaPainter = std::function<void(IGraphicsContext& g, const Math::AABB& area)>;
    static void PaintAreas(IGraphicsContext& surface, const std::vector<Math::AABB>& areas, int width,
                           int height, const AreaPainter& paint);

    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawOval(int x, int y, int w, int h) override;
    using IGraphicsContext::DrawPicture;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillOval(int x, int y, int w, int h) override;
    void FillRect(int x, int y, int w, int h) override;
    void FillRects(std::span<const platform::Rect> rects) override;
    int Height() const override { return mHeight; }
    int StringHeight(const std::string& text, int wrapWidth) const override {
        return mArea->StringHeight(text, wrapWidth);
    }
    double StringWidth(const std::string& text) const override { return mArea->StringWidth(text); }
    int TextAscent() const override { return mArea->TextAscent(); }
    int TextHeight() const override { return mArea->TextHeight(); }
    int Width() const override { return mWidth; }
    bool CanDrawPatterns() const override { return mArea->CanDrawPatterns(); }

protected:
    void OnStateChanging(GraphicsState& next) override;

private:
    std::shared_ptr<IGraphicsContext> mArea;
    int mLeft;
    int mTop;
    int mWidth;
    int mHeight;
};
