#pragma once
// One image frame of a page as one view places it, inside its zone's placement (PlacedZone): the
// rectangle the zone's layout gives it there (pixels of the view, from the zone's corner), the crop
// it composes into a picture once and paints until something drops it, the oversize badge found
// for that view, and the pending pan of a drag on it. The page's frame (ImageFrame) keeps which
// image and how it fills the frame; a placement reads it and writes it only where the view's user
// changes it (a pan folded into the crop centre).
#include "core/math/AABB.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/FRect.h"
#include "model/page/LayerDescriptors.h"
#include "model/page/PageKinds.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class IGraphicsContext;
class Image;
class ImageFrame;
class PageCanvas;
class Texture;

namespace platform {
class Picture;
}

// Overlay editors of frames, implemented by the canvas layer: re-placed over the frame whenever
// its placement moves or is resized.
class ImageFrameOverlay {
public:
    virtual ~ImageFrameOverlay() = default;
    virtual void ResyncPosition() = 0;
};

// The crop of a drawn picture: the image scaled to cover the frame (dw x dh, canvas pixels), the
// source rectangle in the picture's pixels and the effective crop centre.
struct FrameCrop {
    int dw = 0;
    int dh = 0;
    int sx = 0;
    int sy = 0;
    int sw = 0;
    int sh = 0;
    double cx = 0.5;
    double cy = 0.5;
};

// What a frame's crop is worked out from, as a value that any thread may use: the frame's size on
// its view, the page's frame's scale and crop centre, the pending shift, the image's aspect and
// the fit rule (CalculateUseHeight).
struct CropBasis {
    double width = 0;
    double height = 0;
    double scale = 1;
    double centerX = 0.5;
    double centerY = 0.5;
    int shiftX = 0;
    int shiftY = 0;
    double imageAspect = 1;
    bool useHeight = false;
    bool operator==(const CropBasis&) const = default;

    // See PlacedFrame::CropFor and PlacedFrame::CropForCovering.
    FrameCrop CropFor(int pw, int ph) const;
    FrameCrop CropForCovering(int pw, int ph, int coverWidth, int coverHeight) const;
};

class PageWrite;

class PlacedFrame : public FRect {
public:
    // The page's frame, placed nowhere yet (an empty rectangle at the zone's corner).
    explicit PlacedFrame(std::shared_ptr<ImageFrame> frame);

    const std::shared_ptr<ImageFrame>& Frame() const { return mFrame; }
    // A placement of the same frame standing as this one (rectangle, crop, badge, pictures).
    std::shared_ptr<PlacedFrame> Copy() const;
    // The composed picture and a pending pan go when what the page's frame shows changed since
    // they were made (ImageFrame::PictureCount, its image); answers whether its image is another.
    bool Follow();

    // The frame's aspect (width / height) as the last crop here found it; the page's frame's at first.
    double LastAspectRatio() const { return mLastAspectRatio; }
    void SetLastAspectRatio(double value) { mLastAspectRatio = value; }
    // The pending shift of a crop drag on this view, its pixels (DragWithinFrame);
    // CommitCenterChanges folds it into the page's frame's crop centre.
    int ShiftCenterX() const { return mShiftCenterX; }
    void SetShiftCenterX(int value) { mShiftCenterX = value; }
    int ShiftCenterY() const { return mShiftCenterY; }
    void SetShiftCenterY(int value) { mShiftCenterY = value; }
    // While set, moving or resizing the frame leaves its editor where it is (trial layouts).
    bool SuppressMoveEvents() const { return mSuppressMoveEvents; }
    void SetSuppressMoveEvents(bool suppress) { mSuppressMoveEvents = suppress; }
    // The editor over the frame, re-placed whenever the frame moves; it attaches and detaches itself.
    const std::weak_ptr<ImageFrameOverlay>& AttachedOverlayControls() const {
        return mAttachedOverlayControls;
    }
    void SetAttachedOverlayControls(std::weak_ptr<ImageFrameOverlay> overlay) {
        mAttachedOverlayControls = std::move(overlay);
    }

    // What the oversize check found on this view: the frame's size in print pixels, the printed
    // page's resolution (dots per inch), and the badge's place in the frame when the image is
    // enlarged.
    int FullFrameWidth() const { return mFullFrameWidth; }
    void SetFullFrameWidth(int value) { mFullFrameWidth = value; }
    int FullFrameHeight() const { return mFullFrameHeight; }
    void SetFullFrameHeight(int value) { mFullFrameHeight = value; }
    int FullFrameDpi() const { return mFullFrameDpi; }
    void SetFullFrameDpi(int value) { mFullFrameDpi = value; }
    const std::optional<platform::Rect>& OversizeWarningRect() const { return mOversizeWarningRect; }
    void SetOversizeWarningRect(std::optional<platform::Rect> rect) { mOversizeWarningRect = rect; }

    // The composed crop; dropped whenever what the frame shows here changes.
    const std::shared_ptr<platform::Picture>& ImageCache() const { return mImageCache; }
    void SetImageCache(std::shared_ptr<platform::Picture> picture);
    // Made from the cache on first read.
    std::shared_ptr<::Texture> ImageCacheTexture();
    void SetImageCacheTexture(std::shared_ptr<::Texture> texture) { mImageCacheTexture = std::move(texture); }
    static std::shared_ptr<::Texture> WarningIconTexture();
    // The picture of the warning icon (made by the asset library; a drawn stand-in until then).
    static void SetWarningIcon(std::shared_ptr<platform::Picture> icon);

