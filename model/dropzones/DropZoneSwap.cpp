// Swapping two frames: the frame objects (image, crop, effects, caches) move, while each place in
// a zone keeps its row key and its shape, so the image that arrives is shown in the place's shape.
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"

#include <algorithm>
#include <cstdint>

namespace {

// The frame's position in the zone's list; -1 without a zone or when the zone does not list it.
std::int64_t IndexIn(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<ImageFrame>& frame) {
    if (!zone)
        return -1;
    const auto& frames = zone->ImageFrames();
    const auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : static_cast<std::int64_t>(it - frames.begin());
}

// Puts `incoming` in place `index` of the zone, or removes that place when `incoming` is an empty
// frame from another zone.
void FillPlace(DropZone& zone, std::int64_t index, const std::shared_ptr<ImageFrame>& incoming,
               const std::shared_ptr<DropZone>& incomingZone, const PageWrite& write) {
    auto frames = zone.ImageFrames();
    const auto at = frames.begin() + index;
    if (incoming->GetImage() || incomingZone.get() == &zone)
        *at = incoming;
    else
        frames.erase(at);
    zone.SetImageFrames(std::move(frames), write);
}

} // namespace

void DropZone::SwapImages(std::shared_ptr<ImageFrame> a, std::shared_ptr<ImageFrame> b,
                          const PageWrite& write) {
    if (AppLog::NilTestFailed(this, a, "SwapImages(nil, _)"))
        return;
    if (AppLog::NilTestFailed(this, b, "SwapImages(_, nil)"))
        return;
    const auto zoneA = a->ParentDZ();
    const auto zoneB = b->ParentDZ();
    const auto i = IndexIn(zoneA, a);
    const auto j = IndexIn(zoneB, b);
    // A frame that names a zone which does not list it has no place to trade; writing at its
    // missing position would corrupt the zone's list.
    if ((zoneA && i < 0) || (zoneB && j < 0)) {
        AppLog::Error(this, "SwapImages refused: a frame is not in the frame list of its drop zone");
        return;
    }
    const Guid idA = a->Id();
    const auto settingA = static_cast<std::int32_t>(a->AspectRatioSetting());

    // A place is only removed when the zones differ, so j still points at b's place.
    if (zoneA)
        FillPlace(*zoneA, i, b, zoneB, write);
    if (zoneB)
        FillPlace(*zoneB, j, a, zoneA, write);
    if (zoneA)
        zoneA->LayoutChanged();
    a->SetId(b->Id());
    a->SetAspectRatioSetting(static_cast<std::int32_t>(b->AspectRatioSetting()), write);
    if (zoneB)
        zoneB->LayoutChanged();
    b->SetId(idA);
    b->SetAspectRatioSetting(settingA, write);
}
