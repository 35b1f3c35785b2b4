#include "model/page/ImageFrame.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PictureTexture.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

using Introspection::AttributeList;

namespace {

// The view and page the frame's zone was last placed on, as the drawing code asks a canvas for them.
class PlacedView : public PageCanvas {
public:
    explicit PlacedView(const ZonePlacement& placement) : mPlacement(placement) {}
    PageView View() const override { return mPlacement.View(); }
    std::shared_ptr<CanvasContent> Page() const override { return mPlacement.Page(); }

private:
    const ZonePlacement& mPlacement;
};

} // namespace

const Introspection::TypeInfo& ImageFrame::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "ImageFrame", &FRect::ClassInfo(), {{"table", "ImageFrame"}},
        {Property("DropzoneId", &ImageFrame::mDropzoneId,
                  {{"persist", "True"}, {"column", "DropzoneId"}, {"parentId", "True"}}),
         Property("ImageId", &ImageFrame::mImageId, Column("ImageId")),
         Property("CenterX", &ImageFrame::mCenterX, Column("CenterX")),
         Property("CenterY", &ImageFrame::mCenterY, Column("CenterY")),
         Property("Scale", &ImageFrame::mScale, Column("Scale")),
         Property("Index", &ImageFrame::mIndex,
                  {{"persist", "True"}, {"column", "FrameIndex"}, {"sortIndex", "True"}}),
         Property("Opacity", &ImageFrame::mOpacity, Column("Opacity")),
         Property("Tilt", &ImageFrame::mTilt, Column("Tilt")),
         Property("FlipHorizontally", &ImageFrame::mFlipHorizontally, Column("FlipHorizontal")),
         EnumProperty("RecolorType", &ImageFrame::mRecolorType, "GlobalDefs.EnumRecolorType",
                      Column("RecolorType")),
         Property("LastAspectRatio", &ImageFrame::mLastAspectRatio, Column("LastAspectRatio")),
         Property("mAspectRatioSetting", &ImageFrame::mAspectRatioSetting, Column("AspectRatioSetting")),
         Property("Contrast", &ImageFrame::mContrast, Column("Contrast"))},
        Factory<ImageFrame>());
    return info;
}

std::shared_ptr<ImageFrame> ImageFrame::Create(const std::shared_ptr<Image>& image,
                                               const std::shared_ptr<DropZone>& zone) {
    return Create(image, Guid(), zone);
}

std::shared_ptr<ImageFrame> ImageFrame::Create(const std::shared_ptr<Image>& image, const Guid& id,
                                               const std::shared_ptr<DropZone>& zone) {
    if (!image)
        throw FException("An image frame needs an image");
    if (!zone)
        throw FException("An image frame needs a drop zone");
    auto frame = std::make_shared<ImageFrame>();
    frame->SetImage(image);
    frame->SetParentDZ(zone);
    frame->SetId(id);
    frame->PlaceAt(0, 0, image->Width(), image->Height());
    return frame;
}

std::shared_ptr<Image> ImageFrame::GetImage() const {
    if (!mImage)
        if (auto* project = ProjectContext::Current())
            mImage = project->GetImage(mImageId);
    return mImage;
}

void ImageFrame::SetImage(const std::shared_ptr<Image>& image) {
    mImageId = image ? image->Id() : Guid(true);
    mImage = image;
}

void ImageFrame::SetParentDZ(const std::shared_ptr<DropZone>& zone) {
    if (!zone)
        throw FException("An image frame cannot be given an empty drop zone");
    mParentDZ = zone;
    mDropzoneId = zone->Id();
}

GlobalDefs::EnumAspectRatio ImageFrame::AspectRatioSetting() const {
    if (mAspectRatioSetting != kFollowZone)
        return static_cast<GlobalDefs::EnumAspectRatio>(mAspectRatioSetting);
    if (const auto zone = ParentDZ())
        return zone->AspectRatio();
    return GlobalDefs::EnumAspectRatio::Original;
}

