#pragma once
// The placement of a page's drop zones and image frames on one view: each zone's view values
// (ZonePlacement) and rectangle in that view's pixels, and each frame's rectangle and oversize
// badge there. The page itself keeps only fractions; the view that places the zones (a canvas's
// item manager, an export's own canvas, the wall's picture of a page) is the one that lays them
// out and draws them.
//
// The zones answer their pixels as the last placement made them. A view that shows the page to
// no one (an export's plan at print size, a render for a file, a thumbnail or a tile, the wall's
// picture of a page) plans on copies of its own of the zones (Plan), which it places, lays out
// and draws. A view on the screen, whether it edits the page or only shows it, keeps such copies
// from one paint to the next (StandingCopyOf), made again when the page's zones change; the
// page's own zones are placed by no view, and an edit made in a view's pixels reaches them as
// fractions (TakePlaceOf). A view that reads its copies' places afterwards (the wall's hit tests)
// keeps them as a PagePlacement (Of), which answers the page's own zones and frames.
//
// Zones and frames are held weakly; those gone meanwhile are passed over. Main thread only, but
// for Plan (which reads the page and writes nothing of it) and Of.
#include "model/dropzones/ZonePlacement.h"
#include "model/page/PageKinds.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class CanvasText;
class DropZone;
class ICanvasItem;
class ImageFrame;
class PageCanvas;

class PagePlacement {
public:
    // Places the zone on the canvas's view as it is now, its rectangle following its fractions;
    // the frames keep their places until the zone is laid out there. Views and their item
    // managers place zones; the page and its edits never do.
    static void Place(DropZone& zone, const PageCanvas& canvas);
    static void Place(DropZone& zone, const ZonePlacement& placement);
    // A view's copy of a text takes the box a render for the canvas's view gives it (nothing is
    // rendered).
    static void Place(CanvasText& text, const PageCanvas& canvas);

    // A zone of the page and its copy placed on a view of its own (Plan).
    struct PlannedZone {
        std::shared_ptr<DropZone> Shown;
        std::shared_ptr<DropZone> Planned;
    };
    // Copies of the page's zones with their frames, in the page's order, each standing as its zone
    // stands on the view that placed it last (rectangles, pending layout, composed pictures and the
    // oversize badges found with them), for the caller to place on a view of its own: on that very
    // view nothing is laid out or composed again. A copy's frames are in the order of the zone's,
    // show its very images and hold their pending pans. The copies hear nothing of the event bus,
    // and the page, its zones and their frames are left as they are.
    static std::vector<PlannedZone> Plan(const CanvasContent& page);
    // The copy Plan makes of one zone: standing as the zone stands on the view that placed it
    // last, hearing nothing of the event bus.
    static std::shared_ptr<DropZone> StandingCopyOf(const DropZone& zone);
    // A copy of the text (new Id) with its box and its rendering as the text has them.
    static std::shared_ptr<CanvasText> StandingCopyOf(const CanvasText& text);
    // A zone's counts of the changes that made its layout pending or dropped one of its pictures
    // (DropZone::LayoutCount, ImageFrame::PictureCount), its frames' in their order.
    struct ChangeCounts {
        std::uint64_t Layout = 0;
        std::uint64_t Composed = 0;
        std::uint64_t Shadow = 0;
        std::vector<std::uint64_t> Frames;
        // Where the zone stood on the page: its fractions, its edges' guides and its fill.
        std::array<double, 4> Fractions{};
        std::array<GlobalDefs::EnumGuideType, 4> Snaps{};
        bool Fill = false;
        static ChangeCounts Of(const DropZone& zone);
        // The zone's counts and place are these still.
        bool Match(const DropZone& zone) const;
        // The zone's counts are these still, its place not: it was moved or resized on the page.
        bool PlaceMovedOnly(const DropZone& zone) const;
    };
    // The copy of a zone, just placed on a view, takes what an earlier copy of the same zone laid
    // out on that very view (its pending layout, line counts, and its frames' rectangles and
    // oversize badges) when the zone's layout count stayed as it was when the earlier copy was
    // made (`then`; `now` is the zone's now): the zone was moved, or told of a change that left
    // its layout as it was. With the layout it takes each picture the earlier copy composed (the
    // zone's, its shadow, each frame's) whose count stayed too, and none of the others. Refused,
    // answering false, when the layout count moved or the two stand at another pixel size or on
    // another view: then the copy's layout is pending, its pictures are dropped, and its frames
    // stand where the earlier copy's stood until it is laid out. Nothing changes for a copy with
    // other frames or images.
    static bool KeepLayout(DropZone& copy, const DropZone& earlier, const ChangeCounts& then,
                           const ChangeCounts& now);
    // The page's item takes the place a pixel edit gave its copy placed on a view: a zone its
    // fractions, the guides its edges snap to, its fill and its temporary spacing; a text its
    // centre and box. Nothing else of the item changes, and nothing for items of other kinds or
    // of two kinds. The page's item is placed nowhere by it.
    static void TakePlaceOf(ICanvasItem& item, const ICanvasItem& placed);
    // The frame's pending pan folded into its framing in the pixels of its copy placed on a view
    // (ImageFrame::CommitCenterChanges on the copy, given the frame's pan): the frame takes the
    // centre the copy was given, and neither keeps a pending pan.
    static void CommitPan(ImageFrame& frame, ImageFrame& placed);
    // The page's item takes what placing, laying out and rendering its copy chose that the file
    // keeps and no view's size changes: a zone the lines of its layout (the line count and the
    // frames of each line with their locks, when the copy holds as many frames) and the fractions
    // of its edges snapped to guides; a text the height and the text size its render measured.
    static void TakeLayoutChoicesOf(ICanvasItem& item, const ICanvasItem& placed);
    // The zone is placed nowhere, and its and its frames' composed pictures go (quietly, as
    // DropCaches): for a zone a view placed before the page listed it, once the view places a copy
    // of its own.
    static void Unplace(DropZone& zone);
    // A copy of the zone with copies of its frames (new Ids), each frame's parent the copy and its
    // image the original's image object (background patterns are no images of the project and
    // could not be looked up again); it is placed nowhere.
    static std::shared_ptr<DropZone> CopyOf(const DropZone& zone);

