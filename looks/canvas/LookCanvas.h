#pragma once
// A design canvas that shows a look over its page: the brander's canvas and the collage's. The
// page's drop zones are drawn in the look's styling and the page's background in its colour (the
// zones and the page keep their own: the look shown may not be the page's, as the brander's
// designer shows the look being edited), and the look is laid out before the page's items are
// brought up to date; its colour bar, logo and texts are drawn over the painted page, on the
// screen and in exports alike (LookDrawing); the look's extension and square shape widen the
// canvas at the page's own size. While the canvas lets looks be picked (CanSelectBranderObjects)
// and allows interface work, its look tool (BranderLookTool) takes a press before the page's
// items do.
//
// A full-resolution render draws on a look canvas of the same scaling showing the same look, so
// the file shows the look as the screen does. Made with std::make_shared; main thread only.
#include "canvas/design/OrvixCanvas.h"
#include "looks/canvas/LookHost.h"

#include <memory>

class BranderLookTool;

class LookCanvas : public OrvixCanvas, public LookHost {
public:
    explicit LookCanvas(LookScaling scaling);
    ~LookCanvas() override;

    PageHost& ShownOn() override { return *this; }
    const PageHost& ShownOn() const override { return *this; }
    std::shared_ptr<BranderLook> Look() const override;
    void SetLook(const std::shared_ptr<BranderLook>& look) { mLook = look; }
    LookScaling Scaling() const override { return mScaling; }

    // Whether a press picks the look's logo, colour bar or a text.
    bool CanSelectBranderObjects() const { return mCanSelectBranderObjects; }
    BranderLookTool& Looking() const { return *mLookTool; }
    // The look tool while looks may be picked and the canvas allows interface work.
    CanvasTool* PickingTool() override;

    // OrvixCanvas's, then the look's extension strip and square shape.
    void ScaleToOriginal() override;
    // The look's styling of the zones (ZoneStyle::OfLook, a collage's on a canvas whose rows set its
    // height); nothing without a look.
    std::optional<ZoneStyle> ShownZoneStyle() const override;

protected:
    void SetCanSelectBranderObjects(bool on) { mCanSelectBranderObjects = on; }
    // The look laid out.
    void Event_PrepareItems() override;
    // The look's background colour; the page's own without a look.
    Color PaintedBackground(const CanvasContent& page) const override;
    // The look over the page.
    void Event_PaintOverPage(IGraphicsContext& g) const override;
    std::shared_ptr<OrvixCanvas> NewRenderingCanvas() const override;

private:
    LookScaling mScaling;
    std::weak_ptr<BranderLook> mLook;
    bool mCanSelectBranderObjects = false;
    std::unique_ptr<BranderLookTool> mLookTool;
};
