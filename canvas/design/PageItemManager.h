#pragma once
// The items of the page a design canvas shows (drop zones with their frames, text items, and any
// other ICanvasItem), as the canvas and its tools work with them: what lies where, every item
// placed on the canvas's view and ready to draw, one item's change or edit turned into a repaint
// of the areas it covered and covers, and the items that meet an area painted in order.
//
// The items belong to the page (CanvasContent::Children, the first drawn first). Everything is in
// canvas pixels; without a page the queries answer nothing. Main thread only.
#include "canvas/design/CanvasItemManager.h"
#include "core/math/AABB.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CanvasContent;
class CanvasHost;
class DropZone;
class ICanvasItem;
class IGraphicsContext;
class ImageFrame;
class PageCanvas;
class PageView;

class PageItemManager : public CanvasItemManager {
public:
    // What the page's items are placed on and draw through, and so the page: the canvas as the
    // items hold it (shared), nothing while it is not shared (PageHost::PageSurface).
    using SurfaceFinder = std::function<std::shared_ptr<PageCanvas>()>;

    // The host's RepaintArea repaints for the manager.
    PageItemManager(CanvasHost& host, SurfaceFinder surface)
        : CanvasItemManager(host), mSurface(std::move(surface)) {}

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

    // Every item of the page is placed on the canvas for its present view and made ready to draw
    // (a zone laid out when its layout is pending). Nothing without a page. An update asked for
    // while one runs (by an item being made ready) is part of the one running.
    void Update(Areas areas) override;
    // A zone placed on the canvas's present view at once (one new to the page, whose place an
    // edit or a control reads before the next update); nothing without a canvas.
    void Place(DropZone& zone) const;
    // Every drop zone of the page placed on the canvas's present view at once: the canvas calls it
    // whenever the page's zones change (CanvasContent::ListenToZones), so the zones a layout, an
    // undo or the automatic design gave the page are placed for the keys and controls that read
    // their places before the next update. Nothing without a page.
    void PlaceZones() const;
    // The item changed: the canvas repaints the area it covered when its area was last
    // remembered and the area it covers now. It is made ready to draw at the next update. An
    // item the page shown does not list repaints nothing, nor does it in ItemEdited.
    void ItemChanged(const ICanvasItem& item);
    // An edit of the item answered the areas of the page it changed (PageChange): they repaint,
    // with the area the item covered when last remembered should that lie elsewhere, and its area
    // now is remembered.
    void ItemEdited(const ICanvasItem& item, const std::vector<Math::AABB>& areas);
    // Areas of the page an edit answered, repainted where the canvas shows them.
    void RepaintPageAreas(const std::vector<Math::AABB>& areas);
    // An area of the page in the canvas's pixels; nothing without a canvas.
    platform::Rect PixelsOf(const Math::AABB& area) const;
    // The cached renderings of the page's zones and frames go, and every zone lays itself out at
    // its next update: for pictures rendered at another size (an export) or of another page.
    void DropZoneCaches() const;
    // The last update placed some item of the page that is still there.
    bool PlacedAny() const;

    // --- A placement of the render's own -----------------------------------------------------

    // While it lives, the manager works on a placement of its own: copies of the page's zones
    // with their frames (PagePlacement::Plan) and of its text items, placed on the canvas, laid
    // out, composed and drawn there in place of the page's, which stay placed, laid out and
    // composed as the views showing them left them; their caches are not dropped either. For a
    // render of the page for another view (a file, a thumbnail, another size). When it ends, the
    // manager's items are those its last update before it placed.
    class OwnPlacement {
    public:
        explicit OwnPlacement(PageItemManager& items);
        ~OwnPlacement();
        OwnPlacement(const OwnPlacement&) = delete;
        OwnPlacement& operator=(const OwnPlacement&) = delete;

    private:
        PageItemManager& mItems;
        std::unordered_map<const ICanvasItem*, std::weak_ptr<ICanvasItem>> mPlaced;
        std::unordered_map<const ICanvasItem*, std::shared_ptr<ICanvasItem>> mPlan;
        bool mWasPlanning = false;
    };
    // The zone this manager places for the page's zone: the copy of its own placement, else the
    // zone itself.
    std::shared_ptr<DropZone> Placing(const std::shared_ptr<DropZone>& zone) const;
    // The item placed for the page's item: its copy while the manager plans on its own, else the
    // item itself.
    std::shared_ptr<ICanvasItem> Placing(const std::shared_ptr<ICanvasItem>& item) const;

    // --- Painting -----------------------------------------------------------------------------

    // The items placed on the canvas that meet the area, first to last, each given the area;
    // items the last update did not place are left out. Changes nothing.
    void Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const;

private:
    std::shared_ptr<CanvasContent> Page() const;
    bool Remember(const ICanvasItem& item, const PageView& view);
    // The last update placed the item on the canvas (and it is still that item).
    bool Placed(const ICanvasItem& item) const;
    // The page shown lists the item.
    bool Lists(const ICanvasItem& item) const;

    SurfaceFinder mSurface;
    bool mUpdating = false;
    // While an OwnPlacement lives: the copy placed for each zone and text of the page, by the
    // page item's address.
    bool mPlanning = false;
    std::unordered_map<const ICanvasItem*, std::shared_ptr<ICanvasItem>> mPlan;
    // The items the last update placed, by address, each held weakly so that another item made
    // where a gone one was is not taken for it.
    std::unordered_map<const ICanvasItem*, std::weak_ptr<ICanvasItem>> mPlaced;
};
