#pragma once
// The window control on which the flat interface is drawn with OpenGL. On every render it makes
// one root GLContext over its whole area and has the linked content (the interface's root) paint
// all of itself into it; any invalidation repaints the whole surface. The content holds the
// surface strongly, the surface the content weakly. Main thread only.
#include "core/math/AABB.h"
#include "imaging/drawing/GLSurfaceContent.h"
#include "platform/gl/GLSurface.h"

#include <cstddef>
#include <memory>
#include <vector>

class FlatGLSurface : public std::enable_shared_from_this<FlatGLSurface> {
public:
    // Needs the GUI application. Make it with std::make_shared (linking hands out shared_from_this).
    FlatGLSurface();
    virtual ~FlatGLSurface() = default;

    // The linked content; nothing before linking or once the content is gone.
    std::shared_ptr<GLSurfaceContent> FlatUI() const { return mFlatUI.lock(); }
    // Links the content (and the content to this surface). Nothing unlinks: a missing content is
    // ignored.
    void SetFlatUI(const std::shared_ptr<GLSurfaceContent>& content);

    // At most this many rectangles are recorded between frames; past them, one for the whole
    // surface stands for them all.
    inline static constexpr std::size_t kMostInvalidRects = 256;

    // Marks the whole surface for repainting and records the rectangle.
    virtual void Invalidate(const platform::Rect& area);
    // Rectangles invalidated since the last render that painted the tree.
    const std::vector<Math::AABB>& InvalidRects() const { return mInvalidRects; }

    void EventOpen();
    // Paints one frame (the control's render action). Returns true.
    bool EventRender();
    void EventResized();

    platform::GLSurface& Control() { return mSurface; }
    int Width() const { return mSurface.Width(); }
    int Height() const { return mSurface.Height(); }

private:
    platform::GLSurface mSurface;
    std::weak_ptr<GLSurfaceContent> mFlatUI;
    std::vector<Math::AABB> mInvalidRects;
    // The whole surface is recorded as invalid: no more rectangles are kept until it renders.
    bool mWholeInvalid = false;
};
