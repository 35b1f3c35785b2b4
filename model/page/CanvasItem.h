#pragma once
// What the page model needs of the design canvas that shows a page, and the interface every page
// item (drop zone, image frame, text item) answers with. The design canvas implements PageCanvas;
// a view's placement of an item (PlacedItem) places it and draws through its view (PageView). The
// editing overlays of items are made by the canvas layer from the item's kind.
#include "model/dropzones/ZoneStyle.h"
#include "model/page/PageKinds.h"
#include "model/page/PageView.h"

#include <functional>
#include <memory>
#include <optional>

class CanvasContent;
class ICanvasItem;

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
    // The style the canvas draws the page's zones in instead of their own (a look's); nothing:
    // each zone's own. It is read, never written to the zones.
    virtual std::optional<ZoneStyle> ShownZoneStyle() const { return std::nullopt; }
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

// An item of a page (a drop zone, an image frame, a text item) as the page holds it: its kind, its
// editor, and the telling of a change. It keeps its place as fractions of the page and its
// settings only: its pixels on a view, its layout there and its composed pictures are that view's
// placement of it (PlacedItem), so that nothing one view places can be read from the page's item.
class ICanvasItem {
public:
    virtual ~ICanvasItem() = default;

    virtual GlobalDefs::EnumCanvasItemType CanvasItemType() const = 0;
    // A new editor of the item on every call, which the caller owns; nothing when the item has
    // none (a frame showing a background pattern).
    virtual std::shared_ptr<ICanvasItemControl> GetUiControls() = 0;
    // What the item shows changed: every view showing the page lays it out or composes it again
    // where that changed, and hears of it through the page that lists it.
    virtual void Invalidate() = 0;
};
