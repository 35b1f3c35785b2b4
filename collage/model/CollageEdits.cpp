#include "collage/model/CollageEdits.h"

#include "collage/model/CollagePage.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"

namespace CollageEdits {

PageChange TakeLayout(CollagePage& page, DropZone& alternative) {
    const PageWrite write;
    const auto zone = page.DZ();
    if (!zone)
        return {};
    History::Record();
    zone->SetLineCount(alternative.LineCount(), write);
    zone->SetDynamicLineCount(false, write);
    zone->SetRowSizeString(alternative.RowSizeString(), write);
    // The frames become the zone's own: a frame still naming the alternative's zone would be laid
    // out, saved and dragged as one of a zone the page does not hold.
    zone->SetImageFrames(alternative.ImageFrames(), write);
    alternative.SetImageFrames({}, write);
    for (const auto& frame : zone->ImageFrames())
        if (frame)
            frame->SetParentDZ(zone, write);
    zone->SetLineStyle(alternative.LineStyle(), write);
    zone->SetAspectRatio(alternative.AspectRatio(), write);
    zone->Invalidate();
    page.SetThumbnail(nullptr);
    return {
        true,
        {Math::AABB(zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(), zone->HeightPercent())}};
}

bool TakeLook(CollagePage& page, const std::shared_ptr<BranderLook>& look) {
    if (!look || page.Look() == look)
        return false;
    History::Record();
    page.SetLook(look);
    return true;
}

std::shared_ptr<DropZone> ZoneToFill(CollagePage& page) {
    if (auto zone = page.DZ())
        return zone;
    History::Record();
    auto zone = page.NewZone();
    page.SetDZ(zone, PageWrite{});
    return zone;
}

void LeaveUnfilled(CollagePage& page, const std::shared_ptr<DropZone>& zone, bool hadZone,
                   std::size_t stepsBefore) {
    if (hadZone || !zone || !zone->ImageFrames().empty() || page.DZ() != zone)
        return;
    page.RemoveChild(zone, PageWrite{});
    History::Withdraw(stepsBefore);
}

} // namespace CollageEdits
