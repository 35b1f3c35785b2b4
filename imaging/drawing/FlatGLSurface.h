#pragma once
// The window control on which the flat interface is drawn with OpenGL. On every render it makes
// one root GLContext over its whole area and has the linked content (the interface's root) paint
// into it what was invalidated since the last frame; the frame keeps the rest. A caret's blink so
// costs its few pixels, not the window (in software OpenGL a whole frame of the main window is
// tens of milliseconds of every core). The whole surface is painted on the first frame, after a
// resize or a new context, after InvalidateAll, past kMostInvalidRects rectangles, and for a
// frame the desktop asked for with nothing invalidated. The content holds the surface strongly,
// the surface the content weakly. Main thread only.
#include "core/math/AABB.h"
#include "imaging/drawing/GLContext.h"
#include "imaging/drawing/GLSurfaceContent.h"
#include "platform/gl/GLSurface.h"

#include <cstddef>
#include <memory>
#include <optional>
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

    // Records the rectangle for the next frame, and asks for one.
    virtual void Invalidate(const platform::Rect& area);
    // The next frame paints the whole surface.
    void InvalidateAll();
    // Rectangles invalidated since the last render that painted the tree.
    const std::vector<Math::AABB>& InvalidRects() const { return mInvalidRects; }
    // Whether the next frame paints the whole surface.
    bool WholeFrameDue() const { return mFrameHoldsNothing || mWholeInvalid || mInvalidRects.empty(); }

    void EventOpen();
    // Paints one frame (the control's render action). Answers the area of the frame it changed.
    platform::Rect EventRender();
    // Has the content paint the next frame into g, a context over the whole surface whose frame
    // holds the last one: what was invalidated, or everything (see WholeFrameDue). Answers the
    // rectangle painted; nothing when the content had nothing to paint.
    std::optional<platform::Rect> RenderFrame(IGraphicsContext& g);
    void EventResized();

    platform::GLSurface& Control() { return mSurface; }
    int Width() const { return mSurface.Width(); }
    int Height() const { return mSurface.Height(); }

private:
    platform::GLSurface mSurface;
    std::weak_ptr<GLSurfaceContent> mFlatUI;
    // Every frame's, so that a caret's blink makes no picture to measure text with.
    std::shared_ptr<GLContext::TextMeasure> mTextMeasure = GLContext::NewTextMeasure();
    std::vector<Math::AABB> mInvalidRects;
    // The whole surface is recorded as invalid: no more rectangles are kept until it renders.
    bool mWholeInvalid = false;
    // No frame painted the tree since the surface opened or took a new size.
    bool mFrameHoldsNothing = true;
};
