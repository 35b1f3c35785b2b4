#pragma once
// A page's drop zone as one view places it: its rectangle in the view's pixels (following the
// zone's fractions, an edge on a guide at the guide's whole pixel), its layout there (the frames'
// rectangles, the lines it chose), its composed pictures and its frames' (PlacedFrame). The page's
// zone (DropZone) keeps the fractions, settings and frames; the placement reads them and writes
// to the zone only what a pixel edit of the page's edits changes (its fractions, snaps and fill)
// and, on the placement an edit chooses on (PagePlacement::ChooseOn), what its layout chose that
// the file keeps (GiveChoicesToPage). A view's own placement writes nothing.
//
// The placement follows the zone by what the zone counts of its changes (DropZone::LayoutCount,
// ComposedCount, ShadowCount, each frame's PictureCount) and by its fractions: a zone that only
// moved is placed again where it now is and keeps its layout and pictures when its size stayed.
#include "core/math/AABB.h"
#include "core/types/Color.h"
#include "model/dropzones/AutoLayoutLine.h"
#include "model/dropzones/ZonePlacement.h"
#include "model/page/FRect.h"
#include "model/page/LayerDescriptors.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class DropZone;
class PageWrite;
class ImageFrame;

namespace platform {
class Picture;
}

class PlacedZone : public FRect, public PlacedItem, public std::enable_shared_from_this<PlacedZone> {
public:
    // The page's zone, placed nowhere yet (100 x 100 pixels at the corner), with a placement of
    // each of its frames.
    explicit PlacedZone(std::shared_ptr<DropZone> zone);

    const std::shared_ptr<DropZone>& Zone() const { return mZone; }
    std::shared_ptr<ICanvasItem> Item() const override;
    // The frames' placements, in the zone's order.
    const std::vector<std::shared_ptr<PlacedFrame>>& ImageFrames() const { return mFrames; }
    // The placement of the zone's frame; nothing for a frame the zone did not list when it was
    // last followed.
    std::shared_ptr<PlacedFrame> FrameOf(const ImageFrame& frame) const;
    // The page's frame in this zone under the point (canvas pixels), as its frames are placed here.
    std::shared_ptr<PlacedFrame> FrameAt(platform::Point point) const;

    // --- Where it is placed ---------------------------------------------------------------------

    // Placed on the canvas's view as it is now (its rectangle following the zone's fractions).
    // The frames keep their places until the zone is laid out there.
    void PlaceOn(const PageCanvas& canvas);
    void PlaceOn(const ZonePlacement& placement);
    // The view the zone was last placed on, the page shown there and its guides; nothing before.
    const std::optional<ZonePlacement>& Placement() const { return mPlacement; }
    // The page shown where the zone was placed; nothing before or once that page went.
    std::shared_ptr<CanvasContent> PlacedPage() const;
    // The rectangle from the zone's fractions on the view it was placed on (100 x 100 at the origin
    // before); a new size makes the layout pending.
    void Resize();

    // --- The layout here ------------------------------------------------------------------------

    // The frames must be laid out again before the next drawing; setting does nothing else.
    bool LayoutInvalid() const { return mLayoutInvalid; }
    void SetLayoutInvalid(bool invalid) { mLayoutInvalid = invalid; }
    // The lines the layout here uses and chose: taken from the zone's whenever the zone's layout
    // changed (its line count chosen again here while DynamicLineCount is set).
    std::int32_t LineCount() const { return mLineCount; }
    const std::vector<std::int32_t>& RowSizes() const { return mRowSizes; }
    const std::vector<bool>& RowSizeLocked() const { return mRowSizeLocked; }
    // Lays the frames out in lines with the zone's settings; needs the zone placed.
    void GenerateLayout();
    // The frames laid out across `width` pixels in rows whose own height sets the zone's (as a page
    // whose height follows its zone, a collage's, lays it out), filling it; answers that height.
    // The layout is pending again afterwards.
    int HeightFollowingRows(int width);
    // The area in square pixels of the box around all frames as they stand.
    std::int64_t LayoutArea() const;
    // Gives every frame its shape (a width and a height whose ratio the layout keeps) from its
    // setting, the zone's aspect ratio (for a frame that follows it) and its image; FException for
    // a frame missing from the zone's list.
    void SetFrameAspectRatios();
    // The spacing between frames as a fraction of the view's short side: DropZone::ImageBuffer
    // following the page shown where the zone is placed, in the style it is drawn in there.
    double ImageBuffer() const;
    // The style the zone is drawn in where it is placed: the one the view shows the page's zones in
    // (ZonePlacement::ShownStyle), else the zone's own.
    ZoneStyle Style() const;

