#pragma once
// One image placed in a drop zone. The zone's layout gives the frame its rectangle (canvas pixels,
// relative to the zone's top-left corner); the frame keeps how its image fills that rectangle:
// crop centre, zoom, tilt, mirror, opacity, contrast, colour filter and aspect-ratio setting. It
// renders its crop once into a cache picture and paints that until something drops it.
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/CanvasItem.h"
#include "model/page/FRect.h"
#include "model/page/LayerDescriptors.h"

#include <memory>
#include <optional>
#include <string>

class DropZone;
class Image;
class Texture;

namespace platform {
class Picture;
}

// Overlay editors of frames, implemented by the canvas layer: re-placed over the frame whenever
// it moves or is resized.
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

class ImageFrame : public FRect, public ICanvasItem, public std::enable_shared_from_this<ImageFrame> {
public:
    // A frame with a new Id and the values of a new frame, no image and no zone.
    ImageFrame() = default;
    // A frame showing the image in the zone, sized to the image; both must be given.
    static std::shared_ptr<ImageFrame> Create(const std::shared_ptr<Image>& image,
                                              const std::shared_ptr<DropZone>& zone);
    static std::shared_ptr<ImageFrame> Create(const std::shared_ptr<Image>& image, const Guid& id,
                                              const std::shared_ptr<DropZone>& zone);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The zone's Id, set with the zone (SetParentDZ).
    const Guid& DropzoneId() const { return mDropzoneId; }
    const Guid& ImageId() const { return mImageId; }
    void SetImageId(Guid value) { mImageId = std::move(value); }
    double Scale() const { return mScale; }
    void SetScale(double value) { mScale = value; }
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t value) { mIndex = value; }
    double Opacity() const { return mOpacity; }
    void SetOpacity(double value) { mOpacity = value; }
    double Tilt() const { return mTilt; }
    void SetTilt(double value) { mTilt = value; }
    bool FlipHorizontally() const { return mFlipHorizontally; }
    void SetFlipHorizontally(bool value) { mFlipHorizontally = value; }
    GlobalDefs::EnumRecolorType RecolorType() const { return mRecolorType; }
    void SetRecolorType(GlobalDefs::EnumRecolorType value) { mRecolorType = value; }
    double Contrast() const { return mContrast; }
    void SetContrast(double value) { mContrast = value; }

    // The crop centre, fractions of the image as scaled to cover the frame (0.5 centred).
    double CenterX() const { return mCenterX; }
    void SetCenterX(double value) { mCenterX = value; }
    double CenterY() const { return mCenterY; }
    void SetCenterY(double value) { mCenterY = value; }
    // The frame's aspect (width / height) as the last crop found it.
    double LastAspectRatio() const { return mLastAspectRatio; }
    void SetLastAspectRatio(double value) { mLastAspectRatio = value; }

    // The pending shift of a crop drag, canvas pixels (DragWithinFrame); CommitCenterChanges folds
    // it into the crop centre.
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

    // What the oversize check found: the frame's size in print pixels, the printed page's
    // resolution (dots per inch), and the badge's place in the frame when the image is enlarged.
    int FullFrameWidth() const { return mFullFrameWidth; }
    void SetFullFrameWidth(int value) { mFullFrameWidth = value; }
    int FullFrameHeight() const { return mFullFrameHeight; }
    void SetFullFrameHeight(int value) { mFullFrameHeight = value; }
    int FullFrameDpi() const { return mFullFrameDpi; }
    void SetFullFrameDpi(int value) { mFullFrameDpi = value; }
    const std::optional<platform::Rect>& OversizeWarningRect() const { return mOversizeWarningRect; }
    void SetOversizeWarningRect(std::optional<platform::Rect> rect) { mOversizeWarningRect = rect; }

    // Looked up by ImageId on first read (and again while it cannot be found).
    std::shared_ptr<Image> GetImage() const;
    // Nothing stores the empty id. The caches are left to the caller.
    void SetImage(const std::shared_ptr<Image>& image);

    std::shared_ptr<DropZone> ParentDZ() const { return mParentDZ.lock(); }
    void SetParentDZ(const std::shared_ptr<DropZone>& zone);

    // The stored setting, or for "follow the zone" (Any of the frame, 5) the zone's ratio, and
    // the image's own ratio without a zone.
    GlobalDefs::EnumAspectRatio AspectRatioSetting() const;
    void SetAspectRatioSetting(std::int32_t value) { mAspectRatioSetting = value; }
    std::int32_t StoredAspectRatioSetting() const { return mAspectRatioSetting; }
    static constexpr std::int32_t kFollowZone = 5;

    const std::shared_ptr<platform::Picture>& ImageCache() const { return mImageCache; }
    void SetImageCache(std::shared_ptr<platform::Picture> picture);
    // How many times the picture was dropped (see DropZone::LayoutCount).
    std::uint64_t PictureCount() const { return mPictureCount; }
    // Made from the cache on first read.
    std::shared_ptr<::Texture> ImageCacheTexture();
    void SetImageCacheTexture(std::shared_ptr<::Texture> texture) { mImageCacheTexture = std::move(texture); }
    static std::shared_ptr<::Texture> WarningIconTexture();
    // The picture of the warning icon (made by the asset library; a drawn stand-in until then).
    static void SetWarningIcon(std::shared_ptr<platform::Picture> icon);

    // True when the image's height is matched to the frame's (its sides are cut). Fills both
    // aspects and records the frame's aspect in LastAspectRatio.
    bool CalculateUseHeight(double& imageAspect, double& frameAspect);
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
    void DragWithinFrame(int dx, int dy);
    void CommitCenterChanges();
    void ScalePreservingAspectRatio(double factor);
    void SetWidthPreservingAspectRatio(int w);
    void SetHeightPreservingAspectRatio(int h);

    // Drawing for the canvas the frame's zone is drawn on: the placeholder, the uncached way, or
    // the cache; the zone passes its recolour.
    virtual void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area,
                      GlobalDefs::EnumRecolorType zoneRecolor);
    // Drawn as an item, the frame has no recolour of its zone's.
    void Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
              const Math::AABB* area) override {
        Draw(g, canvas, exportMode, area, GlobalDefs::EnumRecolorType::None);
    }
    // Without a context: only the crop centre is worked out and stored (commit). The canvas is the
    // one drawn for; a commit's is the view its zone was last placed on, or none (a zone never
    // placed), which a pattern frame refuses.
    void DrawAlgorithm(IGraphicsContext* g, const PageCanvas* canvas, bool commit, bool exportMode,
                       const Math::AABB* area, GlobalDefs::EnumRecolorType zoneRecolor);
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
    // How many times the image is enlarged to cover a frame of width x height print pixels.
    static double Enlargement(const Image& image, double width, double height);
    // The words for one photograph's enlargement wherever the program lists enlarged photographs
    // (the export's question, a planner tile): "{0}" its file name, "{1}" the times, one decimal.
    static constexpr const char* kEnlargedPhoto = "{0} enlarged {1} times";
    static std::string EnlargedPhotoText(const std::string& fileName, double times);
    // The largest frame of the shape width x height (print pixels) that the image covers without
    // being enlarged beyond kSharpEnlargement.
    static std::pair<double, double> SharpFrame(const Image& image, double width, double height);
    // Beyond this enlargement a print shows the lack of pixels: frames are badged.
    static constexpr double kSharpEnlargement = 1.35;

    // The layer of the frame for the layered export; a tilted frame writes its rotated crop into
    // the export's folder and names that file.
    ImageDescriptor GetDescriptor(const PageDescriptorOptions& options);

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::ImageFrame;
    }
    bool Contains(int x, int y) const override { return FRect::Contains(x, y); }
    platform::Point GetPosition() const override;
    platform::Point GetSize() const override;
    // Nothing for a frame that shows a background pattern.
    std::shared_ptr<ICanvasItemControl> GetUiControls() override;
    void Invalidate() override;
    // A frame's pixels are its zone's, from the zone's corner, whatever view shows the zone.
    void SetPosition(int x, int y);
    void SetPositionAndSize(int x, int y, int w, int h);
    void SetSize(int w, int h);
    void SetPosition(const PageView&, int x, int y) override { SetPosition(x, y); }
    void SetPositionAndSize(const PageView&, int x, int y, int w, int h) override {
        SetPositionAndSize(x, y, w, h);
    }
    void SetSize(const PageView&, int w, int h) override { SetSize(w, h); }

