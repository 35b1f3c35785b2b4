#pragma once
// What the page model needs of the design canvas that shows a page, and the interface every page
// item (drop zone, image frame, text item) answers the canvas with. The design canvas implements
// PageCanvas; items place themselves and draw through its view (PageView). The editing overlays
// of items are made by the canvas layer from the item's kind.
#include "core/math/AABB.h"
#include "model/page/PageKinds.h"
#include "model/page/PageView.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>

class CanvasContent;
class ICanvasItem;
class IGraphicsContext;

class PageCanvas {
public:
    virtual ~PageCanvas() = default;

    // How the page is shown: the canvas's size and the work area the whole page fills.
    virtual PageView View() const = 0;
    // The page shown; nothing when none.
    virtual std::shared_ptr<CanvasContent> Page() const = 0;
    // While set, zones laid out in rows take their reference sizes from their own width.
    virtual bool DynamicHeightMode() const { return false; }
    // Where a guide line of the page lies, in whole canvas pixels (x of a vertical guide, y of a
    // horizontal one): the page's guide (CanvasContent::GuideFraction) on this canvas's work area,
    // each inset truncated to a whole pixel.
    virtual int GuidePosition(GlobalDefs::EnumGuideType type) const;
    // File-name captions are wanted in an export rendering.
    virtual bool ExportFileNames() const { return false; }
};

// An item's editor on the canvas, as the page model sees it: the design canvas makes it for the
// item and alone uses it; the canvas's selection controls derive from it.
class ICanvasItemControl {
public:
    virtual ~ICanvasItemControl() = default;
};

// The editors are made by the canvas layer, which registers one maker per kind of item at start-up;
// a kind without a maker gets no editor. Main thread only.
namespace CanvasItemControls {
using Maker = std::function<std::shared_ptr<ICanvasItemControl>(const std::shared_ptr<ICanvasItem>&)>;
// Nothing unregisters the kind.
void SetMaker(GlobalDefs::EnumCanvasItemType kind, Maker maker);
// A new editor of the item from its kind's maker; nothing without one.
std::shared_ptr<ICanvasItemControl> Make(const std::shared_ptr<ICanvasItem>& item);
} // namespace CanvasItemControls

// Geometry is in whole canvas pixels: drop zones and text items on the page, image frames from
// their zone's top-left corner. An item keeps its place as fractions of the page; the pixels it
// answers are its placement on the view it was last prepared or placed on. Whoever lays out,
// draws or places an item hands it the canvas or view that is for.
class ICanvasItem {
public:
    virtual ~ICanvasItem() = default;

    virtual GlobalDefs::EnumCanvasItemType CanvasItemType() const = 0;
    virtual bool Contains(int x, int y) const = 0;
    // Places the item on the canvas and brings what the drawing reads up to date for it (a zone's
    // pending layout, a text's rendering at the canvas's size). Called by the canvas when the item
    // or the view changed, never while painting; nothing by default.
    virtual void PrepareToDraw(const std::shared_ptr<PageCanvas>&) {}
    // Draws the item as prepared for the canvas, changing nothing of it (caches of pictures
    // aside). `area` is the part to repaint in canvas pixels; nothing means the whole item.
    virtual void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                      const Math::AABB* area) = 0;
    // Where the item's drawing reaches on the view, in canvas pixels: its rectangle unless it draws
    // past it.
    virtual platform::Rect DrawnArea(const PageView&) const {
        const auto at = GetPosition();
        const auto size = GetSize();
        return {at.X, at.Y, size.X, size.Y};
    }
    virtual platform::Point GetPosition() const = 0;
    virtual platform::Point GetSize() const = 0;
    // A new editor of the item on every call, which the caller owns; nothing when the item has
    // none (a frame showing a background pattern).
    virtual std::shared_ptr<ICanvasItemControl> GetUiControls() = 0;
    virtual void Invalidate() = 0;
    // Lays the item out on the canvas for the layered export, as its layers are described; nothing
    // by default.
    virtual void PrepareDescriptor(const std::shared_ptr<PageCanvas>&) {}
    // The item placed in pixels of the view, its fractions of the page following.
    virtual void SetPosition(const PageView& view, int x, int y) = 0;
    virtual void SetPositionAndSize(const PageView& view, int x, int y, int w, int h) = 0;
    virtual void SetSize(const PageView& view, int w, int h) = 0;
};
