#pragma once
// A wall as the view that shows it draws it, which is what the wall's item manager reads of its
// host: a canvas host whose document is the wall (inches from its top-left corner, the view's
// corner, one scale for both axes), the wall itself, the part of it a paint shows and at what
// scale, and how its canvases are drawn. Main thread only.
#include "canvas/design/CanvasHost.h"
#include "core/math/Vector2D.h"

#include <memory>

namespace GD::Data {
struct FrameDrawOptions;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class ShownWall : public CanvasHost {
public:
    // Where the wall's point drawn at the view's corner lies (inches) and the pixels per inch of
    // the view's paint: the wall at the view's scale, or the canvases enlarged (ShowsEnlarged).
    struct ShownPart {
        Math::Vector2D Origin{0, 0};
        double Scale = 0;
    };

    // The wall shown; nothing for a view without one.
    virtual const std::shared_ptr<Data::WallData>& Wall() const = 0;
    virtual ShownPart Shown() const = 0;
    // Whether a paint shows the canvases alone, enlarged: a wall without a room photograph.
    virtual bool ShowsEnlarged() const = 0;
    // How the canvases are drawn (the application's shadows and size labels).
    virtual const Data::FrameDrawOptions& DrawOptions() const = 0;
};

} // namespace GD::UI
