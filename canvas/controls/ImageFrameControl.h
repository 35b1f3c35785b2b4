#pragma once
// The overlay control of one image frame. The canvas that selected the frame tells the control
// which canvas it works on once it has added it; the control reaches that canvas weakly, so the
// canvas, which keeps the control, and the control never keep each other alive.
#include "canvas/controls/CanvasSelectionControl.h"

#include <memory>

class DropZone;
class OrvixCanvas;

class ImageFrameControl : public CanvasSelectionControl {
public:
    std::shared_ptr<OrvixCanvas> IFrameCanvas() const { return mFrameCanvas.lock(); }
    void SetIFrameCanvas(const std::shared_ptr<OrvixCanvas>& canvas) { mFrameCanvas = canvas; }
    // The zone of the frame the control edits; the canvas sets it when a press selects the frame.
    std::shared_ptr<DropZone> DZ() const { return mDZ.lock(); }
    void SetDZ(const std::shared_ptr<DropZone>& zone) { mDZ = zone; }

private:
    std::weak_ptr<OrvixCanvas> mFrameCanvas;
    std::weak_ptr<DropZone> mDZ;
};
