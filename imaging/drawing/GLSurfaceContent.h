#pragma once
// What an OpenGL surface renders: the root of a flat interface, which lives in a library above
// this one and implements this to be linked to a FlatGLSurface. Main thread only.
#include "core/drawing/IGraphicsContext.h"

#include <memory>

class FlatGLSurface;

class GLSurfaceContent {
public:
    virtual ~GLSurfaceContent() = default;

    // Linking: the content keeps the surface that renders it (strongly; the surface keeps the
    // content weakly) and from then on sends it its invalidations.
    virtual void SetGLSurface(std::shared_ptr<FlatGLSurface> surface) = 0;
    // Paints all of the content into g, a context over the whole surface. False when there is
    // nothing to paint (the content has closed), which leaves the surface's invalid areas listed.
    virtual bool RenderInto(IGraphicsContext& g) = 0;
};
