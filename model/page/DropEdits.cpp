#include "model/page/DropEdits.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEditSteps.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"

#include <algorithm>
#include <optional>

namespace PageEdits {

using namespace Steps;

namespace {

// The frames of a swap trade places (DropZone::SwapImages), each then belonging to whichever of
// the zones lists it, from now on rather than from the zone's next update, which may come after
// the frame's old zone has already been updated (and claimed it back) or never, on a page not
// shown.
void Swap(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<ImageFrame>& frame,
          const std::shared_ptr<ImageFrame>& other, const PageWrite& write) {
    const std::vector<std::shared_ptr<DropZone>> zones{zone, frame->ParentDZ(), other->ParentDZ()};
    zone->SwapImages(frame, other, write);
    for (const auto& swapped : {frame, other})
        for (const auto& listing : zones)
            if (listing && std::find(listing->ImageFrames().begin(), listing->ImageFrames().end(), swapped) !=
                               listing->ImageFrames().end()) {
                swapped->SetParentDZ(listing, write);
                break;
            }
}

std::vector<std::shared_ptr<DropZone>> BackgroundZones(const CanvasContent& page) {
    std::vector<std::shared_ptr<DropZone>> zones;
    for (const auto& child : page.Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && zone->BackgroundDZ())
            zones.push_back(zone);
    return zones;
}

// The photograph into the page's background zone, adding to the change the area of a background
// zone the page had to make: its fractions, as no view has placed it yet.
void PutInBackground(CanvasContent& page, const std::shared_ptr<Image>& image, PageChange& change,
                     const PageWrite& write) {
    const auto before = BackgroundZones(page);
    page.SetBackgroundImage(image, write);
    for (const auto& zone : BackgroundZones(page)) {
        ChooseLines(zone, write);
        if (std::find(before.begin(), before.end(), zone) == before.end())
            AddArea(change, Math::AABB(zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(),
                                       zone->HeightPercent()));
    }
}

// The frame out of the zone that lists it, or the background zone out of the page.
void TakeFrameOut(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                  const std::shared_ptr<ImageFrame>& frame, const PageWrite& write) {
    if (zone->BackgroundDZ()) {
        page.RemoveBackgroundImage(zone, write);
    } else {
        ChooseLines(zone, write);
        ZoneLineEdits::RemoveFrame(*zone, frame, write);
    }
    zone->Invalidate();
}

// The zone other than `landing` that lists the frame: the one a frame carried into `landing` leaves.
std::shared_ptr<DropZone> ZoneLeft(const std::shared_ptr<ImageFrame>& frame,
                                   const std::shared_ptr<DropZone>& landing) {
    const auto source = ListingZone(frame);
    return source != landing ? source : nullptr;
}

// The frame leaves the zone it was carried out of (its line shrinking, or going with its last
// frame), a background zone staying without it, and every view showing that zone lays it out again.
void Leave(const std::shared_ptr<DropZone>& source, const std::shared_ptr<ImageFrame>& frame,
           const PageWrite& write) {
    if (!source)
        return;
    ChooseLines(source, write);
    ZoneLineEdits::RemoveFrame(*source, frame, write);
    source->Invalidate();
}

} // namespace

PageChange AddImages(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                     std::vector<std::shared_ptr<Image>> images, std::optional<std::size_t> maxFrames) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || images.empty())
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    if (maxFrames) {
        for (const auto& image : images) {
            if (zone->ImageFrames().size() >= *maxFrames)
                break;
            zone->AddImage(image, write);
        }
    } else {
        zone->BulkAddImages(std::move(images), write);
    }
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange InsertFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                       const DropZoneInsertionData& insert, std::shared_ptr<ImageFrame> hovered) {
    using GlobalDefs::EnumInsertionType;
    const auto& zone = insert.TargetDZ;
    if (!frame || !zone)
        return {};
    if (insert.InsertionType == EnumInsertionType::SwapWithFrame) {
        const TouchedZones touched(page, {zone, frame->ParentDZ()});
        const auto write = Begin(page, nullptr);
        zone->LayoutChanged();
        if (hovered)
            Swap(zone, frame, hovered, write);
        return touched.Answer(write);
    }
    const bool ownZone = zone == frame->ParentDZ();
    const auto source = ZoneLeft(frame, zone);
    const TouchedZones touched(page, {zone, source});
    const auto write = Begin(page, zone);
    Leave(source, frame, write);
    // The lines the zone shows are the ones it keeps from now on.
    ChooseLines(zone, write);
    zone->LayoutChanged();
    zone->Lock(write);
    if (insert.InsertionType == EnumInsertionType::InsertInLine)
        ZoneLineEdits::InsertIntoLine(*zone, frame, ownZone, insert.RowIndex, insert.ImageIndex, write);
    else
        ZoneLineEdits::InsertAsNewLine(*zone, frame, ownZone, insert.RowIndex, write);
    frame->SetParentDZ(zone, write);
    return touched.Answer(write);
}

PageChange SwapFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                      std::shared_ptr<ImageFrame> frame, std::shared_ptr<ImageFrame> other) {
    if (!zone || !frame || !other)
        return {};
    const TouchedZones touched(page, {zone, frame->ParentDZ()});
    const auto write = Begin(page, nullptr);
    Swap(zone, frame, other, write);
    return touched.Answer(write);
}

PageChange MoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                     const std::shared_ptr<DropZone>& zone) {
    if (!frame || !zone)
        return {};
    const auto source = ZoneLeft(frame, zone);
    const TouchedZones touched(page, {zone, source});
    const auto write = Begin(page, zone);
    Leave(source, frame, write);
    zone->AddImageFrame(frame, write);
    zone->LayoutChanged();
    return touched.Answer(write);
}

PageChange SetBackgroundImage(CanvasContent& page, const std::shared_ptr<Image>& image) {
    if (!image)
        return {};
    const TouchedZones touched(page, BackgroundZones(page));
    const auto write = Begin(page, nullptr);
    auto change = touched.Answer(write);
    PutInBackground(page, image, change, write);
    return change;
}

PageChange RemoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame) {
    const auto zone = ListingZone(frame);
    if (!zone)
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, nullptr);
    TakeFrameOut(page, zone, frame, write);
    return touched.Answer(write);
}

PageChange MakeBackground(CanvasContent& page, std::shared_ptr<ImageFrame> frame) {
    const auto zone = ListingZone(frame);
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!zone || !image)
        return {};
    auto zones = BackgroundZones(page);
    zones.push_back(zone);
    const TouchedZones touched(page, zones);
    const auto write = Begin(page, nullptr);
    TakeFrameOut(page, zone, frame, write);
    auto change = touched.Answer(write);
    PutInBackground(page, image, change, write);
    return change;
}

PageChange CommitCrop(CanvasContent& page, const PlacedZone& zone, PlacedFrame& frame) {
    const TouchedZones touched(page, {zone.Zone()});
    const auto write = Begin(page, nullptr);
    zone.CommitCenterChanges(frame, write);
    return touched.Answer(write, LineChoice::Untouched);
}

} // namespace PageEdits
