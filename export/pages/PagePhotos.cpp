#include "export/pages/PagePhotos.h"

#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"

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

} // namespace PagePhotos
