#pragma once
// One item of a page as one view places it: its rectangle in that view's pixels, its layout there
// and its composed pictures, made from the page's item (ICanvasItem), which holds its fractions and
// settings only. A view keeps one for each item it shows (PagePlacement), places it, makes it ready
// to draw, draws and hit-tests it; another view of the same page keeps its own. What a reader that
// wants pixels needs is here, and the page's item cannot answer for it.
//
// Geometry is in whole pixels of the view it was last placed on, origin at the canvas's corner
// (a zone's frames from the zone's corner). Main thread only, but for a placement made and used by
// one worker alone (a render on a worker), which reads the page's item and writes nothing of it.
#include "core/math/AABB.h"
#include "platform/Geometry.h"

#include <memory>

class ICanvasItem;
class IGraphicsContext;
class PageWrite;
class PageCanvas;
class PageView;

class PlacedItem {
public:
    virtual ~PlacedItem() = default;

    // The page's item this places; it lives at least as long as its placement.
    virtual std::shared_ptr<ICanvasItem> Item() const = 0;

    // Placed on the canvas's view as the page's item stands now and made ready to draw there (a
    // zone laid out when its layout is pending, a text rendered for the canvas's size). Called by
    // the view when the item or the view changed, never while painting.
    virtual void PrepareToDraw(const PageCanvas& canvas) = 0;
    // Brought in line with the page's item as it stands now without laying out or rendering: its
    // rectangle follows the item's fractions, and the layout and pictures the item's changes made
    // stale are marked pending or dropped. For a read between two preparations.
    virtual void Follow(const PageCanvas& canvas) = 0;
    // Draws as prepared, changing nothing but caches of pictures. `area` is the part to repaint in
    // canvas pixels; nothing means the whole item.
    virtual void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                      const Math::AABB* area) = 0;
    // Where the drawing reaches on the view, in canvas pixels: the rectangle unless it draws past it.
    virtual platform::Rect DrawnArea(const PageView&) const {
        const auto at = GetPosition();
        const auto size = GetSize();
        return {at.X, at.Y, size.X, size.Y};
    }
    virtual bool Contains(int x, int y) const = 0;
    virtual platform::Point GetPosition() const = 0;
    virtual platform::Point GetSize() const = 0;
    // Placed on the canvas and laid out there for the layered export; nothing by default.
    virtual void PrepareDescriptor(const PageCanvas&) {}

    // A pixel edit on the view, made by one of the page's edits (which alone hold the right to
    // write): placed at the pixels given, and the page's item takes the fractions they give it there.
    virtual void SetPosition(const PageView& view, int x, int y, const PageWrite& write) = 0;
    virtual void SetPositionAndSize(const PageView& view, int x, int y, int w, int h,
                                    const PageWrite& write) = 0;
    virtual void SetSize(const PageView& view, int w, int h, const PageWrite& write) = 0;

    // The page's item takes what placing, laying out and rendering here chose that its file keeps and
    // no view's size changes (a zone's lines and the fractions of its edges on guides, a text's
    // measured height and size). Only an edit gives them, from a placement of its own
    // (PagePlacement::ChooseOn); a view's placement gives nothing. Nothing by default.
    virtual void GiveChoicesToPage(const PageWrite&) {}
    // A placement of the same item standing as this one stands (rectangle, layout, composed
    // pictures), for a render of its own: what either does next leaves the other as it is.
    virtual std::shared_ptr<PlacedItem> Copy() const = 0;
};
