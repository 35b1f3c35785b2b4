#pragma once
// The design canvas of the image brander: one brander page, its photograph in the page's single
// drop zone, with a look drawn over it. Once opened, nothing of the page can be selected, dragged
// or dropped onto; a press picks the look's logo, colour bar or a text instead (while the canvas
// allows interface work). Looks scale by two thirds of the image's longer side on this canvas.
//
// The designer shows the current image on one; every planner thumbnail, the style previews and
// the batch export render their pages through one of their own. Made with std::make_shared; main
// thread only.
#include "looks/canvas/LookCanvas.h"

#include <memory>

class Image;

class BranderCanvas : public LookCanvas {
public:
    BranderCanvas() : LookCanvas(LookScaling::BrandedImage) {}

    // The photograph of the page's first frame in its first drop zone, read afresh at every call;
    // nothing when the page has no such frame or no page is shown.
    std::shared_ptr<Image> Img() const;

protected:
    // Drags off, no image or page item selectable, the look's items selectable. Flags set before
    // the canvas is opened give way to these.
    void Event_Open() override;
};
