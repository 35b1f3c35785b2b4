#pragma once
// The placement of a page's drop zones and image frames on one view: each zone's view values
// (ZonePlacement), its rectangle in that view's pixels, whether its layout is pending and the
// pictures composed for that view, and each frame's rectangle and pictures. The page itself
// keeps only fractions; the view that places the zones (a canvas's item manager, an export's
// own canvas) is the one that lays them out and draws them.
//
// The zones answer their pixels as the last placement made them. A view that shows the page to
// no one (an export's plan at print size, a render for a file, a thumbnail or a tile) plans on
// copies of its own of the zones (Plan), which it places, lays out and draws, and the page's own
// zones stay as the views showing them left them. A view that must place the page's own zones
// for another's (the wall's picture of a page) does so inside a Scope, which puts back every zone
// and frame as the other view left them.
//
// Zones and frames are held weakly; those gone meanwhile are passed over. Main thread only, but
// for Plan (which reads the page and writes nothing of it) and a Scope left on a worker (see
// there).
#include "model/dropzones/ZonePlacement.h"

#include <memory>
#include <optional>
#include <vector>

class CanvasContent;
class DropZone;
class ImageFrame;
class PageCanvas;
class Texture;

namespace platform {
class Picture;
}

class PagePlacement {
public:
    // Places the zone on the canvas's view as it is now, its rectangle following its fractions;
    // the frames keep their places until the zone is laid out there. Views and their item
    // managers place zones; the page and its edits never do.
    static void Place(DropZone& zone, const PageCanvas& canvas);
    static void Place(DropZone& zone, const ZonePlacement& placement);

    // A zone of the page and its copy placed on a view of its own (Plan).
    struct PlannedZone {
        std::shared_ptr<DropZone> Shown;
        std::shared_ptr<DropZone> Planned;
    };
    // Copies of the page's zones with their frames, in the page's order, each standing as its zone
    // stands on the view that placed it last (rectangles, pending layout, composed pictures), for
    // the caller to place on a view of its own: on that very view nothing is laid out or composed
    // again. A copy's frames are in the order of the zone's and show its very images. The copies
    // hear nothing of the event bus, and the page, its zones and their frames are left as they are.
    static std::vector<PlannedZone> Plan(const CanvasContent& page);
    // A copy of the zone with copies of its frames (new Ids), each frame's parent the copy and its
    // image the original's image object (background patterns are no images of the project and
    // could not be looked up again); it is placed nowhere.
    static std::shared_ptr<DropZone> CopyOf(const DropZone& zone);

    // The page's zones and frames as they are placed now.
    static PagePlacement Of(const CanvasContent& page);
    // Every zone and frame still there is put back as kept here, rectangles, pending layouts and
    // composed pictures alike; nothing is laid out and no listener hears of it.
    void Restore() const;

    // What lies under a point of the view this placement is of, read from the placement alone
    // (the zones and frames may be placed on another view meanwhile): the picture frame in the
    // first zone, in page order, whose rectangle holds the point, the first of that zone's frames
    // whose rectangle (from the zone's whole-pixel corner) holds it; and the point's place from
    // that frame's corner. Nothing when the point meets no frame.
    struct FrameHit {
        std::shared_ptr<ImageFrame> Frame;
        double X = 0;
        double Y = 0;
    };
    std::optional<FrameHit> FrameAt(int x, int y) const;
    // Lets go of the composed pictures kept, for a view that keeps its placement to read from:
    // a Restore then leaves each zone and frame to compose its pictures again.
    void DropPictures();

    // The page's placement when made, put back when it ends: on the thread that ends it when
    // that is the main thread; from a worker, the zones are placed on their views again on the
    // main thread, to be laid out and drawn there anew, since the interface may have painted or
    // changed the page meanwhile.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<CanvasContent> page);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<CanvasContent> mPage;
        std::shared_ptr<const PagePlacement> mKept;
    };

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
        double LastAspectRatio = 1;
        std::shared_ptr<platform::Picture> ImageCache;
        std::shared_ptr<Texture> ImageCacheTexture;
    };
    struct PlacedZone {
        std::weak_ptr<DropZone> Zone;
        std::optional<ZonePlacement> Placement;
        Box Rect;
        bool LayoutInvalid = true;
        std::shared_ptr<platform::Picture> ImagesCache;
        std::shared_ptr<platform::Picture> DropShadowCache;
        std::vector<PlacedFrame> Frames;
    };

    // Each zone placed on its view again, its layout and pictures to be made anew.
    void PlaceAgain() const;

    std::vector<PlacedZone> mZones;
};
