#pragma once
// The items a canvas host shows, as the host works with them: what lies where, keeping every item
// placed on the host's view and ready to draw, turning one item's change into a repaint of the
// area it covered and the area it covers now, and painting the items that meet an area in order.
// This manager knows the items of a page (drop zones with their frames, text items, and any other
// ICanvasItem); a host whose items are of another kind (the wall's canvases) specialises it and
// keeps their areas through RememberArea.
//
// The items belong to the document (CanvasContent::Children, the first drawn first); the manager
// keeps no item alive. It remembers the area each item covered when it was last brought up to
// date, to repaint it when the item moves. Everything is in host pixels; without a page (a host
// that shows none) the page's queries answer nothing. Main thread only.
#include "core/math/AABB.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CanvasContent;
class CanvasHost;
class DropZone;
class ICanvasItem;
class IGraphicsContext;
class ImageFrame;

class CanvasItemManager {
public:
    // The host's page and what its items are placed on (CanvasHost::PageSurface), and its
    // RepaintArea, are what the manager works with.
    explicit CanvasItemManager(CanvasHost& host) : mHost(host) {}
    virtual ~CanvasItemManager() = default;
    CanvasItemManager(const CanvasItemManager&) = delete;
    CanvasItemManager& operator=(const CanvasItemManager&) = delete;

    // --- What is where ------------------------------------------------------------------------

    // The front-most item containing the point; nothing without a page or a hit.
    std::shared_ptr<ICanvasItem> ItemAt(platform::Point point) const;
    // The front-most drop zone containing the point, or anywhere when `anywhere`; background
    // zones are passed over when skipBackground.
    std::shared_ptr<DropZone> ZoneAt(platform::Point point, bool skipBackground, bool anywhere = false) const;
    // The frame of the zone under the point (in the zone's own coordinates the frames keep).
    static std::shared_ptr<ImageFrame> FrameIn(const DropZone& zone, platform::Point point);
    // The zone of the page that lists the frame, with the frame's index in it; nothing when none.
    std::shared_ptr<DropZone> ZoneListing(const std::shared_ptr<ImageFrame>& frame,
                                          std::int64_t* index) const;
    // The frames of every drop zone of the page, empty ones included.
    int FrameCount() const;

    // --- Keeping the items up to date ---------------------------------------------------------

    // What an update does besides placing the items and making them ready to draw.
    enum class Areas {
        // Nothing: a render at a passing size.
        Kept,
        // Each item's area is remembered, and an item whose area changed since it was last
        // remembered (or that had none) repaints what it covered and what it covers.
        Repainted
    };
    // Every item of the page is placed on the canvas for its present view and made ready to draw
    // (a zone laid out when its layout is pending). Nothing without a page. An update asked for
    // while one runs (by an item being made ready) is part of the one running.
    virtual void Update(Areas areas);
    // The item changed: the canvas repaints the area it covered when its area was last
    // remembered and the area it covers now. It is made ready to draw at the next update.
    void ItemChanged(const ICanvasItem& item);
    // An edit of the item answered the areas it changed: they repaint, with the area the item
    // covered when last remembered should that lie elsewhere, and its area now is remembered.
    void ItemEdited(const ICanvasItem& item, const std::vector<platform::Rect>& areas);
    // The remembered areas are dropped (another page is shown).
    void Forget() { mAreas.clear(); }
    // The cached renderings of the page's zones and frames go, and every zone lays itself out at
    // its next update: for pictures rendered at another size (an export) or of another page.
    void DropZoneCaches() const;

    // --- Painting -----------------------------------------------------------------------------

    // The items placed on the canvas that meet the area, first to last, each given the area;
    // items the canvas has not placed yet are left out. Changes nothing.
    void Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const;

protected:
    CanvasHost& Host() const { return mHost; }
    // Remembers the area the item covers now, repainting what it covered and covers when it
    // changed (or was not known); answers whether it did.
    bool RememberArea(const void* item, const platform::Rect& now);

private:
    std::shared_ptr<CanvasContent> Page() const;
    bool Remember(const ICanvasItem& item);

    CanvasHost& mHost;
    std::unordered_map<const void*, platform::Rect> mAreas;
    bool mUpdating = false;
};
