#pragma once
// The items of the page a design canvas shows (drop zones with their frames, text items), as the
// canvas and its tools work with them: what lies where, every item placed on the canvas's view
// and ready to draw, one item's change or edit turned into a repaint of the areas it covered and
// covers, and the items that meet an area painted in order.
//
// The items belong to the page (CanvasContent::Children, the first drawn first) and hold their
// fractions and settings only. The manager keeps the canvas's placement of them (PagePlacement: per
// item its rectangle in the canvas's pixels, its layout and its composed pictures), which it
// places, lays out, composes, draws and hit-tests; whoever wants an item's pixels asks it
// (Placing), as the page's items have none. A placement follows its item when it is next read: it
// is placed again where the item's fractions now put it, and lays out or composes again what the
// item's changes made stale (PlacedZone, PlacedText). Nothing one canvas places reaches another.
//
// A canvas only reads the page: what the file keeps of a layout or a render (a zone's lines and
// the fractions of its edges on guides, a text's measure) is chosen by the edit that changes it
// (PagePlacement::ChooseForThePrint), and each placement here chooses the same for itself. Two
// kinds of canvas show a page. The one that edits it (the design canvas whose tools and keys change
// it) makes its pixel edits through the page's edits (PageEdits), which give the page's items the
// fractions the placements here put them at. One that only shows it (SetShowsOnly: a preview
// beside the designer) repaints all of itself when the page's zones change.
//
// Everything is in canvas pixels; without a page the queries answer nothing. Main thread only.
#include "canvas/design/CanvasItemManager.h"
#include "core/math/AABB.h"
#include "model/dropzones/PagePlacement.h"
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
class PlacedFrame;
class PlacedItem;
class PlacedZone;

class PageItemManager : public CanvasItemManager {
public:
    // What the page's items are placed on and draw through, and so the page: the canvas as the
    // items hold it (shared), nothing while it is not shared (PageHost::PageSurface).
    using SurfaceFinder = std::function<std::shared_ptr<PageCanvas>()>;

    // The host's RepaintArea repaints for the manager.
    PageItemManager(CanvasHost& host, SurfaceFinder surface)
        : CanvasItemManager(host), mSurface(std::move(surface)) {}

    // --- What is where ------------------------------------------------------------------------

    // The front-most item containing the point, as placed here; nothing without a page or a hit.
    std::shared_ptr<ICanvasItem> ItemAt(platform::Point point) const;
    // The front-most drop zone containing the point as placed here, or anywhere when `anywhere`;
    // background zones are passed over when skipBackground.
    std::shared_ptr<DropZone> ZoneAt(platform::Point point, bool skipBackground, bool anywhere = false) const;
    // The page's frame of the zone under the point, as the zone and its frames are placed here.
    std::shared_ptr<ImageFrame> FrameIn(const std::shared_ptr<DropZone>& zone, platform::Point point) const;
    // The zone of the page that lists the frame, with the frame's index in it; nothing when none.
    std::shared_ptr<DropZone> ZoneListing(const std::shared_ptr<ImageFrame>& frame,
                                          std::int64_t* index) const;
    // The frames of every drop zone of the page, empty ones included.
    int FrameCount() const;

    // --- The placement ------------------------------------------------------------------------

    // The item as this canvas places it, following the item as it stands now (placed on the
    // canvas's present view, its stale layout and pictures marked), made on first ask: a zone's,
    // a frame's in its zone's, a text's. Nothing for nothing, or without a canvas. A zone the page
    // does not list (one new to it, whose place an edit or a control reads before the page takes
    // it) is placed here too until the page's next update shows it listed nowhere.
    std::shared_ptr<PlacedZone> Placing(const std::shared_ptr<DropZone>& zone) const;
    std::shared_ptr<PlacedFrame> Placing(const std::shared_ptr<ImageFrame>& frame) const;
    std::shared_ptr<PlacedItem> Placing(const std::shared_ptr<ICanvasItem>& item) const;
    // The placement of an item of the page (nothing for one the page does not list).
    std::shared_ptr<PlacedItem> Placing(const ICanvasItem& item) const;
    // The zone holding the frame (the page's zone listing it, else the one it names), as placed
    // here; nothing for no frame.
    std::shared_ptr<PlacedZone> PlacingZoneOf(const std::shared_ptr<ImageFrame>& frame) const;
    // The page's zone laid out now where this canvas places it (the zone's lines are the edit's,
    // which chose them as this layout does): for a control that shows the layout at once. Answers
    // that placement; nothing without a canvas.
    std::shared_ptr<PlacedZone> LayOut(const std::shared_ptr<DropZone>& zone);
    // The pending pan of the frame's crop here, by (dx, dy) pixels from where the drag started; the
    // frame repaints here. Nothing for a frame of no zone the page lists.
    void Pan(const std::shared_ptr<ImageFrame>& frame, int dx, int dy);

