#include "brander/canvas/BranderCanvas.h"

#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"

void BranderCanvas::Event_Open() {
    OrvixCanvas::Event_Open();
    SetDragEnabled(false);
    SetCanSelectImages(false);
    SetCanSelectDirectChildren(false);
    SetCanSelectBranderObjects(true);
}

std::shared_ptr<Image> BranderCanvas::Img() const {
    const auto page = Page();
    if (!page || page->Children.empty())
        return nullptr;
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children.front());
    if (!zone || zone->ImageFrames().empty() || !zone->ImageFrames().front())
        return nullptr;
    return zone->ImageFrames().front()->GetImage();
}
