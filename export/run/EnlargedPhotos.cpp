#include "export/run/EnlargedPhotos.h"

#include "canvas/design/FramesAtPrintSize.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

namespace EnlargedPhotos {

std::vector<Page> Find(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    std::vector<Page> found;
    for (const auto& content : pages) {
        if (!content)
            continue;
        Page page{content, {}};
        FramesAtPrintSize::ForEach(content, [&](const DropZone&, const ImageFrame& frame) {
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