    // --- Keeping the items up to date ---------------------------------------------------------

    // The page's items are shown without being edited (see above). Set before the page is shown;
    // an editing manager by default.
    bool ShowsOnly() const { return mShowsOnly; }
    void SetShowsOnly(bool showsOnly) { mShowsOnly = showsOnly; }
    // Another page is shown: the remembered areas go (Forget), and the placement with them.
    void ForgetPage();

    // Every item of the page is placed on the canvas for its present view and made ready to draw
    // (a zone laid out when its layout is pending, a text rendered for the canvas's size), writing
    // nothing of the page. Placements of items the page no longer lists go. Nothing without a
    // page. An update asked for while one runs (by an item being made ready) is part of the one
    // running.
    void Update(Areas areas) override;
    // The placement of the page becomes a copy of another manager's placement of the same page
    // (each item standing as it stands there): for a render of what that manager's canvas shows.
    void CopyPlacementOf(const PageItemManager& shown);
    // The canvas calls it whenever the page's zones change (CanvasContent::ListenToZones): the
    // placements of items the page no longer lists go, and one that shows only repaints the whole
    // canvas. Nothing without a page.
    void PlaceZones();
    // The item changed: the canvas repaints the area it covered when its area was last remembered
    // and the area it covers now. An item the page shown does not list repaints nothing, nor does
    // it in ItemEdited.
    void ItemChanged(const ICanvasItem& item);
    // An edit of the item answered the areas of the page it changed (PageChange): they repaint,
    // with the area the item covered when last remembered should that lie elsewhere, and its area
    // now is remembered. The page's other views then hear of the item (CanvasContent::ItemChanged);
    // while they do, TellingPage holds and this manager's canvas passes the change over.
    void ItemEdited(ICanvasItem& item, const std::vector<Math::AABB>& areas);
    bool TellingPage() const { return mTellingPage; }
    // Areas of the page an edit answered, repainted where the canvas shows them.
    void RepaintPageAreas(const std::vector<Math::AABB>& areas);
    // An area of the page in the canvas's pixels; nothing without a canvas.
    platform::Rect PixelsOf(const Math::AABB& area) const;
    // The composed pictures of this placement of the zones and frames go, and every zone lays
    // itself out at its next update: for pictures rendered at another size (an export) or of
    // another page, or photographs that changed on disk.
    void DropZoneCaches() const;
    // The last update placed some item of the page that is still there.
    bool PlacedAny() const;

    // While it lives, the manager works on a placement of its own, a copy of its placement as it
    // stands (PagePlacement::Copy), which it places, lays out, composes and draws: for a render of
    // the page for another view (a file, a thumbnail, another size). When it ends, the manager's
    // placement is the one it kept before, as it left it.
    class OwnPlacement {
    public:
        explicit OwnPlacement(PageItemManager& items);
        ~OwnPlacement();
        OwnPlacement(const OwnPlacement&) = delete;
        OwnPlacement& operator=(const OwnPlacement&) = delete;

    private:
        PageItemManager& mItems;
        PagePlacement mKept;
        std::unordered_map<const ICanvasItem*, std::shared_ptr<PlacedItem>> mDrawn;
        bool mWasRendering = false;
    };

    // --- Painting -----------------------------------------------------------------------------

    // The items the last update placed that meet the area, first to last, each given the area.
    // Changes nothing.
    void Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const;

private:
    std::shared_ptr<CanvasContent> Page() const;
    // The page shown lists the item.
    bool Lists(const ICanvasItem& item) const;
    // The item's placement here as it stands now, followed; nothing without a canvas.
    std::shared_ptr<PlacedItem> Followed(const std::shared_ptr<ICanvasItem>& item) const;
    // The edit's areas and the item's area before and now repaint, and its area now is kept.
    void RepaintEdit(const ICanvasItem& item, const std::vector<Math::AABB>& areas);

    SurfaceFinder mSurface;
    bool mUpdating = false;
    bool mShowsOnly = false;
    // While an OwnPlacement lives.
    bool mRendering = false;
    bool mTellingPage = false;
    // The canvas's placement of the page: the manager's cache of what it placed, laid out and
    // composed, made and followed as it is read.
    mutable PagePlacement mPlacement;
    // What the last update placed for each item of the page, by the page item's address: what a
    // paint draws. Each placement keeps its item alive, so no other item is taken for a gone one.
    std::unordered_map<const ICanvasItem*, std::shared_ptr<PlacedItem>> mDrawn;
};
