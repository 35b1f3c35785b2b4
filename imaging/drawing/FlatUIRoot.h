#pragma once
// The least of the flat interface that its OpenGL surface needs: the root container of a tree of
// self-drawn objects, and the object's paint entry. The flat interface's own library grows these.
#include "core/drawing/IGraphicsContext.h"
#include "core/math/AABB.h"

#include <memory>
#include <vector>

class FlatGLSurface;

class FlatUIObject {
public:
    virtual ~FlatUIObject() = default;
    // Paints the object and its visible children into g; no rectangles (or none listed) means the
    // whole area. The top of a tree is painted at depth 0 with no offsets.
    virtual void Paint(IGraphicsContext& g, const std::vector<Math::AABB>* rects, int depth, int offsetX1,
                       int offsetY1, int offsetX2, int offsetY2) = 0;
};

namespace FlatUIRoot {

class FlatUIRoot {
public:
    virtual ~FlatUIRoot() = default;

    // The top object of the tree.
    std::shared_ptr<FlatUIObject> FlatUI;
    // The surface the root draws through, set by the surface when it is linked.
    std::shared_ptr<FlatGLSurface> GLSurface;
    // True while the tree paints.
    bool InsidePaint = false;
    // While true and a surface is set, the surface paints; otherwise the root paints in software.
    bool UseOpenGL = true;

    // Invalidates the rectangle of the root's own control (not while painting), then the surface's.
    void Invalidate(int x, int y, int width, int height, bool eraseBackground);
    // Invalidates the whole surface, then the root's own control.
    void Invalidate(bool eraseBackground);

    // How often the root's own control was invalidated (it has no software painting yet).
    int OwnInvalidations() const { return mOwnInvalidations; }

private:
    int mOwnInvalidations = 0;
};

} // namespace FlatUIRoot
