#pragma once
// One guide line of a page on a canvas: a cut line (where the print is trimmed), a safe line
// (what must stay inside) or a centre line, across the canvas's work area. The design canvas
// draws its guides, snaps dragged items to them and describes them for the layered export.
#include "model/page/PageKinds.h"

#include <memory>

class PageCanvas;

class CanvasGuideLine {
public:
    // Takes its orientation from the type and its position from the canvas as it is now; a
    // missing canvas (or one without a page) is logged and gives no position.
    CanvasGuideLine(const std::shared_ptr<const PageCanvas>& canvas, GlobalDefs::EnumGuideType type);

    GlobalDefs::EnumGuideType Type() const { return mType; }
    // A horizontal line lies at y = PosPixels, a vertical one at x = PosPixels (canvas pixels).
    bool Horizontal() const { return mHorizontal; }
    int PosPixels() const { return mPosPixels; }
    bool IsCut() const;
    bool IsSafe() const;

private:
    GlobalDefs::EnumGuideType mType = GlobalDefs::EnumGuideType::None;
    bool mHorizontal = false;
    int mPosPixels = 0;
};