    // With three or more frames, the zone picks rows or columns by the area their trial layouts
    // cover on the page at its own pixel size, as its print lays the zone out; its line count and
    // the frames per line follow. The trials are placements of their own: no view's changes.
    static void AutoChooseRowsColumns(DropZone& zone, const std::shared_ptr<CanvasContent>& page,
                                      const PageWrite& write);

    // --- Pictures -------------------------------------------------------------------------------

    // The zone's composed picture and its shadow (the blurred shadow of all frames, without its
    // offset, built by Draw when missing).
    const std::shared_ptr<platform::Picture>& ImagesCache() const { return mImagesCache; }
    void SetImagesCache(std::shared_ptr<platform::Picture> picture) { mImagesCache = std::move(picture); }
    const std::shared_ptr<platform::Picture>& DropShadowCache() const { return mDropShadowCache; }
    void SetDropShadowCache(std::shared_ptr<platform::Picture> picture) {
        mDropShadowCache = std::move(picture);
    }
    // Every picture here goes and the layout is pending: for pictures rendered at another size.
    void DropCaches();
    // Draws a caption band with the text along the bottom of (x, y, w, h) on g; registered at
    // start-up by the layer that owns caption drawing. Without one, no file names are drawn.
    using CaptionPainter =
        std::function<void(IGraphicsContext& g, const std::string& text, int x, int y, int w, int h)>;
    static void SetCaptionPainter(CaptionPainter painter);

    // --- Pixel edits on this view ---------------------------------------------------------------

    // The zone on a box in canvas pixels, kept on the canvas and at least one pixel wide and high;
    // the zone takes its fractions. Needs the zone placed.
    void SetBoundingBox(int left, int top, int right, int bottom, const PageWrite& write);
    // The zone shrunk to its frames and margins and laid out there; the zone takes the fractions,
    // no snaps and Fill. Needs the zone placed.
    void CollapseToImages(const PageWrite& write);
    // The frame's pending pan folded into its crop centre in this view's pixels.
    void CommitCenterChanges(PlacedFrame& frame, const PageWrite& write) const;

    // --- As an item of the view -----------------------------------------------------------------

    // Placed on the canvas (following the zone), and a pending layout made when it has an area, the
    // pictures going with it.
    void PrepareToDraw(const PageCanvas& canvas) override;
    void Follow(const PageCanvas& canvas) override;
    // Background, shadow, frames and the outline of an empty zone, as laid out for the canvas.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
              const Math::AABB* area) override;
    // Draw in its two steps, for a page that draws what needs no photograph while its
    // photographs are read: what lies under the frames (the background and the shadow), then the
    // frames with their keylines and captions and the outline of an empty zone.
    void DrawUnderFrames(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode);
    void DrawFrames(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area);
    // The rectangle with its frames' and its shadow's reach on the view.
    platform::Rect DrawnArea(const PageView& view) const override;
    // Where DrawFrames reaches: the rectangle with its frames' reach, without the shadow.
    platform::Rect FramesArea() const;
    // The clip through which Draw draws one of its frames onto a surface of that size (a size of
    // 0 holds everything): the frame's rectangle with what reaches past the surface's edge cut
    // off. Nothing when the frame is not drawn there, or is drawn on a picture of its own and
    // composited (a translucent zone).
    std::optional<platform::Rect> FrameClip(const PlacedFrame& frame, platform::Size surface) const;
    bool Contains(int x, int y) const override { return FRect::Contains(x, y); }
    platform::Point GetPosition() const override;
    platform::Point GetSize() const override;
    // Placed on the canvas and laid out there.
    void PrepareDescriptor(const PageCanvas& canvas) override;
    // Kept inside the view's work area, at least one pixel wide and high; the zone takes the
    // fractions.
    void SetPosition(const PageView& view, int x, int y, const PageWrite& write) override;
    void SetPositionAndSize(const PageView& view, int x, int y, int w, int h,
                            const PageWrite& write) override;
    void SetSize(const PageView& view, int w, int h, const PageWrite& write) override;
    // The zone takes the lines laid out here (the line count and the frames of each line with
    // their locks, when it holds as many frames as were laid out) and the fractions of its edges
    // on guides.
    void GiveChoicesToPage(const PageWrite& write) override;
    std::shared_ptr<PlacedItem> Copy() const override;
    // The zone as an area of the layered export: its corners, its background as a fill, and one
    // layer per frame carrying the zone's shadow and keyline; nothing for a zone without area.
    std::optional<AreaDescriptor> GetDescriptor(const PageDescriptorOptions& options);