protected:
    void Event_Moved() override;
    void Event_Resized() override;

private:
    // A view's placement keeps and puts back the frame's place and pictures on that view.
    friend class PagePlacement;
    Guid mDropzoneId{true};
    Guid mImageId{true};
    double mScale = 1.0;
    std::int32_t mIndex = 0;
    double mOpacity = 1.0;
    double mTilt = 0;
    bool mFlipHorizontally = false;
    GlobalDefs::EnumRecolorType mRecolorType = GlobalDefs::EnumRecolorType::None;
    double mContrast = 0;
    // The source picture for the cached way and the oversize factors of a tilted frame. A picture
    // drawn straight onto an export's page is not enlarged first (see Image::DecodedPicture). A
    // pattern's tiles are sized for the canvas, which it needs.
    std::shared_ptr<platform::Picture> SourcePicture(const PageCanvas* canvas, double& imageAspect,
                                                     double& xFactor, double& yFactor, bool drawnStraight);

    double mCenterX = 0.5;
    double mCenterY = 0.5;
    double mLastAspectRatio = 1.0;
    int mShiftCenterX = 0;
    int mShiftCenterY = 0;
    bool mSuppressMoveEvents = false;
    std::weak_ptr<ImageFrameOverlay> mAttachedOverlayControls;
    int mFullFrameWidth = 0;
    int mFullFrameHeight = 0;
    int mFullFrameDpi = 0;
    std::optional<platform::Rect> mOversizeWarningRect;
    mutable std::shared_ptr<Image> mImage;
    std::weak_ptr<DropZone> mParentDZ;
    std::int32_t mAspectRatioSetting = kFollowZone;
    std::shared_ptr<platform::Picture> mImageCache;
    std::shared_ptr<::Texture> mImageCacheTexture;
    std::uint64_t mPictureCount = 0;
};
