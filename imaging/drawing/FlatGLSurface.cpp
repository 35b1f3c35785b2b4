#include "imaging/drawing/FlatGLSurface.h"

#include "imaging/drawing/GLContext.h"
#include "platform/gl/GL.h"

FlatGLSurface::FlatGLSurface() {
    mSurface.OnOpen = [this] { EventOpen(); };
    mSurface.OnRender = [this] { EventRender(); };
    mSurface.OnResized = [this] { EventResized(); };
}

void FlatGLSurface::SetFlatUI(const std::shared_ptr<GLSurfaceContent>& content) {
    if (!content)
        return;
    content->SetGLSurface(shared_from_this());
    mFlatUI = content;
}

void FlatGLSurface::Invalidate(const platform::Rect& area) {
    mSurface.Invalidate();
    if (mWholeInvalid)
        return;
    // The whole surface is painted again either way: past a frame's worth of rectangles (a grid
    // laying out the cells of thousands of photographs asks for millions before the next frame),
    // the whole surface stands for them all instead of a list that keeps its size for the run.
    if (mInvalidRects.size() >= kMostInvalidRects) {
        mInvalidRects.clear();
        mInvalidRects.shrink_to_fit();
        mInvalidRects.emplace_back(0, 0, Width(), Height());
        mWholeInvalid = true;
        return;
    }
    mInvalidRects.emplace_back(area.Left, area.Top, area.Width, area.Height);
}

void FlatGLSurface::EventOpen() {
    platform::gl::InitialiseSurfaceState();
    platform::gl::SetPixelProjection(Width(), Height());
}

void FlatGLSurface::EventResized() {
    platform::gl::SetPixelProjection(Width(), Height());
}

bool FlatGLSurface::EventRender() {
    platform::gl::BeginFrame();
    if (const auto content = FlatUI()) {
        GLContext context(0, 0, Width(), Height(), 0);
        if (content->RenderInto(context)) {
            mInvalidRects.clear();
            mWholeInvalid = false;
        }
    }
    platform::gl::Flush();
    return true;
}
