#pragma once
// One image placed in a drop zone, as the page holds it: which image, how it fills the place the
// zone's layout gives it (crop centre, zoom, tilt, mirror, opacity, contrast, colour filter and
// aspect-ratio setting) and the shape its place had when last laid out (LastAspectRatio, stored).
// Its rectangle on a view, its composed picture and its oversize badge there are that view's
// placement of it (PlacedFrame). Its setters ask for the right to write (PageWrite), which only the
// model's edits hold.
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/CanvasItem.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class DropZone;
class Image;
class PageWrite;

class ImageFrame : public PersistentObject,
                   public ICanvasItem,
                   public std::enable_shared_from_this<ImageFrame> {
public:
    // A frame with a new Id and the values of a new frame, no image and no zone.
    explicit ImageFrame(PersistenceManager& engine) : PersistentObject(engine) {}
    // A frame showing the image in the zone, stored through the zone's engine; both must be given.
    static std::shared_ptr<ImageFrame> Create(const std::shared_ptr<Image>& image,
                                              const std::shared_ptr<DropZone>& zone);
    static std::shared_ptr<ImageFrame> Create(const std::shared_ptr<Image>& image, const Guid& id,
                                              const std::shared_ptr<DropZone>& zone);
    // A frame showing the image in no zone yet, stored through the engine: one a drop carries into a
    // zone of a page of that engine.
    static std::shared_ptr<ImageFrame> Create(PersistenceManager& engine,
                                              const std::shared_ptr<Image>& image);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The zone's Id, set with the zone (SetParentDZ).
    const Guid& DropzoneId() const { return mDropzoneId; }
    const Guid& ImageId() const { return mImageId; }
    void SetImageId(Guid value, const PageWrite&) { mImageId = std::move(value); }
    double Scale() const { return mScale; }
    void SetScale(double value, const PageWrite&) { mScale = value; }
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t value, const PageWrite&) { mIndex = value; }
    double Opacity() const { return mOpacity; }
    void SetOpacity(double value, const PageWrite&) { mOpacity = value; }
    double Tilt() const { return mTilt; }
    void SetTilt(double value, const PageWrite&) { mTilt = value; }
    bool FlipHorizontally() const { return mFlipHorizontally; }
    void SetFlipHorizontally(bool value, const PageWrite&) { mFlipHorizontally = value; }
    GlobalDefs::EnumRecolorType RecolorType() const { return mRecolorType; }
    void SetRecolorType(GlobalDefs::EnumRecolorType value, const PageWrite&) { mRecolorType = value; }
    double Contrast() const { return mContrast; }
    void SetContrast(double value, const PageWrite&) { mContrast = value; }

    // The crop centre, fractions of the image as scaled to cover the frame (0.5 centred).
    double CenterX() const { return mCenterX; }
    void SetCenterX(double value, const PageWrite&) { mCenterX = value; }
    double CenterY() const { return mCenterY; }
    void SetCenterY(double value, const PageWrite&) { mCenterY = value; }
    // The frame's aspect (width / height) as the crop found it when its place was last laid out
    // for the page (stored); a view's placement keeps its own.
    double LastAspectRatio() const { return mLastAspectRatio; }
    void SetLastAspectRatio(double value, const PageWrite&) { mLastAspectRatio = value; }

    // Looked up by ImageId on first read (and again while it cannot be found).
    std::shared_ptr<Image> GetImage() const;
    // Nothing stores the empty id. The caches are left to the caller.
    void SetImage(const std::shared_ptr<Image>& image, const PageWrite& write);

    std::shared_ptr<DropZone> ParentDZ() const { return mParentDZ.lock(); }
    void SetParentDZ(const std::shared_ptr<DropZone>& zone, const PageWrite& write);

    // The stored setting, or for "follow the zone" (Any of the frame, 5) the zone's ratio, and
    // the image's own ratio without a zone.
    GlobalDefs::EnumAspectRatio AspectRatioSetting() const;
    void SetAspectRatioSetting(std::int32_t value, const PageWrite&) { mAspectRatioSetting = value; }
    std::int32_t StoredAspectRatioSetting() const { return mAspectRatioSetting; }
    static constexpr std::int32_t kFollowZone = 5;

    // The picture the frame shows changed (its image, crop, effects): every view composes it again
    // and lays its zone out again. Told to no one; Invalidate tells the page.
    void PictureChanged() { ++mPictureCount; }
    // How many times what the frame shows changed (PictureChanged): a view's composed picture of
    // the frame holds while the count stays.
    std::uint64_t PictureCount() const { return mPictureCount; }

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

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::ImageFrame;
    }
    // Nothing for a frame that shows a background pattern.
    std::shared_ptr<ICanvasItemControl> GetUiControls() override;
    // What the frame shows changed (PictureChanged), and so its zone's composed picture
    // (DropZone::PictureChanged); the page listing the zone hears of it.
    void Invalidate() override;

private:
    Guid mDropzoneId{true};
    Guid mImageId{true};
    double mScale = 1.0;
    std::int32_t mIndex = 0;
    double mOpacity = 1.0;
    double mTilt = 0;
    bool mFlipHorizontally = false;
    GlobalDefs::EnumRecolorType mRecolorType = GlobalDefs::EnumRecolorType::None;
    double mContrast = 0;
    double mCenterX = 0.5;
    double mCenterY = 0.5;
    double mLastAspectRatio = 1.0;
    mutable std::shared_ptr<Image> mImage;
    std::weak_ptr<DropZone> mParentDZ;
    std::int32_t mAspectRatioSetting = kFollowZone;
    std::uint64_t mPictureCount = 0;
};
