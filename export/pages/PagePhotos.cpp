#include "export/pages/PagePhotos.h"

#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

namespace PagePhotos {

std::vector<ExportRun::PlannedPhoto> PhotosOn(const std::shared_ptr<CanvasContent>& page, OutputScale scale,
                                              const CanvasMaker& canvas) {
    std::vector<ExportRun::PlannedPhoto> photos;
    if (!page)
        return photos;
    FramesAtPrintSize::ForEach(
        page,
        [&](const DropZone&, const ImageFrame& frame) {
            const auto image = frame.GetImage();
            if (!image || image->IsPattern())
                return;
            const double enlargement =
                scale > 0 ? ImageFrame::Enlargement(*image, frame.Width() * frame.Scale() * scale,
                                                    frame.Height() * frame.Scale() * scale)
                          : 1.0;
            photos.push_back({image, enlargement});
        },
        canvas);
    return photos;
}

} // namespace PagePhotos
