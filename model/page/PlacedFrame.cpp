#include "model/page/PlacedFrame.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "model/page/ImageFrame.h"
#include "model/page/PictureTexture.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

PlacedFrame::PlacedFrame(std::shared_ptr<ImageFrame> frame) : mFrame(std::move(frame)) {
    if (!mFrame)
        throw FException("A frame's placement needs the frame");
    mLastAspectRatio = mFrame->LastAspectRatio();
    mSeenPictureCount = mFrame->PictureCount();
    mSeenImage = mFrame->GetImage();
}

std::shared_ptr<PlacedFrame> PlacedFrame::Copy() const {
    auto copy = std::make_shared<PlacedFrame>(*this);
    // An editor follows the placement it was attached to, not its copy.
    copy->mAttachedOverlayControls.reset();
    return copy;
}

bool PlacedFrame::Follow() {
    const auto image = mFrame->GetImage();
    const bool otherImage = image != mSeenImage.lock();
    if (otherImage || mFrame->PictureCount() != mSeenPictureCount) {
        // A pan pending on what the frame showed is left behind with it.
        SetImageCache(nullptr);
        mShiftCenterX = 0;
        mShiftCenterY = 0;
        mSeenPictureCount = mFrame->PictureCount();
        mSeenImage = image;
    }
    return otherImage;
}

void PlacedFrame::SetImageCache(std::shared_ptr<platform::Picture> picture) {
    mImageCache = std::move(picture);
    mImageCacheTexture = nullptr;
}

std::shared_ptr<::Texture> PlacedFrame::ImageCacheTexture() {
    if (!mImageCacheTexture && mImageCache)
        mImageCacheTexture = std::make_shared<PictureTexture>(mImageCache, false);
    return mImageCacheTexture;
}

namespace {

// The fit rule of CalculateUseHeight for the image's and the frame's sizes.
bool UseHeightFor(double imageWidth, double imageHeight, double width, double height) {
    const double imageAspect = imageWidth / imageHeight;
    const double frameAspect = width / height;
    if (height < width)
        return imageHeight < imageWidth && !(imageAspect < frameAspect);
    return imageHeight < imageWidth || frameAspect < imageAspect;
}

} // namespace

bool PlacedFrame::CalculateUseHeight(double& imageAspect, double& frameAspect) {
    const auto image = mFrame->GetImage();
    if (!image)
        throw FException("The image of frame " + mFrame->Id().GuidString() + " cannot be found");
    const double imageWidth = image->Width();
    const double imageHeight = image->Height();
    imageAspect = imageWidth / imageHeight;
    frameAspect = Width() / Height();
    mLastAspectRatio = frameAspect;
    return UseHeightFor(imageWidth, imageHeight, Width(), Height());
}

CropBasis PlacedFrame::Basis() const {
    const auto image = mFrame->GetImage();
    if (!image)
        throw FException("The image of frame " + mFrame->Id().GuidString() + " cannot be found");
    const double imageWidth = image->Width();
    const double imageHeight = image->Height();
    return Basis(imageWidth / imageHeight, UseHeightFor(imageWidth, imageHeight, Width(), Height()));
}

CropBasis PlacedFrame::Basis(double imageAspect, bool useHeight) const {
    return {Width(),       Height(),      mFrame->Scale(), mFrame->CenterX(), mFrame->CenterY(),
            mShiftCenterX, mShiftCenterY, imageAspect,     useHeight};
}

double PlacedFrame::ClampedCentre(double scaled, double side, double stored, int shift) {
    if (!(scaled > 0))
        return stored;
    const double start = std::max(std::min(scaled * stored - side / 2 + shift, scaled - side), 0.0);
    return (start + side / 2) / scaled;
}

FrameCrop PlacedFrame::CropFor(int pw, int ph, double imageAspect, bool useHeight) const {
    return Basis(imageAspect, useHeight).CropFor(pw, ph);
}

FrameCrop PlacedFrame::CropForCovering(int pw, int ph, int coverWidth, int coverHeight, double imageAspect,
                                       bool useHeight) const {
    return Basis(imageAspect, useHeight).CropForCovering(pw, ph, coverWidth, coverHeight);
}

