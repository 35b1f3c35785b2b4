#pragma once
// One view's placement of a page: for each item of the page it shows, that item's placement on
// the view (PlacedItem: a zone's PlacedZone with its frames' PlacedFrame, a text's PlacedText),
// made on first ask and kept from one paint to the next, so that the view lays out and composes
// again only what the page's changes made stale. The page's own zones, frames and texts keep their
// fractions and settings only; every view that shows the page keeps a placement of its own (a
// canvas's item manager, an export's plan at print size, a render for a file, the wall's picture of
// a page), and nothing one of them places, lays out or composes reaches another.
//
// A placement keeps the page's items it places alive while it keeps their placements; KeepOnly
// lets go of those the page no longer lists. Main thread only, but for a placement made and used
// by one worker alone (a render on a worker), which reads the page and writes nothing of it.
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class CanvasContent;
class CanvasText;
class DropZone;
class ICanvasItem;
class ImageFrame;
class PageCanvas;
class PageWrite;
class PlacedFrame;
class PlacedItem;
class PlacedText;
class PlacedZone;

class PagePlacement {
public:
    PagePlacement() = default;
    PagePlacement(const PagePlacement&) = delete;
    PagePlacement& operator=(const PagePlacement&) = delete;
    PagePlacement(PagePlacement&&) noexcept = default;
    PagePlacement& operator=(PagePlacement&&) noexcept = default;
    ~PagePlacement();

    // A placement standing as this one, item by item (PlacedItem::Copy: rectangles, layouts,
    // composed pictures, pending pans): what either does next leaves the other as it is.
    PagePlacement Copy() const;

    // The placement of the page's item kept here, made on first ask, placed nowhere yet: a zone's
    // with its frames', a text's; an item of another kind that places itself (is a PlacedItem) is
    // its own. Nothing for nothing or an item of another kind.
    std::shared_ptr<PlacedItem> Of(const std::shared_ptr<ICanvasItem>& item);
    std::shared_ptr<PlacedZone> Of(const std::shared_ptr<DropZone>& zone);
    std::shared_ptr<PlacedText> Of(const std::shared_ptr<CanvasText>& text);
    // The placement kept of the item; nothing when none was made.
    std::shared_ptr<PlacedItem> Kept(const ICanvasItem& item) const;
    std::shared_ptr<PlacedZone> Kept(const DropZone& zone) const;
    // The frame's placement in a kept placement of the zone listing it; nothing when none.
    std::shared_ptr<PlacedFrame> Kept(const ImageFrame& frame) const;
    // The kept placement of the zone whose placement holds the frame's; nothing when none.
    std::shared_ptr<PlacedZone> KeptZoneOf(const ImageFrame& frame) const;

    // The placements of items the page no longer lists go.
    void KeepOnly(const CanvasContent& page);
    void Clear() { mItems.clear(); }
    bool Empty() const { return mItems.empty(); }
    // Every kept zone's pictures go and it lays itself out again when next made ready: for pictures
    // rendered at another size (an export) or of another page.
    void DropCaches() const;

    // What lies under a point of the view this placement is of, as it was placed there: the page's
    // picture frame in the first zone, in page order, whose rectangle holds the point, the first of
    // that zone's frames whose rectangle (from the zone's whole-pixel corner) holds it; the point's
    // place from that frame's corner; and the frame's oversize badge on this view (from the frame's
    // corner) with the tip it gives. Nothing when the point meets no frame.
    struct FrameHit {
        std::shared_ptr<ImageFrame> Frame;
        double X = 0;
        double Y = 0;
        std::optional<platform::Rect> OversizeWarningRect;
        std::string WarningToolTip;
    };
    std::optional<FrameHit> FrameAt(const CanvasContent& page, int x, int y) const;
    // The frame's oversize badge on this view (from the frame's corner); nothing when the frame is
    // not placed here or carries none.
    std::optional<platform::Rect> OversizeWarningOf(const ImageFrame& frame) const;

    // The page's item placed and made ready on the canvas's view by a placement of its own, which
    // then gives the item what it chose that the file keeps (PlacedItem::GiveChoicesToPage: a
    // zone's lines and the fractions of its edges on guides, a text's measured height and size);
    // answers where its drawing reaches there. For a choice that is the print's (a zone's lines at
    // the print's size) or an edit's (a text's measure on the canvas the edit is made on), leaving
    // every view's own placement as it is.
    static platform::Rect ChooseOn(const std::shared_ptr<ICanvasItem>& item, const PageCanvas& canvas,
                                   const PageWrite& write);
    // What the file keeps of the zone's layout, chosen on the page listing it as the page's file is
    // printed (PageAtItsOwnSize::AsPrinted) and given to the zone: the edits that change a zone's
    // frames, place or settings end with it, within their undo step, and every view, which lays
    // the zone out as the print does, shows what the file keeps. Nothing for a zone no page lists,
    // or listed by a page without a size (whose views each choose for themselves).
    static void ChooseForThePrint(const std::shared_ptr<DropZone>& zone, const PageWrite& write);
    // The same for every zone of the page: what a design that lays a page out ends with.
    static void ChooseForThePrint(const CanvasContent& page, const PageWrite& write);

private:
    std::unordered_map<const ICanvasItem*, std::shared_ptr<PlacedItem>> mItems;
};
