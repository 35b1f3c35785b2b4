#include "export/pages/PagePhotos.h"

#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"

#include <algorithm>

namespace PagePhotos {

std::vector<ExportRun::PlannedPhoto> PhotosOn(const std::shared_ptr<CanvasContent>& page, OutputScale scale,
                                              const CanvasMaker& canvas) {
    std::vector<ExportRun::PlannedPhoto> photos;
    if (!page)
        return photos;
    FramesAtPrintSize::ForEach(
        page,
        [&](const PlacedZone&, const PlacedFrame& frame) {
            const auto image = frame.Frame()->GetImage();
            if (!image || image->IsPattern())
                return;
            const double printed = frame.Frame()->Scale() * scale;
            const double enlargement =
                scale > 0 ? ImageFrame::Enlargement(*image, frame.Width() * printed, frame.Height() * printed)
                          : 1.0;
            photos.push_back({image, enlargement});
        },
        canvas);
    return photos;
}

bool Blank(const CanvasContent& page, double from, double to) {
    const auto across = [&](double left, double width) { return left < to && left + width > from; };
    for (const auto& item : page.Children()) {
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            const bool shows = std::any_of(zone->ImageFrames().begin(), zone->ImageFrames().end(),
                                           [](const auto& frame) { return frame && frame->GetImage(); });
            if (shows && (zone->BackgroundDZ() || across(zone->LeftPercent(), zone->WidthPercent())))
                return false;
        } else if (const auto text = std::dynamic_pointer_cast<CanvasText>(item)) {
            const bool written = text->Text().find_first_not_of(" \t\r\n") != std::string::npos;
            if (written && across(text->X() - text->WidthPercent() / 2, text->WidthPercent()))
                return false;
        }
    }
    return true;
}

} // namespace PagePhotos
