#include "canvas/design/PageHost.h"

#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"

std::shared_ptr<ImageFrame> PageHost::FrameAt(platform::Point point) const {
    const auto zone = ZoneAt(point, false);
    return zone ? Items().FrameIn(zone, point) : nullptr;
}

bool PageHost::GuidesShown() const {
    const auto& behaviour = Behaviour();
    return behaviour.ShowGuides && !behaviour.ExportMode && Page();
}
