#pragma once
// What the brander lends the layers below it at start-up: the logo a new look carries, the look
// painter of every design canvas (the look's styling, layout and drawing around each page it
// shows) and the select tool's finder of the look's item under a press. Main thread only.
#include <memory>

class BranderLook;
class CanvasSelectionControl;
class OrvixCanvas;

namespace BranderLookServices {

// Registers the three; the program calls it once at start-up, tests of looks on canvases too.
void Register();

// A new editor for the look's item under the canvas point, tested from the front: the texts from
// the last to the first, then the logo while shown, then the bar while shown; nothing when no
// item is there. A point on an item's right or bottom edge is outside it.
std::shared_ptr<CanvasSelectionControl> GetControlAtXY(const std::shared_ptr<BranderLook>& look,
                                                       OrvixCanvas& canvas, int x, int y);

} // namespace BranderLookServices
