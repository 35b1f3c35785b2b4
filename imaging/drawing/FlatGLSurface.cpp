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
        if (content->RenderInto(context))
            mInvalidRects.clear();
    }
    platform::gl::Flush();
    return true;
}
