#pragma once
// The items of the page a design canvas shows (drop zones with their frames, text items, and any
// other ICanvasItem), as the canvas and its tools work with them: what lies where, every item
// placed on the canvas's view and ready to draw, one item's change or edit turned into a repaint
// of the areas it covered and covers, and the items that meet an area painted in order.
//
// The items belong to the page (CanvasContent::Children, the first drawn first). Everything is in
// canvas pixels; without a page the queries answer nothing. Main thread only.
//
// The page's own zones, frames and texts hold only fractions and settings: no canvas places, lays
// out or composes them. Every canvas keeps copies of them of its own, its placement, which it
// places, lays out, composes, draws and hit-tests, so that nothing it does moves or recomposes
// what another canvas placed; it answers the page's items all the same, and Placing gives the copy
// placed for one. A copy is made again, before it is next read, for an item the page tells it
// changed (ItemChanged), for a zone whose fractions, snaps, fill or change counts moved meanwhile,
// and for all of them when the page's zones change (PlaceZones) or another page is shown; a new
// copy of a zone keeps what its former copy laid out and composed where that still holds
// (PagePlacement::KeepLayout). A change of the view places them on it again.
//
// Two kinds of canvas show a page. The one that edits it (the design canvas whose tools and keys
// change it) makes its pixel edits on its copies and gives the page's items the fractions they
// leave (EditPlaced), and gives the page what its layouts and renders chose that the file keeps
// (line counts, snapped fractions, a text's measures). One that only shows it (SetShowsOnly: a
// preview beside the designer) repaints all of itself when the page's zones change and gives the
// page nothing.
#include "canvas/design/CanvasItemManager.h"
#include "core/math/AABB.h"
#include "model/dropzones/PagePlacement.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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

    // The front-most item containing the point, as placed here; nothing without a page or a hit.
    std::shared_ptr<ICanvasItem> ItemAt(platform::Point point) const;
    // The front-most drop zone containing the point as placed here, or anywhere when `anywhere`;
    // background zones are passed over when skipBackground.
    std::shared_ptr<DropZone> ZoneAt(platform::Point point, bool skipBackground, bool anywhere = false) const;
    // The page's frame of the zone under the point, as the zone and its frames are placed here
    // (frames in the zone's own coordinates).
    std::shared_ptr<ImageFrame> FrameIn(const DropZone& zone, platform::Point point) const;
    // The zone of the page that lists the frame, with the frame's index in it; nothing when none.
    std::shared_ptr<DropZone> ZoneListing(const std::shared_ptr<ImageFrame>& frame,
                                          std::int64_t* index) const;
    // The frames of every drop zone of the page, empty ones included.
    int FrameCount() const;

    // --- Keeping the items up to date ---------------------------------------------------------

    // The page's items are shown without being edited (see above). Set before the page is shown;
    // an editing manager by default.
    bool ShowsOnly() const { return mShowsOnly; }
    void SetShowsOnly(bool showsOnly);
    // Another page is shown: the remembered areas go (Forget), and the copies with them.
    void ForgetPage();

    // This manager's copy of every item of the page (or the item itself, of a kind it does not
    // copy) is placed on the canvas for its present view and made ready to draw (a zone laid out
    // when its layout is pending); an editing manager then gives the page's item what that chose
    // (PagePlacement::TakeLayoutChoicesOf). Nothing without a page. An update asked for while one
    // runs (by an item being made ready) is part of the one running.
    void Update(Areas areas) override;
    // The manager makes its copies again of the items changed since they were made (all of them
    // for another page or after its zones changed), and places those on the canvas's present
    // view; the others stay as its last update left them. A zone's new copy keeps what its former
    // copy laid out and composed there while the zone's layout and those pictures were kept and
    // the copy keeps its pixel size (a move, a nudge, a drag step, a pan), so that it is not laid
    // out or composed again (PagePlacement::KeepLayout). A zone a view placed before the page
    // listed it stands placed nowhere once its copy is made. Nothing during a render of its own
    // (OwnPlacement). Every read of the placement makes the copies due first.
    void MakeOwnCopies();
    // The manager's copies are made from another manager's placement of the same page (each item
    // standing as it stands there), not from the page's items: for a render of what that manager's
    // canvas shows. Main thread only.
    void CopyPlacementOf(const PageItemManager& shown);
    // The manager makes all its copies again before they are next read.
    void OutdateCopies() { mAllOutdated = true; }
    // A zone placed on the canvas's present view at once: the copy placed for it when there is
    // one; a zone the page does not list (one new to it, whose place an edit or a control reads
    // before the page takes it) is placed itself; a zone of the page not copied yet is left as it
    // is (its copy is placed when made). Nothing without a canvas.
    void Place(DropZone& zone) const;
    // The canvas calls it whenever the page's zones change (CanvasContent::ListenToZones): the
    // manager makes its copies again before they are next read, and one that shows only repaints
    // the whole canvas. Nothing without a page.
    void PlaceZones();
    // The item changed: the canvas repaints the area it covered when its area was last
    // remembered and the area its copy covers now, and its copy is made again before it is next
    // read. An item the page shown does not list repaints nothing, nor does it in ItemEdited.
    void ItemChanged(const ICanvasItem& item);
    // An edit of the item answered the areas of the page it changed (PageChange): they repaint,
    // with the area the item covered when last remembered should that lie elsewhere, and its
    // copy's area now is remembered; its copy is made again before it is next read. The page's
    // other views then hear of the item (CanvasContent::ItemChanged); while they do, TellingPage
    // holds and this manager's canvas passes the change over.
    void ItemEdited(ICanvasItem& item, const std::vector<Math::AABB>& areas);
    bool TellingPage() const { return mTellingPage; }
    // Areas of the page an edit answered, repainted where the canvas shows them.
    void RepaintPageAreas(const std::vector<Math::AABB>& areas);
    // An area of the page in the canvas's pixels; nothing without a canvas.
    platform::Rect PixelsOf(const Math::AABB& area) const;
    // The cached renderings of the manager's copies of the zones and frames go, and every such
    // copy lays itself out at its next update: for
    // pictures rendered at another size (an export) or of another page.
    void DropZoneCaches() const;
    // The last update placed some item of the page that is still there.
    bool PlacedAny() const;

    // --- A placement of the render's own -----------------------------------------------------

    // A copy placed for an item of the page, and the item it copies (an item made later where a
    // gone one was is not taken for it).
    struct PlannedItem {
        std::weak_ptr<ICanvasItem> Of;
        std::shared_ptr<ICanvasItem> Copy;
        // A zone's counts of changes when the copy was made.
        PagePlacement::ChangeCounts Counts;
    };
    // While it lives, the manager works on a placement of its own: copies of the page's zones
    // with their frames (PagePlacement::StandingCopyOf) and of its text items, placed on the
    // canvas, laid out, composed and drawn there in place of the page's, which stay placed, laid
    // out and composed as the views showing them left them; their caches are not dropped either. For a
    // render of the page for another view (a file, a thumbnail, another size). When it ends, the
    // manager's items are those its last update before it placed (a manager that shows only
    // finds its kept copies again).
    class OwnPlacement {
    public:
        explicit OwnPlacement(PageItemManager& items);
        ~OwnPlacement();
        OwnPlacement(const OwnPlacement&) = delete;
        OwnPlacement& operator=(const OwnPlacement&) = delete;

    private:
        PageItemManager& mItems;
        std::unordered_map<const ICanvasItem*, std::weak_ptr<ICanvasItem>> mPlaced;
        std::unordered_map<const ICanvasItem*, PlannedItem> mDrawn;
        std::unordered_map<const ICanvasItem*, PlannedItem> mPlan;
        bool mWasRendering = false;
    };
    // A pixel edit of the page's item (a move, a resize, a nudge, a collapse onto its frames) made
    // where this manager places it: on the item placed here, in this view's pixels, and then, when
    // that is a copy of the manager's own, the page's item takes the fractions, snaps and settings
    // the edit left on the copy (PagePlacement::TakePlaceOf). The caller records the undo step
    // before and tells the page after (ItemEdited), as for an edit of the page's item itself.
    void EditPlaced(ICanvasItem& item, const std::function<void(ICanvasItem& placed)>& edit);
    void EditPlaced(const std::shared_ptr<ICanvasItem>& item,
                    const std::function<void(const std::shared_ptr<ICanvasItem>& placed)>& edit);
    // The page's zone laid out now where this manager places it (its copy made again first when
    // the zone changed), and the lines that layout chose given to the page's zone, as an update
    // gives them: for a control that reads the lines at once. The zone itself is laid out when the
    // manager keeps no copy of it and it is placed; nothing otherwise.
    void LayOut(DropZone& zone);
    // The zone this manager places for the page's zone: the copy of its own placement, else (a
    // zone the page does not list) the zone itself.
    std::shared_ptr<DropZone> Placing(const std::shared_ptr<DropZone>& zone) const;
    // The frame placed for the page's frame: the copy's frame at its place in its zone while the
    // manager plans on its own (nothing when the copy has no frame there), else the frame itself,
    // as it is for a frame of a zone the page does not list.
    std::shared_ptr<ImageFrame> Placing(const std::shared_ptr<ImageFrame>& frame) const;
    // The item placed for the page's item: its copy (a render's while an OwnPlacement lives), else
    // the item itself (one of a kind the manager does not copy, or one the page does not list).
    std::shared_ptr<ICanvasItem> Placing(const std::shared_ptr<ICanvasItem>& item) const;

    // --- Painting -----------------------------------------------------------------------------

    // The items placed on the canvas that meet the area, first to last, each given the area;
    // items the last update did not place are left out. Changes nothing.
    void Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const;

