#pragma once
// A page drawn in a test as the program's canvas draws it, small: the picture a delivered file of
// the page is compared with (support/DeliveredFiles.h). The page is drawn from its photographs'
// proxies, as the designer shows it, with none of the canvas's on-screen marks.
#include "canvas/design/OrvixCanvas.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "platform/Picture.h"

#include <memory>

namespace testsupport {

// The page `width` pixels wide, in its proportions; nothing when it has no area.
inline std::shared_ptr<platform::Picture> RenderedPage(const std::shared_ptr<CanvasContent>& page,
                                                       int width) {
    const auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    const auto picture = canvas->RenderToImage(width, -1);
    canvas->Close();
    return picture ? picture->GetHostPicture() : nullptr;
}

} // namespace testsupport
