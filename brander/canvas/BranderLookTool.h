#pragma once
// The look tool of the brander and collage canvases: the look's styling goes to the page's drop
// zones and the look is laid out before the page's items are brought up to date, and its colour
// bar, logo and texts are drawn over the painted page, on the screen and in exports alike
// (LookDrawing). While the logo's or a text's control is open, that item's centre guides are
// drawn under it: the decorations of the element being edited.
//
// A press (handed on by the select tool while the canvas lets looks be picked) gives the canvas
// the control of the look element under it, or none, and repaints what the guides of the element
// edited before and after it cover; the control repaints itself as it comes and goes. The control
// then moves, resizes and restyles its element, writing the look in look units, and has the look
// laid out and repainted where it was and where it is now (ElementChanged). Main thread only.
#include "canvas/design/LookTool.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

class CanvasSelectionControl;

class BranderLookTool : public LookTool {
public:
    using LookTool::LookTool;

    // A new control for the look's front-most element under the canvas point: the texts from the
    // last to the first, then the logo while shown, then the bar while shown; nothing when no
    // element is there. A point on an element's right or bottom edge is outside it. Reads the
    // element's rectangles as the look's last layout left them; changes nothing.
    static std::shared_ptr<CanvasSelectionControl> GetControlAtXY(const std::shared_ptr<BranderLook>& look,
                                                                  int x, int y);

    // What the look covers on the canvas as last laid out: the bar and the logo while shown,
    // every text, and the guides of the element being edited.
    static std::vector<platform::Rect> LookAreas(const BranderLook& look, const OrvixCanvas& canvas);
    // After an element of the look changed (moved, resized, turned, restyled): the look laid out
    // again, and what it covered before (LookAreas, taken before the change) and covers now
    // repainted; elements anchored to the one changed follow it.
    static void ElementChanged(BranderLook& look, OrvixCanvas& canvas,
                               const std::vector<platform::Rect>& before);

    // The canvas's control becomes that of the element under the press (none when nothing is
    // there); answers whether an element was picked. Nothing while the canvas shows no look.
    bool MouseDown(const MouseEvent& e) override;

    void PrepareLook(BranderLook& look, OrvixCanvas& canvas) const override;
    void PaintLook(BranderLook& look, const OrvixCanvas& canvas, IGraphicsContext& g) const override;
};
