#pragma once
// The wall view's items: its wall's canvases, kept as the canvas framework keeps a host's items.
// What lies under a pixel (the topmost canvas under a point, later canvases of the wall lying on
// top, right and bottom edges outside; inside it the picture frame of its content page under the
// point), keeping every canvas given its wall and prepared for the view's scale, and one canvas's
// change turned into a repaint of the area it covered and the area it covers now.
//
// A canvas's page is laid out in pixels of the whole canvas (its wrap included) at the scale it
// is prepared for (Update), and the manager keeps that placement of each canvas's page as the
// view's own: the picture hit test reads it and changes nothing, whatever another view showing
// the page (the designer, a planner, a print) placed its zones on meanwhile, and nothing here
// places the page's zones (an update only has each page's frames name the zone listing them).
// The view prepares its canvases before every paint and before it hands its tools the pointer or
// a drag. Main thread only; owned by its view and reached through it.
#include "canvas/design/CanvasItemManager.h"
#include "core/math/AABB.h"
#include "gallery/wall/FrameList.h"
#include "gallery/wall/WallScale.h"
#include "model/dropzones/PagePlacement.h"

#include <memory>
#include <optional>
#include <vector>

class ImageFrame;
namespace GD::Data {
class FrameData;
struct WallChange;
} // namespace GD::Data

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
    // The picture frame under (x, y) as GetIFrameAt finds it (firstIfNone false), with the point
    // in pixels from the picture frame's corner; nothing when none.
    std::optional<PagePlacement::FrameHit> PictureAt(int x, int y) const;
    // The view's own placement of the canvas's page, as the last preparation made it; nothing
    // before the canvas was prepared.
    std::shared_ptr<PagePlacement> PlacementOf(const Data::FrameData& frame) const;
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
    // An edit of the wall answered the rectangles it changed (inches): they repaint, with the area
    // each of the canvases covered when last remembered should that lie elsewhere, and the area
    // each covers now is remembered.
    void Edited(const Data::WallChange& change, const FrameList& frames = {});

    // Every canvas of the wall is given the wall and prepared for the scale the view shows it at;
    // with Areas::Repainted, a canvas whose area changed since it was last remembered repaints
    // what it covered and covers. Nothing without a wall.
    void Update(Areas areas) override;

    // Lets go of the placements kept (the view is out of sight); the next preparation takes them
    // again.
    void ForgetPlacements();

private:
    WallScale Scale() const;

    struct PlacedCanvas {
        const Data::FrameData* Frame = nullptr;
        std::shared_ptr<PagePlacement> Placement;
    };

    ShownWall& mView;
    std::vector<PlacedCanvas> mPlaced;
};

} // namespace GD::UI
