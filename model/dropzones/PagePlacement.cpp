#include "model/dropzones/PagePlacement.h"

#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "platform/Numbers.h"

#include <algorithm>

void PagePlacement::Place(DropZone& zone, const PageCanvas& canvas) {
    zone.PlaceOn(canvas);
}

void PagePlacement::Place(DropZone& zone, const ZonePlacement& placement) {
    zone.PlaceOn(placement);
}

void PagePlacement::Place(CanvasText& text, const PageCanvas& canvas) {
    text.PlaceOn(canvas.View());
}

void PagePlacement::Unplace(DropZone& zone) {
    zone.mPlacement.reset();
    zone.mImagesCache = nullptr;
    zone.mDropShadowCache = nullptr;
    for (const auto& frame : zone.ImageFrames())
        if (frame)
            frame->mImageCache = nullptr;
}

std::shared_ptr<DropZone> PagePlacement::CopyOf(const DropZone& zone) {
    auto copy = std::dynamic_pointer_cast<DropZone>(zone.CloneDeep());
    if (!copy)
        throw FException("A copy of the drop zone could not be made");
    const auto& frames = copy->ImageFrames();
    if (frames.size() != zone.ImageFrames().size())
        throw FException("A copy of the drop zone did not copy its frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->SetParentDZ(copy);
        if (auto image = zone.ImageFrames()[i]->GetImage())
            frames[i]->SetImage(std::move(image));
    }
    return copy;
}

std::shared_ptr<DropZone> PagePlacement::StandingCopyOf(const DropZone& zone) {
    auto copy = CopyOf(zone);
    copy->StopListening();
    copy->mPlacement = zone.mPlacement;
    copy->PlaceAt(zone.Left(), zone.Top(), zone.Width(), zone.Height());
    copy->mLayoutInvalid = zone.mLayoutInvalid;
    copy->mImagesCache = zone.mImagesCache;
    copy->mDropShadowCache = zone.mDropShadowCache;
    for (std::size_t i = 0; i < copy->ImageFrames().size(); ++i) {
        const auto& from = *zone.ImageFrames()[i];
        auto& to = *copy->ImageFrames()[i];
        to.PlaceAt(from.Left(), from.Top(), from.Width(), from.Height());
        to.mLastAspectRatio = from.mLastAspectRatio;
        to.mImageCache = from.mImageCache;
        to.mShiftCenterX = from.mShiftCenterX;
        to.mShiftCenterY = from.mShiftCenterY;
        to.mOversizeWarningRect = from.mOversizeWarningRect;
        to.mFullFrameWidth = from.mFullFrameWidth;
        to.mFullFrameHeight = from.mFullFrameHeight;
        to.mFullFrameDpi = from.mFullFrameDpi;
    }
    return copy;
}

PagePlacement::ChangeCounts PagePlacement::ChangeCounts::Of(const DropZone& zone) {
    ChangeCounts counts{zone.LayoutCount(), zone.ComposedCount(), zone.ShadowCount(), {}, {}, {}, false};
    counts.Frames.reserve(zone.ImageFrames().size());
    for (const auto& frame : zone.ImageFrames())
        counts.Frames.push_back(frame ? frame->PictureCount() : 0);
    counts.Fractions = {zone.mLeftPercent, zone.mTopPercent, zone.mWidthPercent, zone.mHeightPercent};
    counts.Snaps = {zone.mLeftSnap, zone.mTopSnap, zone.mRightSnap, zone.mBottomSnap};
    counts.Fill = zone.mFill;
    return counts;
}

bool PagePlacement::ChangeCounts::PlaceMovedOnly(const DropZone& zone) const {
    if (Match(zone) || zone.LayoutCount() != Layout || zone.ComposedCount() != Composed ||
        zone.ShadowCount() != Shadow || zone.ImageFrames().size() != Frames.size())
        return false;
    for (std::size_t i = 0; i < Frames.size(); ++i)
        if (zone.ImageFrames()[i] && zone.ImageFrames()[i]->PictureCount() != Frames[i])
            return false;
    return true;
}

