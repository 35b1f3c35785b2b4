#include "canvas/design/RenderingCopy.h"

#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

RenderingCopy CopyForRendering(const CanvasContent& page) {
    RenderingCopy copy;
    copy.Page = std::dynamic_pointer_cast<CanvasContent>(page.CloneDeep());
    if (!copy.Page)
        return copy;
    for (const auto& child : copy.Page->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone)
            continue;
        zone->StopListening();
        for (const auto& frame : zone->ImageFrames()) {
            if (const auto image = frame->GetImage()) {
                // What a render reads of the record, loaded here from its row when not held.
                image->FolderPath();
                image->FileName();
                image->OriginalWidth();
                if (image->IsPattern())
                    image->ProxyPicture();
                copy.Images.push_back(image);
            }
        }
    }
    return copy;
}
