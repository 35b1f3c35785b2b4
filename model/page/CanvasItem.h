#pragma once
// What the page model needs of the design canvas that shows a page, and the interface every page
// item (drop zone, image frame, text item) answers the canvas with. The design canvas implements
// PageCanvas. The editing overlays of items are made by the canvas layer from the item's kind.
#include "core/math/AABB.h"
#include "model/page/DropZoneInsertionData.h"
#include "model/page/PageKinds.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class CanvasContent;
class DropZone;
class IGraphicsContext;
class ImageFrame;

class PageCanvas {
public:
    virtual ~PageCanvas() = default;

    // The canvas's own size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Where the page is shown, in canvas pixels; the whole page fills it.
    virtual platform::Rect WorkArea() const = 0;
    // The page shown; nothing when none.
    virtual std::shared_ptr<CanvasContent> Page() const = 0;
    // Asks for a repaint of the whole canvas.
    virtual void Invalidate() = 0;
    // While set, zones laid out in rows take their reference sizes from their own width.
    virtual bool DynamicHeightMode() const { return false; }
    // Where a guide line of the page lies, in canvas pixels (x of a vertical guide, y of a
    // horizontal one). This answers the plain page's cut, safe and centre lines; a canvas whose
    // pages move their guides (single album pages) overrides it.
    virtual int GuidePosition(GlobalDefs::EnumGuideType type) const;

    // What drop zones read while they draw: the reference size of their stored fractions, the
    // drag feedback the canvas shows, and the export's file-name setting.
    // The smaller side of the work area.
    virtual int MinWH() const {
        const auto area = WorkArea();
        return std::min(area.Width, area.Height);
    }
    // The zone a dragged image would be added to, and the frame it would be swapped with.
    virtual std::shared_ptr<DropZone> HighlightedDZ() const { return nullptr; }
    virtual std::shared_ptr<ImageFrame> HighlightedImage() const { return nullptr; }
    virtual std::optional<DropZoneInsertionData> DropZoneInsert() const { return std::nullopt; }
    // File-name captions are wanted in an export rendering.
    virtual bool ExportFileNames() const { return false; }
    // Brings the on-canvas editors in line with their items' geometry.
    virtual void ResyncControls() {}
};

// An item's editor on the canvas, as the page model sees it: the design canvas makes it for the
// item and alone uses it; the canvas's selection controls derive from it.
class ICanvasItemControl {
public:
    virtual ~ICanvasItemControl() = default;
};

class ICanvasItem;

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
// their zone's top-left corner.
class ICanvasItem {
public:
    virtual ~ICanvasItem() = default;

    virtual GlobalDefs::EnumCanvasItemType CanvasItemType() const = 0;
    virtual bool Contains(int x, int y) const = 0;
    // `area` is the part to repaint in the item's coordinates; nothing means the whole item.
    virtual void Draw(IGraphicsContext& g, bool exportMode, const Math::AABB* area) = 0;
    // Image frames answer nothing: their canvas is their zone's.
    virtual std::shared_ptr<PageCanvas> GetParentCanvas() const = 0;
    virtual platform::Point GetPosition() const = 0;
    virtual platform::Point GetSize() const = 0;
    // A new editor of the item on every call, which the caller owns; nothing when the item has
    // none (a frame showing a background pattern).
    virtual std::shared_ptr<ICanvasItemControl> GetUiControls() = 0;
    virtual void Invalidate() = 0;
    virtual void PrepareDescriptor() = 0;
    virtual void SetParentCanvas(const std::shared_ptr<PageCanvas>& canvas) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetPositionAndSize(int x, int y, int w, int h) = 0;
    virtual void SetSize(int w, int h) = 0;
};
