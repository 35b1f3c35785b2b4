#pragma once
// The base of every overlay control the design canvas puts over its selected item: a child of the
// canvas (so its parent coordinates are canvas pixels), painted over the page and given the mouse
// before the canvas. The item controls with their handles and mini menus derive from it.
//
// Main thread only. Made with std::make_shared, as every flat object.
#include "model/page/CanvasItem.h"
#include "ui/core/FlatUIObject.h"

class CanvasSelectionControl : public FlatUIObject, public ICanvasItemControl {
public:
    // Places the control over its item again, after the item moved or the canvas was rescaled.
    virtual void ResyncPosition() {}
};
