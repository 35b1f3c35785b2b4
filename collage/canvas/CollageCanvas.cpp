#include "collage/canvas/CollageCanvas.h"

#include "collage/model/CollageEdits.h"
#include "collage/model/CollagePage.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/DamagedBadge.h"
#include "model/page/DropEdits.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/core/DragPayload.h"

#include <string>

CollageCanvas::CollageCanvas() : LookCanvas(LookScaling::Page) {
    SetSingleDZMode(true);
    SetDynamicHeightMode(true);
}

void CollageCanvas::Event_Open() {
    OrvixCanvas::Event_Open();
    AcceptTextDrop();
    SetCanSelectDirectChildren(false);
    SetCanSelectImages(true);
    SetCanSelectBranderObjects(true);
    SetDragEnabled(true);
}

std::shared_ptr<CollagePage> CollageCanvas::CollagePageShown() const {
    return std::dynamic_pointer_cast<CollagePage>(Page());
}

std::shared_ptr<DropZone> CollageCanvas::CollageZone() {
    const auto page = CollagePageShown();
    if (!page)
        return nullptr;
    const auto zone = CollageEdits::ZoneToFill(*page);
    Items().Placing(zone);
    return zone;
}

std::size_t CollageCanvas::FreePlaces(const DropZone& zone) {
    return zone.ImageFrames().size() >= kMaxImages ? 0 : kMaxImages - zone.ImageFrames().size();
}

PageChange CollageCanvas::AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                                        std::vector<std::shared_ptr<Image>> images) {
    const auto page = Page();
    if (!zone || AppLog::NilTestFailed(this, page, "Page"))
        return {};
    const std::size_t free = FreePlaces(*zone);
    if (zone->ImageFrames().size() + images.size() > kMaxImages) {
        if (free == 0) {
            // Nothing could be added: no undo step for a drop that changes nothing.
            platform::Dialogs().ShowMessage(kCollageImageMaxAcheived);
            return {};
        }
        const auto question = Extensions::ReplaceAll(kCollageImageMax, "{0}", std::to_string(free));
        if (platform::Dialogs().Ask(question, {}, {kAddImages, kCancel}) != 0)
            return {};
    }
    // Even an empty list is taken, as a drop of nothing that leaves the collage as it is.
    if (images.empty())
        return {true, {}};
    return PageEdits::AddImages(*page, zone, std::move(images), kMaxImages);
}

bool CollageCanvas::ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>& zone) {
    if (zone && FreePlaces(*zone) == 0) {
        platform::Dialogs().ShowMessage(kCollageImageMaxAcheived);
        return false;
    }
    return true;
}

bool CollageCanvas::Event_DropObject(const DropEvent& e) {
    const auto page = CollagePageShown();
    const auto* images = e.Payload ? e.Payload->Records<Image>(DragPayload::Kind::Images) : nullptr;
    if (!page || !images || images->empty() || !DragEnabled())
        return OrvixCanvas::Event_DropObject(e);
    const History::Gesture drop;
    const auto steps = History::SnapshotCount();
    const bool hadZone = page->DZ() != nullptr;
    const auto zone = CollageZone();
    if (FreePlaces(*zone) == 0) {
        platform::Dialogs().ShowMessage(kCollageImageMaxAcheived);
        e.Payload->SetDropResult(DragPayload::Result::NotTaken);
        return true;
    }
    const bool taken = OrvixCanvas::Event_DropObject(e);
    // A drop the user cancelled leaves the page as it found it, and no step.
    CollageEdits::LeaveUnfilled(*page, zone, hadZone, steps);
    return taken;
}

void CollageCanvas::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    OrvixCanvas::Event_Paint(g, areas);
    const auto page = CollagePageShown();
    // The zone as this canvas places it.
    const auto zone = page ? Items().Placing(page->DZ()) : nullptr;
    if (IgnorePaint() || ExportMode() || !zone)
        return;
    // A damaged photograph would be written partly grey: it is marked as in the film strip.
    for (const auto& frame : zone->ImageFrames())
        if (frame)
            DamagedBadge::DrawIfDamaged(g, frame->Frame()->GetImage(),
                                        platform::TruncateToInt32(zone->Left() + frame->Left()),
                                        platform::TruncateToInt32(zone->Top() + frame->Top()));
}
