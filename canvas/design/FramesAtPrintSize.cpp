#include "canvas/design/FramesAtPrintSize.h"

#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/dropzones/ZonePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/PlacedFrame.h"

namespace FramesAtPrintSize {

void ForEach(const std::shared_ptr<CanvasContent>& page,
             const std::function<void(const PlacedZone& zone, const PlacedFrame& frame)>& visit,
             const CanvasMaker& maker) {
    const auto canvas = maker ? maker() : std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    canvas->ScaleToOriginal();
    // The plan's own placement of the zones: every view showing the page finds its zones and
    // frames as it left them.
    PagePlacement plan;
    // One canvas for every zone: its guides are read from the page once.
    const auto placement = ZonePlacement::On(*canvas);
    for (const auto& item : page->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        const auto placed = zone ? plan.Of(zone) : nullptr;
        if (!placed)
            continue;
        placed->PlaceOn(placement);
        if (placed->LayoutInvalid())
            placed->GenerateLayout();
        for (const auto& frame : placed->ImageFrames())
            if (frame)
                visit(*placed, *frame);
    }
}

} // namespace FramesAtPrintSize