private:
    // A copy of the page's item for a placement of the manager's own, standing as the item stands
    // on the view that placed it last: a zone with its frames, or a text; nothing for an item of
    // another kind, which is placed itself.
    static std::shared_ptr<ICanvasItem> CopyFor(const std::shared_ptr<ICanvasItem>& item);
    // The item placed for the page's item (Placing).
    const ICanvasItem& PlacedFor(const ICanvasItem& item) const;
    // The copy placed for the page's item; nothing for an item it does not copy.
    std::shared_ptr<ICanvasItem> CopyPlacedFor(const ICanvasItem& item) const;
    // The zone's counts of changes moved on since its copy was made.
    static bool CountsMoved(const ICanvasItem& item, const PlannedItem& planned);
    // The copies are made again for what changed since (MakeOwnCopies), before they are read.
    void Refresh() const;
    // The page's item takes what a pixel edit of its copy left (EditPlaced).
    void TookEdit(ICanvasItem& item, const ICanvasItem& copy);

    // The edit's areas and the item's area before and now repaint, and its area now is kept.
    void RepaintEdit(const ICanvasItem& item, const std::vector<Math::AABB>& areas);
    std::shared_ptr<CanvasContent> Page() const;
    // The page shown lists the item.
    bool Lists(const ICanvasItem& item) const;

    SurfaceFinder mSurface;
    bool mUpdating = false;
    bool mShowsOnly = false;
    // While an OwnPlacement lives.
    bool mRendering = false;
    bool mTellingPage = false;
    // While copies are made.
    bool mCopying = false;
    // The item whose copy the last pixel edit was made on, until the edit is told (ItemEdited).
    const ICanvasItem* mEditedInPlace = nullptr;
    // The copy placed for each zone and text of the page, by the page item's address.
    std::unordered_map<const ICanvasItem*, PlannedItem> mPlan;
    // The items whose copies are to be made again (all of them when mAllOutdated).
    std::unordered_set<const ICanvasItem*> mOutdated;
    bool mAllOutdated = true;
    // The items the last update placed, by address, each held weakly so that another item made
    // where a gone one was is not taken for it.
    std::unordered_map<const ICanvasItem*, std::weak_ptr<ICanvasItem>> mPlaced;
    // What the last update placed for each item of the page, by the page item's address: what a
    // paint draws.
    std::unordered_map<const ICanvasItem*, PlannedItem> mDrawn;
};
