#include "imaging/drawing/FlatGLSurface.h"

#include "imaging/drawing/GLContext.h"
#include "platform/gl/GL.h"

FlatGLSurface::FlatGLSurface() {
    mSurface.OnOpen = [this] { EventOpen(); };
    mSurface.OnRender = [this] { return EventRender(); };
    mSurface.OnResized = [this] { EventResized(); };
}

void FlatGLSurface::SetFlatUI(const std::shared_ptr<GLSurfaceContent>& content) {
    if (!content)
        return;
    content->SetGLSurface(shared_from_this());
    mFlatUI = content;
}

void FlatGLSurface::Invalidate(const platform::Rect& area) {
    mSurface.Invalidate(area);
    if (mWholeInvalid)
        return;
    // Past a frame's worth of rectangles (a grid laying out the cells of thousands of photographs
    // asks for millions before the next frame), the whole surface stands for them all instead of
    // a list that keeps its size for the run.
    if (mInvalidRects.size() >= kMostInvalidRects) {
        InvalidateAll();
        return;
    }
    mInvalidRects.emplace_back(area.Left, area.Top, area.Width, area.Height);
}

void FlatGLSurface::InvalidateAll() {
    mSurface.Invalidate();
    mInvalidRects.clear();
    mInvalidRects.shrink_to_fit();
    mInvalidRects.emplace_back(0, 0, Width(), Height());
    mWholeInvalid = true;
}

// A new context or a new size comes with a new frame, which holds nothing yet.
void FlatGLSurface::EventOpen() {
    platform::gl::InitialiseSurfaceState();
    platform::gl::SetPixelProjection(Width(), Height());
    mFrameHoldsNothing = true;
}

void FlatGLSurface::EventResized() {
    platform::gl::SetPixelProjection(Width(), Height());
    mFrameHoldsNothing = true;
}

std::optional<platform::Rect> FlatGLSurface::RenderFrame(IGraphicsContext& g) {
    const auto content = FlatUI();
    if (!content)
        return std::nullopt;
    std::vector<platform::Rect> areas;
    if (!WholeFrameDue())
        for (const auto& box : mInvalidRects)
            areas.push_back({static_cast<int>(box.X), static_cast<int>(box.Y), static_cast<int>(box.Width),
                             static_cast<int>(box.Height)});
    const auto painted = content->RenderInto(g, areas);
    if (painted) {
        mInvalidRects.clear();
        mWholeInvalid = false;
        mFrameHoldsNothing = false;
    }
    return painted;
}

platform::Rect FlatGLSurface::EventRender() {
    const bool whole = WholeFrameDue();
    platform::gl::BeginFrame(whole ? platform::gl::FrameStart::Cleared : platform::gl::FrameStart::Kept);
    GLContext context(0, 0, Width(), Height(), 0, mTextMeasure);
    const auto painted = RenderFrame(context);
    platform::gl::Flush();
    // A cleared frame changed everywhere, whatever the content painted.
    if (whole)
        return {0, 0, Width(), Height()};
    return painted.value_or(platform::Rect{});
}
