#pragma once
// A page's item as a canvas places it: the canvas's placement of it, laid out and drawn there,
// whose pixels are the canvas's (the page's own items keep fractions only).
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedText.h"

#include <memory>

namespace testsupport {

inline std::shared_ptr<PlacedZone> Placed(const OrvixCanvas& canvas, const std::shared_ptr<DropZone>& zone) {
    return canvas.Items().Placing(zone);
}
inline std::shared_ptr<PlacedFrame> Placed(const OrvixCanvas& canvas,
                                           const std::shared_ptr<ImageFrame>& frame) {
    return canvas.Items().Placing(frame);
}
inline std::shared_ptr<PlacedText> Placed(const OrvixCanvas& canvas,
                                          const std::shared_ptr<CanvasText>& text) {
    return std::static_pointer_cast<PlacedText>(
        canvas.Items().Placing(std::static_pointer_cast<ICanvasItem>(text)));
}

template <typename Item, typename Canvas>
auto Placed(const std::shared_ptr<Canvas>& canvas, const std::shared_ptr<Item>& item) {
    return Placed(static_cast<const OrvixCanvas&>(*canvas), item);
}

} // namespace testsupport
