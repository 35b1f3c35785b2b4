#include "canvas/design/FramesAtPrintSize.h"

#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"

namespace FramesAtPrintSize {

void ForEach(const std::shared_ptr<CanvasContent>& page,
             const std::function<void(const DropZone& zone, const ImageFrame& frame)>& visit,
             const CanvasMaker& maker) {
    // The plan's own view: every other view finds the zones and frames as it left them.
    const PagePlacement::Scope others(page);
    const auto canvas = maker ? maker() : std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    canvas->ScaleToOriginal();
    for (const auto& child : page->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone)
            continue;
        PagePlacement::Place(*zone, *canvas);
        if (zone->LayoutInvalid())
            zone->GenerateLayout();
        for (const auto& frame : zone->ImageFrames())
            if (frame)
                visit(*zone, *frame);
    }
    canvas->SetPage(nullptr);
}

} // namespace FramesAtPrintSize