bool PagePlacement::ChangeCounts::Match(const DropZone& zone) const {
    if (zone.LayoutCount() != Layout || zone.ComposedCount() != Composed || zone.ShadowCount() != Shadow ||
        zone.ImageFrames().size() != Frames.size() || zone.mFill != Fill ||
        Fractions !=
            std::array{zone.mLeftPercent, zone.mTopPercent, zone.mWidthPercent, zone.mHeightPercent} ||
        Snaps != std::array{zone.mLeftSnap, zone.mTopSnap, zone.mRightSnap, zone.mBottomSnap})
        return false;
    for (std::size_t i = 0; i < Frames.size(); ++i)
        if (zone.ImageFrames()[i] && zone.ImageFrames()[i]->PictureCount() != Frames[i])
            return false;
    return true;
}

bool PagePlacement::KeepLayout(DropZone& copy, const DropZone& earlier, const ChangeCounts& then,
                               const ChangeCounts& now) {
    const auto frameCount = copy.ImageFrames().size();
    if (earlier.ImageFrames().size() != frameCount || then.Frames.size() != frameCount ||
        now.Frames.size() != frameCount)
        return false;
    for (std::size_t i = 0; i < frameCount; ++i)
        if (copy.ImageFrames()[i]->GetImage() != earlier.ImageFrames()[i]->GetImage())
            return false;
    // Until the copy is laid out, its frames stand where the earlier copy's stood: the page's own
    // frames are laid out by no view.
    for (std::size_t i = 0; i < frameCount; ++i) {
        const auto& from = *earlier.ImageFrames()[i];
        copy.ImageFrames()[i]->PlaceAt(from.Left(), from.Top(), from.Width(), from.Height());
    }
    if (then.Layout != now.Layout || !copy.mPlacement || !earlier.mPlacement ||
        !(copy.mPlacement->View() == earlier.mPlacement->View()) || copy.Width() != earlier.Width() ||
        copy.Height() != earlier.Height()) {
        copy.mLayoutInvalid = true;
        copy.mImagesCache = nullptr;
        copy.mDropShadowCache = nullptr;
        for (const auto& frame : copy.ImageFrames())
            frame->mImageCache = nullptr;
        return false;
    }
    copy.mLayoutInvalid = earlier.mLayoutInvalid;
    copy.mLineCount = earlier.mLineCount;
    copy.mRowSizes = earlier.mRowSizes;
    copy.mRowSizeLocked = earlier.mRowSizeLocked;
    // Pictures the zone's view composed elsewhere are not of this layout.
    copy.mImagesCache = then.Composed == now.Composed ? earlier.mImagesCache : nullptr;
    copy.mDropShadowCache = then.Shadow == now.Shadow ? earlier.mDropShadowCache : nullptr;
    for (std::size_t i = 0; i < frameCount; ++i) {
        const auto& from = *earlier.ImageFrames()[i];
        auto& to = *copy.ImageFrames()[i];
        to.mLastAspectRatio = from.mLastAspectRatio;
        to.mImageCache = then.Frames[i] == now.Frames[i] ? from.mImageCache : nullptr;
        to.mImageCacheTexture = nullptr;
        to.mOversizeWarningRect = from.mOversizeWarningRect;
        to.mFullFrameWidth = from.mFullFrameWidth;
        to.mFullFrameHeight = from.mFullFrameHeight;
        to.mFullFrameDpi = from.mFullFrameDpi;
    }
    return true;
}

