#pragma once
// What an OpenGL surface renders: the root of a flat interface, which lives in a library above
// this one and implements this to be linked to a FlatGLSurface. Main thread only.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <span>

class FlatGLSurface;

class GLSurfaceContent {
public:
    virtual ~GLSurfaceContent() = default;

    // Linking: the content keeps the surface that renders it (strongly; the surface keeps the
    // content weakly) and from then on sends it its invalidations.
    virtual void SetGLSurface(std::shared_ptr<FlatGLSurface> surface) = 0;
    // Paints the areas of the content (in the surface's pixels; all of it when none is given)
    // into g, a context over the whole surface, leaving the rest of the frame as it was. Answers
    // the rectangle it painted (the areas and whatever the content found to repaint besides), or
    // nothing when there is nothing to paint (the content has closed), which leaves the surface's
    // invalid areas listed.
    virtual std::optional<platform::Rect> RenderInto(IGraphicsContext& g,
                                                     std::span<const platform::Rect> areas) = 0;
};
