#include "canvas/design/FramesAtPrintSize.h"

#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"

namespace FramesAtPrintSize {

void ForEachPlanned(const std::shared_ptr<CanvasContent>& page, const std::function<void(const Planned&)>& visit,
                    const CanvasMaker& maker) {
    const auto canvas = maker ? maker() : std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    canvas->ScaleToOriginal();
    // The plan's own copies of the zones: every view showing the page finds its zones and frames
    // as it left them.
    const auto plan = PagePlacement::Plan(*page);
    for (const auto& [shown, zone] : plan) {
        PagePlacement::Place(*zone, *canvas);
        if (zone->LayoutInvalid())
            zone->GenerateLayout();
        const auto& frames = zone->ImageFrames();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] && i < shown->ImageFrames().size())
                visit({*zone, *frames[i], shown->ImageFrames()[i]});
    }
}

void ForEach(const std::shared_ptr<CanvasContent>& page,
             const std::function<void(const DropZone& zone, const ImageFrame& frame)>& visit,
             const CanvasMaker& maker) {
    ForEachPlanned(page, [&](const Planned& planned) { visit(planned.Zone, planned.Frame); }, maker);
}

} // namespace FramesAtPrintSize