void PagePlacement::TakePlaceOf(ICanvasItem& item, const ICanvasItem& placed) {
    if (auto* zone = dynamic_cast<DropZone*>(&item)) {
        const auto* from = dynamic_cast<const DropZone*>(&placed);
        if (!from)
            return;
        zone->mLeftPercent = from->mLeftPercent;
        zone->mTopPercent = from->mTopPercent;
        zone->mWidthPercent = from->mWidthPercent;
        zone->mHeightPercent = from->mHeightPercent;
        zone->mLeftSnap = from->mLeftSnap;
        zone->mTopSnap = from->mTopSnap;
        zone->mRightSnap = from->mRightSnap;
        zone->mBottomSnap = from->mBottomSnap;
        zone->mFill = from->mFill;
        if (zone->mTempImageBuffer != from->mTempImageBuffer)
            zone->SetTempImageBuffer(from->mTempImageBuffer);
        return;
    }
    if (auto* text = dynamic_cast<CanvasText*>(&item)) {
        const auto* from = dynamic_cast<const CanvasText*>(&placed);
        if (!from)
            return;
        text->SetCentre(from->X(), from->Y());
        text->SetWidthPercent(from->WidthPercent());
        text->SetHeightPercent(from->HeightPercent());
    }
}

std::shared_ptr<CanvasText> PagePlacement::StandingCopyOf(const CanvasText& text) {
    auto copy = std::dynamic_pointer_cast<CanvasText>(text.CloneDeep());
    if (!copy)
        throw FException("A copy of the text could not be made");
    copy->mLeft = text.mLeft;
    copy->mTop = text.mTop;
    copy->mWidth = text.mWidth;
    copy->mHeight = text.mHeight;
    copy->mCache = text.mCache;
    copy->mLastCanvasWidth = text.mLastCanvasWidth;
    return copy;
}

void PagePlacement::TakeLayoutChoicesOf(ICanvasItem& item, const ICanvasItem& copy) {
    if (auto* text = dynamic_cast<CanvasText*>(&item)) {
        if (const auto* placed = dynamic_cast<const CanvasText*>(&copy)) {
            text->mHeightPercent = placed->mHeightPercent;
            text->mTextSizeRatio = placed->mTextSizeRatio;
        }
        return;
    }
    auto* zone = dynamic_cast<DropZone*>(&item);
    const auto* placed = dynamic_cast<const DropZone*>(&copy);
    if (!zone || !placed)
        return;
    // A snapped edge's fraction is its guide's on the page.
    using Guide = GlobalDefs::EnumGuideType;
    if (zone->mLeftSnap != Guide::None && zone->mLeftSnap == placed->mLeftSnap)
        zone->mLeftPercent = placed->mLeftPercent;
    if (zone->mTopSnap != Guide::None && zone->mTopSnap == placed->mTopSnap)
        zone->mTopPercent = placed->mTopPercent;
    if (zone->mRightSnap != Guide::None && zone->mRightSnap == placed->mRightSnap)
        zone->mWidthPercent = placed->mWidthPercent;
    if (zone->mBottomSnap != Guide::None && zone->mBottomSnap == placed->mBottomSnap)
        zone->mHeightPercent = placed->mHeightPercent;
    if (zone->ImageFrames().size() != placed->ImageFrames().size())
        return;
    zone->mLineCount = placed->mLineCount;
    if (zone->mRowSizes != placed->mRowSizes)
        zone->mRowSizes = placed->mRowSizes;
    if (zone->mRowSizeLocked != placed->mRowSizeLocked)
        zone->mRowSizeLocked = placed->mRowSizeLocked;
}

void PagePlacement::CommitPan(ImageFrame& frame, ImageFrame& placed) {
    placed.mShiftCenterX = frame.mShiftCenterX;
    placed.mShiftCenterY = frame.mShiftCenterY;
    placed.CommitCenterChanges();
    frame.mCenterX = placed.mCenterX;
    frame.mCenterY = placed.mCenterY;
    frame.mShiftCenterX = 0;
    frame.mShiftCenterY = 0;
}

