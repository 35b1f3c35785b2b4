#pragma once
// How a drag of images leaves a thumbnail grid (the image grid, the asset grids): the drag item
// with its marker text and the pressed cell's thumbnail, the count badge that follows the
// pointer, and the area (host coordinates) the drag starts from. Main thread only.
#include "platform/DragItem.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

class FlatUIObject;
class Image;
namespace platform {
class Picture;
}

struct GridDrag {
    platform::DragItem Item;
    std::shared_ptr<platform::Picture> DragPicture;
    platform::Rect Area;

    // Hands the images to the project manager's dragged images, where the drop targets take them,
    // and describes the drag from the point (x, y) of the pressed cell, which shows `thumbnail`.
    static GridDrag Make(const FlatUIObject& cell, int x, int y, const char* marker,
                         std::shared_ptr<platform::Picture> thumbnail,
                         std::vector<std::shared_ptr<Image>> images);
};
