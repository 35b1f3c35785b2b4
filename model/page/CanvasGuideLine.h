#pragma once
// One guide line of a page on a canvas: a cut line (where the print is trimmed), a safe line
// (what must stay inside) or a centre line, across the canvas's work area. The design canvas
// draws its guides, snaps dragged items to them and describes them for the layered export.
// A guide keeps nothing of its canvas: its position is fixed when it is made.
#include "model/page/PageKinds.h"

#include <memory>

class PageCanvas;

class CanvasGuideLine {
public:
    // A guide of the kind on the canvas as it is now, with the kind's orientation. A missing
    // canvas, or one without a page, is logged and gives a guide of no kind, horizontal at 0.
    CanvasGuideLine(const std::shared_ptr<const PageCanvas>& canvas, GlobalDefs::EnumGuideType type);
    // A free guide of no kind at `position` (canvas pixels); `length` is not kept.
    CanvasGuideLine(int position, int length, bool horizontal);
    static CanvasGuideLine HorizontalGuide(int position, int length) { return {position, length, true}; }
    static CanvasGuideLine VerticalGuide(int position, int length) { return {position, length, false}; }

    GlobalDefs::EnumGuideType GuideType() const { return mGuideType; }
    // A horizontal line lies at y = PosPixels, a vertical one at x = PosPixels (canvas pixels).
    int PosPixels() const { return mPosPixels; }
    void SetPosPixels(int position) { mPosPixels = position; }
    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    bool Vertical() const { return !mHorizontal; }
    void SetVertical(bool vertical) { mHorizontal = !vertical; }
    // Whether a guide of the kind runs down the page (an x position); kinds of no feature (None,
    // or a value outside the list) run across.
    static bool IsVertical(GlobalDefs::EnumGuideType type);
    // Kinds 1 to 4, and 5 to 10.
    bool IsCut() const;
    bool IsSafe() const;

private:
    GlobalDefs::EnumGuideType mGuideType = GlobalDefs::EnumGuideType::None;
    int mPosPixels = 0;
    bool mHorizontal = true;
};
