#pragma once
// The wall view's items: its wall's canvases, kept as the canvas framework keeps a host's items.
// What lies under a pixel (the topmost canvas under a point, later canvases of the wall lying on
// top, right and bottom edges outside; inside it the picture frame of its content page under the
// point), keeping every canvas given its wall and prepared for the view's scale, and one canvas's
// change turned into a repaint of the area it covered and the area it covers now.
//
// A canvas's page is laid out in pixels of the whole canvas (its wrap included) at the scale it
// is prepared for (Update). The picture hit test reads the pages as the last preparation laid
// them out and changes nothing: the view prepares its canvases before every paint and before it
// hands its tools the pointer or a drag. Main thread only; owned by its view and reached through
// it.
#include "canvas/design/CanvasItemManager.h"
#include "core/math/AABB.h"
#include "gallery/wall/WallScale.h"

#include <memory>

class DropZone;
class ImageFrame;
namespace GD::Data {
class FrameData;
}

namespace GD::UI {

class ShownWall;

class WallItemManager : public CanvasItemManager {
public:
    // Room round a canvas's rectangle that its shadow and the selection's handles take, in pixels.
    inline static constexpr int kRepaintMargin = 12;

    // The wall, its scale and the view's paint are its host's.
    explicit WallItemManager(ShownWall& view);

    // The topmost canvas under (x, y) view pixels; nothing when none.
    std::shared_ptr<Data::FrameData> GetChildAt(int x, int y) const;
    // The picture frame under (x, y) in the canvas found there, as the canvas was last prepared;
    // with firstIfNone, the first picture frame of the canvas's first drop zone that has one when
    // the point is on none.
    std::shared_ptr<ImageFrame> GetIFrameAt(int x, int y, bool firstIfNone) const;
    // The canvas's rectangle in view pixels (without its shadow).
    Math::AABB AreaOf(const Data::FrameData& frame) const;
    // What a repaint of the canvas covers: its rectangle with room for its shadow and the
    // selection's handles; the whole view while it shows its canvases enlarged (a wall without a
    // room photograph), where a canvas's place depends on every other.
    platform::Rect RepaintAreaOf(const Data::FrameData& frame) const;
    // The same for any rectangle of the wall (inches), and their repaints.
    platform::Rect RepaintAreaOf(const Math::AABB& inches) const;
    void Repaint(const Data::FrameData& frame) const;
    void RepaintWallArea(const Math::AABB& inches) const;
    // The canvas moved, resized or shows something else: the view repaints the area it covered
    // when it was last remembered and the area it covers now.
    void FrameChanged(const Data::FrameData& frame);
    // The picture's framing or image changed: the canvas of this wall whose page holds its zone
    // renders its page again at the next preparation, and its area is repainted. Nothing for a
    // picture on no canvas of the wall.
    void PictureChanged(const ImageFrame& picture);
    // The canvas of the wall whose page holds the zone, the first found; nothing when none.
    std::shared_ptr<Data::FrameData> CanvasHolding(const std::shared_ptr<DropZone>& zone) const;

    // Every canvas of the wall is given the wall and prepared for the scale the view shows it at;
    // with Areas::Repainted, a canvas whose area changed since it was last remembered repaints
    // what it covered and covers. Nothing without a wall.
    void Update(Areas areas) override;

private:
    WallScale Scale() const;

    ShownWall& mView;
};

} // namespace GD::UI