private:
    struct LayoutRefs;
    // What the zone stood as when it was last followed: its place on the page, its frames and its
    // counts of changes.
    struct Followed {
        std::array<double, 4> Fractions{};
        std::array<GlobalDefs::EnumGuideType, 4> Snaps{};
        std::uint64_t Layout = 0;
        std::uint64_t Composed = 0;
        std::uint64_t Shadow = 0;
    };

    // The frames' placements made again when the zone lists other frames, the layout pending.
    void FollowFrames();
    // The zone's counts and place taken as followed, and what moved since marked stale.
    void FollowZone();
    Followed NowFollowed() const;
    // The lines as the zone keeps them.
    void TakeLinesOfZone();
    // The zone's lines differ from what this placement last took from it or gave it, and from
    // the lines laid out here (which it then takes as seen).
    bool LinesEditedOnPage();
    // Where the zone was placed; FException before it was placed on a view.
    const ZonePlacement& PlacedOrRefused() const;
    std::int32_t AutoLineCount(bool columns);
    // AutoLineCount on the page at its own pixel size, as its print lays it out (see GenerateLayout).
    std::int32_t LineCountOfThePrint();
    void GenerateLineLayout(std::int32_t lineCount, bool trial, bool columns);
    void AssignImagesToLines(std::vector<AutoLayoutLine>& lines);
    void PositionImages(std::vector<AutoLayoutLine>& lines, int spacing, bool columns);
    void CenterAllObjectsHorizontally();
    void CenterAllObjectsVertically();
    LayoutRefs ReferenceValues(bool columns) const;
    // The frames fill the zone's lines (the zone's Fill, or while its rows set its height).
    bool FillsZone() const;

    // The shadow, left out where `hidden` says the frames drawn next cover every pixel.
    void DrawDropShadow(IGraphicsContext& g, int minWH, const std::vector<platform::Rect>& hidden);
    // The clips of the frames whose photographs have come resampled to them by now
    // (PhotoReads::ComesFitted): each is drawn over its whole clip, hiding what lies under it.
    std::vector<platform::Rect> FittedFrameClips(const IGraphicsContext& g, bool exportMode) const;
    // The blurred opacity of the frames' shadow, `s` pixels of blur around the zone: Width x
    // Height values, each row one of the distinct Rows (RowOf); empty for a zone without area.
    struct ShadowCoverage {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Rows;
        std::vector<int> RowOf;
        const std::uint8_t* Row(int y) const {
            return Rows.data() + static_cast<std::ptrdiff_t>(RowOf[static_cast<std::size_t>(y)]) * Width;
        }
    };
    ShadowCoverage DropShadowCoverage(int s) const;
    // Where that shadow's top left corner lies on a view whose shorter side is minWH pixels.
    platform::Point DropShadowAt(int s, int minWH) const;
    // That shadow as a picture in the colour; nothing for a zone without area.
    std::shared_ptr<platform::Picture> DropShadowPicture(int s, Color colour) const;
    void DrawFrame(IGraphicsContext& g, const PageCanvas& canvas, PlacedFrame& frame, bool exportMode,
                   const Math::AABB& area, int minWH, bool captions);

    std::shared_ptr<DropZone> mZone;
    std::vector<std::shared_ptr<PlacedFrame>> mFrames;
    std::optional<ZonePlacement> mPlacement;
    // The edges' fractions as placed: an edge on a guide has the guide's.
    std::array<double, 4> mFractions{};
    Followed mFollowed;
    bool mLayoutInvalid = true;
    // While HeightFollowingRows lays the frames out.
    bool mFollowsRows = false;
    std::int32_t mLineCount = 0;
    std::vector<std::int32_t> mRowSizes;
    std::vector<bool> mRowSizeLocked;
    // The zone's lines as this placement last took them or gave them.
    struct SeenLines {
        std::int32_t Count = 0;
        std::vector<std::int32_t> Sizes;
        std::vector<bool> Locked;
    } mSeenLines;
    std::shared_ptr<platform::Picture> mImagesCache;
    std::shared_ptr<platform::Picture> mDropShadowCache;
    // Working lines kept between runs so the trial layouts do not allocate.
    std::vector<AutoLayoutLine> mLines;
    std::vector<std::int32_t> mVisitOrder;
};
