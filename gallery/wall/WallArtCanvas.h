#pragma once
// The design canvas that edits the content page of one canvas of a wall gallery, sized by the
// canvas's size: editing the page is the design canvas's work. Opened in a window it takes drops
// and drags of its items and shows its guide lines: the cut lines at the canvas size's outer bleed
// and the safe lines at its inner bleed, offered as snapping positions for dragged items (the
// cut lines drawn only). Never opened (the gallery export renders it off screen), it keeps the
// design canvas's defaults: no guides. Main thread only; made with std::make_shared.
#include "canvas/design/OrvixCanvas.h"

#include <vector>

namespace GD::UI {

class WallArtCanvas : public OrvixCanvas {
public:
    // The guides of the page shown, made anew at every call: the four cut lines (top, bottom,
    // left, right) when the size has an outer bleed, then the four safe lines (top, bottom,
    // right, left) when it has an inner bleed. None without a page.
    std::vector<CanvasGuideLine> GetGuides() const override;

protected:
    void Event_Open() override;
};

} // namespace GD::UI
