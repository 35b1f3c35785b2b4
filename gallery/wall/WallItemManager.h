#pragma once
// What lies under a pixel of a wall view, and the repaint of one canvas: the topmost canvas under
// a point (later canvases of the wall lie on top; right and bottom edges are outside), and inside
// it the picture frame of its content page under the point.
//
// A canvas's page is laid out in pixels of the whole canvas (its wrap included) at the view's
// scale when the view draws it, so the picture hit test is meaningful once the view has drawn the
// canvas at its present size. Main thread only; owned by its view and reached through it.
#include "core/math/AABB.h"

#include <memory>

class DropZone;
class ImageFrame;
namespace GD::Data {
class FrameData;
}

namespace GD::UI {

class WallView;

class WallItemManager {
public:
    explicit WallItemManager(WallView& view) : mView(view) {}

    // The topmost canvas under (x, y) view pixels; nothing when none.
    std::shared_ptr<Data::FrameData> GetChildAt(int x, int y) const;
    // The picture frame under (x, y) in the canvas found there; with firstIfNone, the first
    // picture frame of the canvas's first drop zone that has one when the point is on none.
    std::shared_ptr<ImageFrame> GetIFrameAt(int x, int y, bool firstIfNone) const;
    // The canvas's rectangle in view pixels (without its shadow).
    Math::AABB AreaOf(const Data::FrameData& frame) const;
    // Repaints the canvas's area, with room for its shadow and the selection's handles.
    void Repaint(const Data::FrameData& frame) const;
    // The picture's framing or image changed: the canvas of this wall whose page holds its zone
    // renders its page again at the next drawing, and its area is repainted. Nothing for a
    // picture on no canvas of the wall.
    void PictureChanged(const ImageFrame& picture) const;
    // The canvas of the wall whose page holds the zone, the first found; nothing when none.
    std::shared_ptr<Data::FrameData> CanvasHolding(const std::shared_ptr<DropZone>& zone) const;

private:
    WallView& mView;
};

} // namespace GD::UI