    // Where the plan's copies stand now (placed, laid out and drawn on a view of their own), kept
    // for the page's zones and frames they copy, the frames by their position in the zone: each
    // copy's view and rectangle, its frames' rectangles and their oversize badges. Reads the
    // copies alone.
    static PagePlacement Of(const std::vector<PlannedZone>& plan);

    // What lies under a point of the view this placement is of, read from the placement alone
    // (the zones and frames may be placed on another view meanwhile): the page's picture frame in
    // the first zone, in page order, whose rectangle holds the point, the first of that zone's
    // frames whose rectangle (from the zone's whole-pixel corner) holds it; the point's place from
    // that frame's corner; and the frame's oversize badge on this view (from the frame's corner)
    // with the tip it gives. Nothing when the point meets no frame.
    struct FrameHit {
        std::shared_ptr<ImageFrame> Frame;
        double X = 0;
        double Y = 0;
        std::optional<platform::Rect> OversizeWarningRect;
        std::string WarningToolTip;
    };
    std::optional<FrameHit> FrameAt(int x, int y) const;
    // The page's frame's oversize badge on this view (from the frame's corner); nothing when the
    // frame is not kept here or carries none.
    std::optional<platform::Rect> OversizeWarningOf(const ImageFrame& frame) const;
    // A copy of the page's zone (CopyOf) standing as the zone stands here: on this view, at its
    // rectangle, its frames at theirs, for a computation in this view's pixels (a pan folded into
    // a framing) that leaves the page's zone as it is. Nothing when the zone is not kept here.
    std::shared_ptr<DropZone> PlacedCopyOf(const DropZone& zone) const;

private:
    struct Box {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;
    };
    struct PlacedFrame {
        std::weak_ptr<ImageFrame> Frame;
        Box Rect;
        std::optional<platform::Rect> OversizeWarningRect;
        std::string WarningToolTip;
    };
    struct PlacedZone {
        std::weak_ptr<DropZone> Zone;
        std::optional<ZonePlacement> Placement;
        Box Rect;
        std::vector<PlacedFrame> Frames;
    };

    std::vector<PlacedZone> mZones;
};