void ImageFrame::SetImageCache(std::shared_ptr<platform::Picture> picture) {
    mImageCache = std::move(picture);
    mImageCacheTexture = nullptr;
    if (!mImageCache)
        ++mPictureCount;
}

std::shared_ptr<::Texture> ImageFrame::ImageCacheTexture() {
    if (!mImageCacheTexture && mImageCache)
        mImageCacheTexture = std::make_shared<PictureTexture>(mImageCache, false);
    return mImageCacheTexture;
}

bool ImageFrame::CalculateUseHeight(double& imageAspect, double& frameAspect) {
    const auto image = GetImage();
    if (!image)
        throw FException("The image of frame " + Id().GuidString() + " cannot be found");
    const double imageWidth = image->Width();
    const double imageHeight = image->Height();
    imageAspect = imageWidth / imageHeight;
    frameAspect = Width() / Height();
    mLastAspectRatio = frameAspect;
    if (Height() < Width())
        return imageHeight < imageWidth && !(imageAspect < frameAspect);
    return imageHeight < imageWidth || frameAspect < imageAspect;
}

double ImageFrame::ClampedCentre(double scaled, double side, double stored, int shift) {
    if (!(scaled > 0))
        return stored;
    const double start = std::max(std::min(scaled * stored - side / 2 + shift, scaled - side), 0.0);
    return (start + side / 2) / scaled;
}

FrameCrop ImageFrame::CropFor(int pw, int ph, double imageAspect, bool useHeight) const {
    const double w = Width();
    const double h = Height();
    const double s = mScale;
    const double frameAspect = w / h;
    FrameCrop crop;
    if (useHeight) {
        crop.dh = platform::TruncateToInt32(h * s);
        crop.dw = platform::TruncateToInt32(static_cast<double>(crop.dh) / ph * pw);
        crop.sw = platform::TruncateToInt32(std::round(pw / s) * frameAspect / imageAspect);
        crop.sh = platform::TruncateToInt32(std::round(ph / s));
    } else {
        crop.dw = platform::TruncateToInt32(w * s);
        crop.dh = platform::TruncateToInt32(static_cast<double>(crop.dw) / pw * ph);
        crop.sw = platform::TruncateToInt32(std::round(pw / s));
        crop.sh = platform::TruncateToInt32(std::round(ph / s) * imageAspect / frameAspect);
    }
    crop.cx = ClampedCentre(crop.dw, w, mCenterX, mShiftCenterX);
    crop.cy = ClampedCentre(crop.dh, h, mCenterY, mShiftCenterY);
    crop.sx = crop.dw > 0
                  ? platform::TruncateToInt32(pw * crop.cx - (w / 2) * (static_cast<double>(pw) / crop.dw))
                  : 0;
    crop.sy = crop.dh > 0
                  ? platform::TruncateToInt32(ph * crop.cy - (h / 2) * (static_cast<double>(ph) / crop.dh))
                  : 0;
    return crop;
}

FrameCrop ImageFrame::CropForCovering(int pw, int ph, int coverWidth, int coverHeight, double imageAspect,
                                      bool useHeight) const {
    if (pw <= 0 || ph <= 0 || coverWidth <= 0 || coverHeight <= 0 || (pw >= coverWidth && ph >= coverHeight))
        return CropFor(pw, ph, imageAspect, useHeight);
    int ew = coverWidth;
    int eh = coverHeight;
    if (static_cast<double>(coverWidth) / coverHeight < static_cast<double>(pw) / ph)
        ew = platform::TruncateToInt32(static_cast<double>(coverHeight) / ph * pw);
    else
        eh = platform::TruncateToInt32(static_cast<double>(coverWidth) / pw * ph);
    FrameCrop crop = CropFor(ew, eh, imageAspect, useHeight);
    const double kx = static_cast<double>(pw) / ew;
    const double ky = static_cast<double>(ph) / eh;
    const auto near = [](double v) { return static_cast<int>(std::lround(v)); };
    const int right = near((crop.sx + crop.sw) * kx);
    const int bottom = near((crop.sy + crop.sh) * ky);
    crop.sx = near(crop.sx * kx);
    crop.sy = near(crop.sy * ky);
    crop.sw = right - crop.sx;
    crop.sh = bottom - crop.sy;
    return crop;
}

