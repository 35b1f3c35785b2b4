#pragma once
// What the canvas framework's tools and item managers work on: a flat object that shows a
// document (the design canvas its page, the wall view its wall) and offers
//  - its view conversion (Converter): the document's own units (fractions of the page, 0 to 1
//    across it, its origin at the work area's corner; inches of the wall from its top-left corner,
//    which is the view's) to the host's pixels and back, rectangles both ways;
//  - its items (Items, the kind of host's item manager): what lies where, the items kept placed
//    and ready to draw, and one item's change turned into a repaint of the areas it covered and
//    covers;
//  - RepaintArea, the repaint of an area of it;
//  - the selection: what is selected is the kind of host's own (a page's item and frame, a wall's
//    canvases), and every host can drop it (DeselectAll);
//  - the flat object it is (Surface): where it lies in the window, its tooltip, the drags it
//    starts, the events it fires.
// A kind of host adds what its tools need of it in an interface of its own (the design canvas's
// PageHost, the wall view's WallHost); a tool takes that interface, never a concrete canvas.
//
// Pixels are the host's own, origin at its top-left corner. Main thread only.
#include "core/math/ViewConverter.h"
#include "platform/Geometry.h"

class CanvasItemManager;
class FlatUIObject;

class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // The view conversion as the host shows its document now.
    virtual Math::ViewConverter Converter() const = 0;

    virtual CanvasItemManager& Items() = 0;
    virtual const CanvasItemManager& Items() const = 0;

    // Repaints an area of the host, in host pixels.
    virtual void RepaintArea(const platform::Rect& area) = 0;

    // Nothing is selected any more, and the host repaints.
    virtual void DeselectAll() = 0;

    virtual FlatUIObject& Surface() = 0;
    virtual const FlatUIObject& Surface() const = 0;
};