    // True when the image's height is matched to the frame's (its sides are cut). Fills both
    // aspects and records the frame's aspect in LastAspectRatio.
    bool CalculateUseHeight(double& imageAspect, double& frameAspect);
    // The crop's basis with the image aspect and fit rule CalculateUseHeight gives, without
    // recording anything.
    CropBasis Basis() const;
    CropBasis Basis(double imageAspect, bool useHeight) const;
    // The crop centre (a fraction of `scaled`) of a window `side` long placed at `stored` and
    // moved by `shift`, kept inside the scaled image; without extent the stored centre stays.
    static double ClampedCentre(double scaled, double side, double stored, int shift);
    // The crop of a picture pw x ph for the frame, with the image aspect and the fit rule given.
    FrameCrop CropFor(int pw, int ph, double imageAspect, bool useHeight) const;
    // CropFor of the picture as enlarged (proportions kept, sizes truncated) to cover coverWidth x
    // coverHeight when smaller, its source rectangle brought back to the picture's own pixels, rounded
    // to the nearest: a picture resampled once from its own size lands where the enlarged one would.
    FrameCrop CropForCovering(int pw, int ph, int coverWidth, int coverHeight, double imageAspect,
                              bool useHeight) const;
    bool CanSkipCache(const IGraphicsContext& g, GlobalDefs::EnumRecolorType zoneRecolor) const;
    // A drag of the crop by (dx, dy) pixels from where it started: pending until committed; the
    // composed picture goes.
    void DragWithinFrame(int dx, int dy);
    // The pending shift folded into the page's frame's crop centre, worked out in this view's
    // pixels on the canvas the frame's zone is placed on (none for a zone placed nowhere, which a
    // pattern frame refuses); no shift is pending afterwards.
    void CommitCenterChanges(const PageCanvas* canvas, const PageWrite& write);
    void ScalePreservingAspectRatio(double factor);
    void SetWidthPreservingAspectRatio(int w);
    void SetHeightPreservingAspectRatio(int h);

    // Drawing for the canvas the frame's zone is drawn on: the placeholder, the uncached way, or
    // the cache; the zone passes its recolour.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area,
              GlobalDefs::EnumRecolorType zoneRecolor);
    // Without a context: only the crop centre is worked out and given to the page's frame (with
    // the right to write it, `commit`).
    void DrawAlgorithm(IGraphicsContext* g, const PageCanvas* canvas, const PageWrite* commit,
                       bool exportMode, const Math::AABB* area, GlobalDefs::EnumRecolorType zoneRecolor);
    void DrawNoCache(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area);
    void DrawEmpty(IGraphicsContext& g, bool exportMode, const Math::AABB* area);

    // The oversize check for the canvas drawn for: sets OversizeWarningRect, FullFrameWidth and
    // FullFrameHeight.
    void CalculateOversizeWarning(const PageCanvas& canvas, const Math::AABB* area, bool exportMode,
                                  double xFactor, double yFactor);
    // What the badge says: by how much and to what size the image will be upscaled, and the
    // largest frame of this shape it fills sharp at the page's resolution.
    std::string WarningToolTip() const;
    static constexpr const char* kOversizeImageWarning =
        "Orvix Vuzedido will upscale your image by $UPSCALE_PCT to $EXPORT_WIDTH x $EXPORT_HEIGHT to match "
        "the print size. We recommend using the loupe tool to preview the quality of the upscaled image "
        "before exporting or ordering.";
    static constexpr const char* kSharpSize =
        " It prints sharp in a frame of up to $SHARP_WIDTH x $SHARP_HEIGHT inches ($SHARP_PIXELS_WIDTH x "
        "$SHARP_PIXELS_HEIGHT pixels).";

    // The layer of the frame for the layered export, in this view's pixels; a tilted frame writes
    // its rotated crop into the export's folder at the page's resolution and names that file. The
    // zone's colour filter applies to a frame that follows it.
    ImageDescriptor GetDescriptor(const PageDescriptorOptions& options,
                                  GlobalDefs::EnumRecolorType zoneRecolor, int pageDpi);

    platform::Point GetPosition() const;
    platform::Point GetSize() const;
    void SetPosition(int x, int y);
    void SetPositionAndSize(int x, int y, int w, int h);
    void SetSize(int w, int h);

protected:
    void Event_Moved() override;
    void Event_Resized() override;

private:
    // The source picture for the cached way and the oversize factors of a tilted frame. A picture
    // drawn straight onto an export's page is not enlarged first (see Image::DecodedPicture). A
    // pattern's tiles are sized for the canvas, which it needs.
    // The frame's recolouring, contrast, mirroring and opacity applied to its composed picture.
    void ApplyEffects(platform::Picture& cache, GlobalDefs::EnumRecolorType recolor) const;
    std::shared_ptr<platform::Picture> SourcePicture(const PageCanvas* canvas, double& imageAspect,
                                                     double& xFactor, double& yFactor, bool drawnStraight);

    std::shared_ptr<ImageFrame> mFrame;
    double mLastAspectRatio = 1.0;
    int mShiftCenterX = 0;
    int mShiftCenterY = 0;
    bool mSuppressMoveEvents = false;
    std::weak_ptr<ImageFrameOverlay> mAttachedOverlayControls;
    int mFullFrameWidth = 0;
    int mFullFrameHeight = 0;
    int mFullFrameDpi = 0;
    std::optional<platform::Rect> mOversizeWarningRect;
    std::shared_ptr<platform::Picture> mImageCache;
    std::shared_ptr<::Texture> mImageCacheTexture;
    // What the page's frame showed when the picture and badge here were made.
    std::uint64_t mSeenPictureCount = 0;
    std::weak_ptr<Image> mSeenImage;
};