std::vector<PagePlacement::PlannedZone> PagePlacement::Plan(const CanvasContent& page) {
    std::vector<PlannedZone> planned;
    for (const auto& item : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            auto copy = StandingCopyOf(*zone);
            planned.push_back({std::move(zone), std::move(copy)});
        }
    return planned;
}

PagePlacement PagePlacement::Of(const std::vector<PlannedZone>& plan) {
    PagePlacement placement;
    placement.mZones.reserve(plan.size());
    for (const auto& [shown, planned] : plan) {
        if (!shown || !planned)
            continue;
        PlacedZone placed{.Zone = shown,
                          .Placement = planned->mPlacement,
                          .Rect = {planned->Left(), planned->Top(), planned->Width(), planned->Height()},
                          .Frames = {}};
        const auto& frames = planned->ImageFrames();
        const auto& own = shown->ImageFrames();
        placed.Frames.reserve(frames.size());
        for (std::size_t i = 0; i < frames.size() && i < own.size(); ++i) {
            const auto& frame = frames[i];
            if (!frame || !own[i])
                continue;
            const auto& badge = frame->OversizeWarningRect();
            placed.Frames.push_back({.Frame = own[i],
                                     .Rect = {frame->Left(), frame->Top(), frame->Width(), frame->Height()},
                                     .OversizeWarningRect = badge,
                                     .WarningToolTip = badge ? frame->WarningToolTip() : std::string()});
        }
        placement.mZones.push_back(std::move(placed));
    }
    return placement;
}

std::optional<PagePlacement::FrameHit> PagePlacement::FrameAt(int x, int y) const {
    const auto holds = [](const Box& box, double px, double py) {
        return box.Left <= px && px < box.Left + box.Width && box.Top <= py && py < box.Top + box.Height;
    };
    for (const auto& placed : mZones) {
        if (placed.Zone.expired() || !holds(placed.Rect, x, y))
            continue;
        const int cornerX = platform::TruncateToInt32(placed.Rect.Left);
        const int cornerY = platform::TruncateToInt32(placed.Rect.Top);
        for (const auto& kept : placed.Frames) {
            auto frame = kept.Frame.lock();
            if (frame && holds(kept.Rect, x - cornerX, y - cornerY))
                return FrameHit{std::move(frame), x - placed.Rect.Left - kept.Rect.Left,
                                y - placed.Rect.Top - kept.Rect.Top, kept.OversizeWarningRect,
                                kept.WarningToolTip};
        }
    }
    return std::nullopt;
}

std::optional<platform::Rect> PagePlacement::OversizeWarningOf(const ImageFrame& frame) const {
    for (const auto& placed : mZones)
        for (const auto& kept : placed.Frames)
            if (kept.Frame.lock().get() == &frame)
                return kept.OversizeWarningRect;
    return std::nullopt;
}

std::shared_ptr<DropZone> PagePlacement::PlacedCopyOf(const DropZone& zone) const {
    const auto placed = std::find_if(mZones.begin(), mZones.end(),
                                     [&](const PlacedZone& kept) { return kept.Zone.lock().get() == &zone; });
    if (placed == mZones.end())
        return nullptr;
    auto copy = CopyOf(zone);
    copy->StopListening();
    copy->mPlacement = placed->Placement;
    copy->PlaceAt(placed->Rect.Left, placed->Rect.Top, placed->Rect.Width, placed->Rect.Height);
    const auto& frames = copy->ImageFrames();
    for (const auto& kept : placed->Frames) {
        const auto at = std::find_if(zone.ImageFrames().begin(), zone.ImageFrames().end(),
                                     [&](const auto& frame) { return frame == kept.Frame.lock(); });
        const auto index = static_cast<std::size_t>(at - zone.ImageFrames().begin());
        if (index < frames.size())
            frames[index]->PlaceAt(kept.Rect.Left, kept.Rect.Top, kept.Rect.Width, kept.Rect.Height);
    }
    return copy;
}
