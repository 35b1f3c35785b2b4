#include "export/run/EnlargedPhotos.h"

#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

namespace EnlargedPhotos {

void ForEachFrameAtPrintSize(
    const std::shared_ptr<CanvasContent>& page,
    const std::function<void(const DropZone& zone, const ImageFrame& frame)>& visit) {
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    canvas->ScaleToOriginal();
    for (const auto& child : page->Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone)
            continue;
        zone->SetParentCanvas(canvas);
        if (zone->LayoutInvalid)
            zone->GenerateLayout();
        for (const auto& frame : zone->ImageFrames)
            if (frame)
                visit(*zone, *frame);
    }
    canvas->SetPage(nullptr);
}

std::vector<Page> Find(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    std::vector<Page> found;
    for (const auto& content : pages) {
        if (!content)
            continue;
        Page page{content, {}};
        ForEachFrameAtPrintSize(content, [&](const DropZone&, const ImageFrame& frame) {
            const auto image = frame.GetImage();
            if (!image || image->IsPattern())
                return;
            const double enlargement =
                ImageFrame::Enlargement(*image, frame.Width() * frame.Scale, frame.Height() * frame.Scale);
            if (enlargement > ImageFrame::kSharpEnlargement)
                page.Photos.push_back({image->FileName(), enlargement});
        });
        if (!page.Photos.empty())
            found.push_back(std::move(page));
    }
    return found;
}

} // namespace EnlargedPhotos
