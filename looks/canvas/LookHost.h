#pragma once
// A design canvas that shows a look over its page (BranderLook: a colour bar, a logo and texts),
// as the look's tool, its drawing and geometry and the on-canvas editors of its elements see it:
// the page host the look is shown on, the look shown and the measure its look units take on this
// canvas. Main thread only.
#include "canvas/design/PageHost.h"

#include <memory>

class BranderLook;

class LookHost {
public:
    virtual ~LookHost() = default;

    // The page host the look is shown on: its page, view, surface and tools.
    virtual PageHost& ShownOn() = 0;
    virtual const PageHost& ShownOn() const = 0;

    // What a look unit is measured against on the canvas (LookGeometry::ScaleFactor).
    enum class LookScaling {
        // Two thirds of the image's longer side, the colour bar inset by the look's spacing and
        // key line: the brander's canvas, which brands one image.
        BrandedImage,
        // The canvas's width when its height follows its content (a collage's), else the image's
        // shorter side.
        Page,
    };

    // The look shown in place of the page's own; the page's while none is set or it has gone;
    // nothing without a page.
    virtual std::shared_ptr<BranderLook> Look() const = 0;
    virtual LookScaling Scaling() const = 0;
};
