#include "model/dropzones/PagePlacement.h"

#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"

void PagePlacement::Place(DropZone& zone, const PageCanvas& canvas) {
    zone.PlaceOn(canvas);
}

void PagePlacement::Place(DropZone& zone, const ZonePlacement& placement) {
    zone.PlaceOn(placement);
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

std::vector<PagePlacement::PlannedZone> PagePlacement::Plan(const CanvasContent& page) {
    std::vector<PlannedZone> planned;
    for (const auto& item : page.Children()) {
        auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        auto copy = CopyOf(*zone);
        copy->StopListening();
        copy->mPlacement = zone->mPlacement;
        copy->PlaceAt(zone->Left(), zone->Top(), zone->Width(), zone->Height());
        copy->mLayoutInvalid = zone->mLayoutInvalid;
        copy->mImagesCache = zone->mImagesCache;
        copy->mDropShadowCache = zone->mDropShadowCache;
        for (std::size_t i = 0; i < copy->ImageFrames().size(); ++i) {
            const auto& from = *zone->ImageFrames()[i];
            auto& to = *copy->ImageFrames()[i];
            to.PlaceAt(from.Left(), from.Top(), from.Width(), from.Height());
            to.mLastAspectRatio = from.mLastAspectRatio;
            to.mImageCache = from.mImageCache;
        }
        planned.push_back({std::move(zone), std::move(copy)});
    }
    return planned;
}

PagePlacement PagePlacement::Of(const CanvasContent& page) {
    PagePlacement placement;
    for (const auto& item : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        PlacedZone placed{.Zone = zone,
                          .Placement = zone->mPlacement,
                          .Rect = {zone->Left(), zone->Top(), zone->Width(), zone->Height()},
                          .LayoutInvalid = zone->mLayoutInvalid,
                          .ImagesCache = zone->mImagesCache,
                          .DropShadowCache = zone->mDropShadowCache,
                          .Frames = {}};
        placed.Frames.reserve(zone->ImageFrames().size());
        for (const auto& frame : zone->ImageFrames())
            if (frame)
                placed.Frames.push_back(
                    {.Frame = frame,
                     .Rect = {frame->Left(), frame->Top(), frame->Width(), frame->Height()},
                     .LastAspectRatio = frame->mLastAspectRatio,
                     .ImageCache = frame->mImageCache,
                     .ImageCacheTexture = frame->mImageCacheTexture});
        placement.mZones.push_back(std::move(placed));
    }
    return placement;
}

void PagePlacement::Restore() const {
    for (const auto& placed : mZones) {
        const auto zone = placed.Zone.lock();
        if (!zone)
            continue;
        zone->mPlacement = placed.Placement;
        zone->PlaceAt(placed.Rect.Left, placed.Rect.Top, placed.Rect.Width, placed.Rect.Height);
        zone->mLayoutInvalid = placed.LayoutInvalid;
        zone->mImagesCache = placed.ImagesCache;
        zone->mDropShadowCache = placed.DropShadowCache;
        for (const auto& kept : placed.Frames) {
            const auto frame = kept.Frame.lock();
            if (!frame)
                continue;
            frame->PlaceAt(kept.Rect.Left, kept.Rect.Top, kept.Rect.Width, kept.Rect.Height);
            frame->mLastAspectRatio = kept.LastAspectRatio;
            frame->mImageCache = kept.ImageCache;
            frame->mImageCacheTexture = kept.ImageCacheTexture;
        }
    }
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
                                y - placed.Rect.Top - kept.Rect.Top};
        }
    }
    return std::nullopt;
}

void PagePlacement::DropPictures() {
    for (auto& placed : mZones) {
        placed.ImagesCache = nullptr;
        placed.DropShadowCache = nullptr;
        for (auto& kept : placed.Frames) {
            kept.ImageCache = nullptr;
            kept.ImageCacheTexture = nullptr;
        }
    }
}

void PagePlacement::PlaceAgain() const {
    for (const auto& placed : mZones) {
        const auto zone = placed.Zone.lock();
        if (!zone || !placed.Placement)
            continue;
        zone->PlaceOn(*placed.Placement);
        zone->Invalidate();
    }
}

PagePlacement::Scope::Scope(std::shared_ptr<CanvasContent> page)
    : mPage(std::move(page)), mKept(mPage ? std::make_shared<const PagePlacement>(Of(*mPage)) : nullptr) {}

PagePlacement::Scope::~Scope() {
    if (!mKept)
        return;
    // A frame's editor follows its frame as it goes back; what it raises is the program's fault,
    // reported, never thrown out of the scope's end.
    if (platform::IsMainThread())
        platform::CallGuarded([this] { mKept->Restore(); });
    else
        platform::PostToMainThread([kept = mKept] { kept->PlaceAgain(); });
}
