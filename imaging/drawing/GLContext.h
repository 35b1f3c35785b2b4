#pragma once
// The OpenGL drawing context: every primitive is emitted at once as immediate-mode geometry in
// surface pixels (top-left origin, y down), which is the projection the OpenGL surface sets up.
// Fills, outlines and axis-aligned lines are solid quads; other lines are GL lines; everything
// with curves or glyphs is rasterised into a picture and drawn as a textured quad. A context
// lives for one paint: the root for one frame, a sub-context from Clip while its caller paints.
// Main thread only, with the surface's OpenGL context current.
#include "core/drawing/GraphicsForwardingContext.h"
#include "core/math/AABB.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <memory>
#include <optional>
#include <string>

class GLContext : public GraphicsForwardingContext {
public:
    // The context over surface rectangle (left, top, width, height). A globalHeight of 0 makes a
    // root over the whole surface (of that height); sub-contexts carry the root's height.
    GLContext(int left, int top, int width, int height, int globalHeight);

    // A sub-context with a fresh drawing state, clipped to its box and to every ancestor's.
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    using GraphicsForwardingContext::DrawPicture;
    // Uploaded into a temporary texture for this one draw.
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // Loaded into texture memory on its first draw, then kept with the texture.
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    void FillRect(int x, int y, int w, int h) override;
    int Height() const override { return mHeight; }
    // Changes neither the clipping rectangle nor anything drawn.
    void SetHeight(int height) { mHeight = height; }
    int Width() const override { return mWidth; }
    void SetWidth(int width) { mWidth = width; }

    bool CanDrawPatterns() const override { return true; }

    // The clipping rectangle, in this context's own coordinates.
    const Math::AABB& ClippingRect() const { return mClippingRect; }
    // Trims the box to the clipping rectangle, by whole pixels.
    void EnforceBounds(Math::AABB& box) const;
    // Trims the destination and cuts the source in proportion.
    void EnforceBounds(Math::AABB& destination, Math::AABB& source) const;
    // One textured quad of the texture bound now; picture sizes scale the source rectangle;
    // texMapping is the part of texture space the picture covers (all of it when absent).
    void DrawTexture(int pictureWidth, int pictureHeight, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                     const std::optional<Math::AABB>& texMapping);

    // Stacking stamp of the context: 0 for a root, rising with each sub-context made since.
    double Depth() const { return mDepth; }
    int GlobalHeight() const { return mGlobalHeight; }

protected:
    void OnStateChanging(GraphicsState& next) override;
    platform::Graphics& TextGraphics() const override { return *mTextGraphics; }
    // The box within the clipping rectangle, out to whole pixels.
    platform::Rect ShownPart(const platform::Rect& box) const override;

private:
    Math::AABB mClippingRect;
    double mDepth = 0;
    int mGlobalHeight = 0;
    int mHeight = 0;
    int mLeft = 0;
    // A 1 x 1 picture whose graphics measures text. Every new state passes through it, so the
    // state holds what the platform graphics that rasterise shapes and text draw with.
    std::shared_ptr<platform::Picture> mTextPic;
    std::shared_ptr<platform::Graphics> mTextGraphics;
    int mTop = 0;
    int mWidth = 0;
};
