#pragma once
// The tool of the look a canvas shows over its page (BranderLook: a colour bar, a logo and texts):
// it brings the look to the page before the page's items are brought up to date, draws the look
// over the painted page with the decorations of the look element being edited, and takes the
// press that picks a look element for editing. The canvases that show looks own one and hand it
// to the off-screen canvas of their exports, so a rendering of the page carries its look; a
// canvas without one draws no look.
//
// The look and the canvas come with every call: an export's off-screen canvas is painted through
// the tool of the canvas it renders for. Painting changes nothing of the canvas or its selection;
// a pick repaints only what the decorations of the element edited before and after it cover.
// Main thread only, except that an export's render may paint through it on a worker as the
// canvas's own render does.
#include "canvas/design/CanvasTool.h"
#include "canvas/design/PageHost.h"

class BranderLook;
class OrvixCanvas;

class LookTool : public ToolOf<PageHost> {
public:
    using ToolOf::ToolOf;

    // Before the page's items are brought up to date: the look's styling to the page's items and
    // the look laid out on the canvas. The canvas shows a page.
    virtual void PrepareLook(BranderLook& look, OrvixCanvas& canvas) const = 0;
    // After the page's items are painted, in exports too: the look over them.
    virtual void PaintLook(BranderLook& look, const OrvixCanvas& canvas, IGraphicsContext& g) const = 0;
};
