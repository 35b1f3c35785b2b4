#include "imaging/drawing/FlatGLSurface.h"

#include "imaging/drawing/GLContext.h"
#include "platform/gl/GL.h"

namespace {

// The root's InsidePaint holds exactly while the tree paints, also when the paint throws: a flag
// left on would stop the root from ever invalidating its own control again.
class InsidePaintScope {
public:
    explicit InsidePaintScope(FlatUIRoot::FlatUIRoot& root) : mRoot(root) { mRoot.InsidePaint = true; }
    ~InsidePaintScope() { mRoot.InsidePaint = false; }
    InsidePaintScope(const InsidePaintScope&) = delete;
    InsidePaintScope& operator=(const InsidePaintScope&) = delete;

private:
    FlatUIRoot::FlatUIRoot& mRoot;
};

} // namespace

void FlatUIRoot::FlatUIRoot::Invalidate(int x, int y, int width, int height, bool) {
    if (!InsidePaint)
        ++mOwnInvalidations;
    if (GLSurface)
        GLSurface->Invalidate(x, y, width, height, true);
}

void FlatUIRoot::FlatUIRoot::Invalidate(bool) {
    if (GLSurface)
        GLSurface->Control().Invalidate();
    ++mOwnInvalidations;
}

FlatGLSurface::FlatGLSurface() {
    mSurface.OnOpen = [this] { EventOpen(); };
    mSurface.OnRender = [this] { EventRender(); };
    mSurface.OnResized = [this] { EventResized(); };
}

void FlatGLSurface::SetFlatUI(const std::shared_ptr<FlatUIRoot::FlatUIRoot>& root) {
    if (!root)
        return;
    root->GLSurface = shared_from_this();
    mFlatUI = root;
}

void FlatGLSurface::Invalidate(int x, int y, int width, int height, bool) {
    mSurface.Invalidate();
    mInvalidRects.emplace_back(x, y, width, height);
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
    const auto root = FlatUI();
    if (root && root->FlatUI) {
        GLContext context(0, 0, Width(), Height(), 0);
        {
            InsidePaintScope painting(*root);
            root->FlatUI->Paint(context, nullptr, 0, 0, 0, 0, 0);
        }
        mInvalidRects.clear();
    }
    platform::gl::Flush();
    return true;
}