FrameCrop CropBasis::CropFor(int pw, int ph) const {
    const double w = width;
    const double h = height;
    const double s = scale;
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
    crop.cx = PlacedFrame::ClampedCentre(crop.dw, w, centerX, shiftX);
    crop.cy = PlacedFrame::ClampedCentre(crop.dh, h, centerY, shiftY);
    crop.sx = crop.dw > 0
                  ? platform::TruncateToInt32(pw * crop.cx - (w / 2) * (static_cast<double>(pw) / crop.dw))
                  : 0;
    crop.sy = crop.dh > 0
                  ? platform::TruncateToInt32(ph * crop.cy - (h / 2) * (static_cast<double>(ph) / crop.dh))
                  : 0;
    return crop;
}

FrameCrop CropBasis::CropForCovering(int pw, int ph, int coverWidth, int coverHeight) const {
    if (pw <= 0 || ph <= 0 || coverWidth <= 0 || coverHeight <= 0 || (pw >= coverWidth && ph >= coverHeight))
        return CropFor(pw, ph);
    int ew = coverWidth;
    int eh = coverHeight;
    if (static_cast<double>(coverWidth) / coverHeight < static_cast<double>(pw) / ph)
        ew = platform::TruncateToInt32(static_cast<double>(coverHeight) / ph * pw);
    else
        eh = platform::TruncateToInt32(static_cast<double>(coverWidth) / pw * ph);
    FrameCrop crop = CropFor(ew, eh);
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

bool PlacedFrame::CanSkipCache(const IGraphicsContext& g, GlobalDefs::EnumRecolorType zoneRecolor) const {
    using R = GlobalDefs::EnumRecolorType;
    // Only the OpenGL surface draws textures (it is the one that repeats patterns in one draw).
    if (!g.CanDrawPatterns() || mFrame->Tilt() != 0 || mFrame->Contrast() != 0)
        return false;
    const auto recolor = mFrame->RecolorType();
    const bool noFilter = recolor == R::NoRecolor ||
                          (recolor == R::None && (zoneRecolor == R::None || zoneRecolor == R::NoRecolor));
    if (!noFilter)
        return false;
    const auto image = mFrame->GetImage();
    return image && !image->IsPattern() && !RenderSettings::UseFullResolutionImages();
}

void PlacedFrame::DragWithinFrame(int dx, int dy) {
    mShiftCenterX = mFrame->FlipHorizontally() ? -dx : dx;
    mShiftCenterY = dy;
    SetImageCache(nullptr);
}

void PlacedFrame::CommitCenterChanges(const PageCanvas* canvas, const PageWrite& write) {
    DrawAlgorithm(nullptr, canvas, &write, false, nullptr, GlobalDefs::EnumRecolorType::None);
    mShiftCenterX = 0;
    mShiftCenterY = 0;
}

// A side of 0 has no proportion to keep: only the requested side changes then.
void PlacedFrame::ScalePreservingAspectRatio(double factor) {
    const double w0 = Width();
    const double h0 = Height();
    SetWidth(factor * w0);
    if (w0 != 0 && h0 != 0)
        SetHeight(Width() / (w0 / h0));
}

void PlacedFrame::SetWidthPreservingAspectRatio(int w) {
    const double w0 = Width();
    const double h0 = Height();
    SetWidth(w);
    if (w0 != 0 && h0 != 0)
        SetHeight(w / (w0 / h0));
}

void PlacedFrame::SetHeightPreservingAspectRatio(int h) {
    const double h0 = Height();
    const double w0 = Width();
    SetHeight(h);
    if (w0 != 0 && h0 != 0)
        SetWidth(h / (h0 / w0));
}

platform::Point PlacedFrame::GetPosition() const {
    return {platform::TruncateToInt32(Left()), platform::TruncateToInt32(Top())};
}

platform::Point PlacedFrame::GetSize() const {
    return {platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height())};
}

void PlacedFrame::SetPosition(int x, int y) {
    SetLeft(x);
    SetTop(y);
}

void PlacedFrame::SetSize(int w, int h) {
    SetWidth(w);
    SetHeight(h);
}

void PlacedFrame::SetPositionAndSize(int x, int y, int w, int h) {
    PlaceAt(x, y, w, h);
}

void PlacedFrame::Event_Moved() {
    if (mSuppressMoveEvents)
        return;
    if (const auto overlay = mAttachedOverlayControls.lock())
        overlay->ResyncPosition();
}

void PlacedFrame::Event_Resized() {
    Event_Moved();
}