bool ImageFrame::CanSkipCache(const IGraphicsContext& g, GlobalDefs::EnumRecolorType zoneRecolor) const {
    using R = GlobalDefs::EnumRecolorType;
    // Only the OpenGL surface draws textures (it is the one that repeats patterns in one draw).
    if (!g.CanDrawPatterns() || mTilt != 0 || mContrast != 0)
        return false;
    const bool noFilter =
        mRecolorType == R::NoRecolor ||
        (mRecolorType == R::None && (zoneRecolor == R::None || zoneRecolor == R::NoRecolor));
    if (!noFilter)
        return false;
    const auto image = GetImage();
    return image && !image->IsPattern() && !RenderSettings::UseFullResolutionImages();
}

void ImageFrame::DragWithinFrame(int dx, int dy) {
    mShiftCenterX = mFlipHorizontally ? -dx : dx;
    mShiftCenterY = dy;
    Invalidate();
}

void ImageFrame::CommitCenterChanges() {
    const auto zone = ParentDZ();
    std::optional<PlacedView> placed;
    if (zone && zone->Placement())
        placed.emplace(*zone->Placement());
    DrawAlgorithm(nullptr, placed ? &*placed : nullptr, true, false, nullptr,
                  GlobalDefs::EnumRecolorType::None);
    mShiftCenterX = 0;
    mShiftCenterY = 0;
}

void ImageFrame::Invalidate() {
    SetImageCache(nullptr);
    const auto zone = ParentDZ();
    if (!zone)
        return;
    zone->SetImagesCache(nullptr);
    if (const auto page = zone->ListedPage())
        page->ItemChanged(*zone);
}

// A side of 0 has no proportion to keep: only the requested side changes then.
void ImageFrame::ScalePreservingAspectRatio(double factor) {
    const double w0 = Width();
    const double h0 = Height();
    SetWidth(factor * w0);
    if (w0 != 0 && h0 != 0)
        SetHeight(Width() / (w0 / h0));
}

void ImageFrame::SetWidthPreservingAspectRatio(int w) {
    const double w0 = Width();
    const double h0 = Height();
    SetWidth(w);
    if (w0 != 0 && h0 != 0)
        SetHeight(w / (w0 / h0));
}

void ImageFrame::SetHeightPreservingAspectRatio(int h) {
    const double h0 = Height();
    const double w0 = Width();
    SetHeight(h);
    if (w0 != 0 && h0 != 0)
        SetWidth(h / (h0 / w0));
}

platform::Point ImageFrame::GetPosition() const {
    return {platform::TruncateToInt32(Left()), platform::TruncateToInt32(Top())};
}

platform::Point ImageFrame::GetSize() const {
    return {platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height())};
}

std::shared_ptr<ICanvasItemControl> ImageFrame::GetUiControls() {
    const auto image = GetImage();
    if (image && image->IsPattern())
        return nullptr;
    return CanvasItemControls::Make(shared_from_this());
}

void ImageFrame::SetPosition(int x, int y) {
    SetLeft(x);
    SetTop(y);
}

void ImageFrame::SetSize(int w, int h) {
    SetWidth(w);
    SetHeight(h);
}

void ImageFrame::SetPositionAndSize(int x, int y, int w, int h) {
    PlaceAt(x, y, w, h);
}

void ImageFrame::Event_Moved() {
    if (mSuppressMoveEvents)
        return;
    if (const auto overlay = mAttachedOverlayControls.lock())
        overlay->ResyncPosition();
}

void ImageFrame::Event_Resized() {
    Event_Moved();
}
