#pragma once
// What the canvas framework's tools and item manager work on: a flat object that shows a document
// (the design canvas its page, the wall view its wall) and offers
//  - its view conversion (Converter): the document's own units (fractions of the page, 0 to 1
//    across it, its origin at the work area's corner; inches of the wall from its top-left corner,
//    which is the view's) to the host's pixels and back, rectangles both ways;
//  - its items (CanvasItemManager, or the host's specialisation of it): what lies where, and one
//    item's change turned into a repaint of the areas it covered and covers;
//  - RepaintArea, the repaint of an area of it;
//  - its page, and what the page's items are placed on; a host that shows no page of its own (the
//    wall, whose canvases' pages it shows as renderings) has neither, and gives its wall through
//    its own interface.
// Pixels are the host's own, origin at its top-left corner. Tools and the item manager take the
// host; a tool made for one kind of host reaches it through a typed accessor of its own. Main
// thread only.
#include "core/math/ViewConverter.h"
#include "platform/Geometry.h"

#include <memory>

class CanvasContent;
class CanvasItemManager;
class PageCanvas;

class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // The view conversion as the host shows its document now.
    virtual Math::ViewConverter Converter() const = 0;

    virtual CanvasItemManager& Items() = 0;
    virtual const CanvasItemManager& Items() const = 0;

    // Repaints an area of the host, in host pixels.
    virtual void RepaintArea(const platform::Rect& area) = 0;

    // The page shown; nothing when none.
    virtual std::shared_ptr<CanvasContent> Page() const = 0;
    // What the page's items are placed on and draw through: the host itself while it is shared
    // and shows a page of its own; nothing otherwise.
    virtual std::shared_ptr<PageCanvas> PageSurface() const = 0;
};
