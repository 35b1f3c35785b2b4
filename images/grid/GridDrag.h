#pragma once
// How a drag of images leaves a thumbnail grid (the image grid, the asset grids): the payload
// with the images, the pressed cell's thumbnail shown under the pointer, the count badge, and the
// area (host coordinates) the drag starts from. Main thread only.
#include "platform/Geometry.h"
#include "ui/core/DragPayload.h"

#include <memory>
#include <vector>

class FlatUIObject;
class Image;
namespace platform {
class Picture;
}

struct GridDrag {
    std::shared_ptr<DragPayload> Payload;
    std::shared_ptr<platform::Picture> Thumbnail;
    std::shared_ptr<platform::Picture> DragPicture;
    platform::Rect Area;

    // The drag of the images as a payload of that kind, from the point (x, y) of the pressed
    // cell, which shows `thumbnail`.
    static GridDrag Make(const FlatUIObject& cell, int x, int y, DragPayload::Kind kind,
                         std::shared_ptr<platform::Picture> thumbnail,
                         std::vector<std::shared_ptr<Image>> images);
    // The images the drag carries.
    const std::vector<std::shared_ptr<Image>>& Images() const;
};
