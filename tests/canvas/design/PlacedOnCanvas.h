#pragma once
// A page's item as a canvas places it: the copy the canvas keeps of it, laid out and drawn there,
// whose pixels are the canvas's (the page's own items keep fractions only).
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"

#include <memory>
#include <type_traits>

namespace canvasfixtures {

template <typename Item>
std::shared_ptr<Item> Placed(const OrvixCanvas& canvas, const std::shared_ptr<Item>& item) {
    if constexpr (std::is_same_v<Item, DropZone> || std::is_same_v<Item, ImageFrame>)
        return canvas.Items().Placing(item);
    else
        return std::dynamic_pointer_cast<Item>(
            canvas.Items().Placing(std::static_pointer_cast<ICanvasItem>(item)));
}

template <typename Item, typename Canvas>
std::shared_ptr<Item> Placed(const std::shared_ptr<Canvas>& canvas, const std::shared_ptr<Item>& item) {
    return Placed(static_cast<const OrvixCanvas&>(*canvas), item);
}

} // namespace canvasfixtures
