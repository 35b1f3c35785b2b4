#pragma once
// The look tool of the canvases that show looks (LookCanvas: the brander's and the collage's): a
// press, handed on by the select tool while the canvas lets looks be picked, gives the canvas the
// control of the look element under it, or none, and repaints what the guides of the element
// edited before and after it cover; the control repaints itself as it comes and goes. The control
// then moves, resizes and restyles its element, writing the look in look units, and has the look
// laid out and repainted where it was and where it is now (LookDrawing::ElementChanged). Main
// thread only.
#include "canvas/design/CanvasTool.h"
#include "looks/canvas/LookHost.h"

#include <memory>

class CanvasSelectionControl;

class BranderLookTool : public ToolOf<LookHost> {
public:
    using ToolOf::ToolOf;

    // A new control for the look's front-most element under the canvas point: the texts from the
    // last to the first, then the logo while shown, then the bar while shown; nothing when no
    // element is there. A point on an element's right or bottom edge is outside it. Reads the
    // element's rectangles as the look's last layout left them; changes nothing.
    static std::shared_ptr<CanvasSelectionControl> GetControlAtXY(const std::shared_ptr<BranderLook>& look,
                                                                  int x, int y);

    // The canvas's control becomes that of the element under the press (none when nothing is
    // there); answers whether an element was picked. Nothing while the canvas shows no look.
    bool MouseDown(const MouseEvent& e) override;
};
