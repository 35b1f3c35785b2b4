#include "model/page/CanvasGuideLine.h"

#include "core/log/AppLog.h"
#include "model/page/CanvasItem.h"

namespace {
using G = GlobalDefs::EnumGuideType;
} // namespace

bool CanvasGuideLine::IsVertical(G type) {
    switch (type) {
    case G::CutLeft:
    case G::CutRight:
    case G::SafeLeft:
    case G::SafeRight:
    case G::SafeSpineLeft:
    case G::SafeSpineRight:
    case G::Spine:
    case G::LeftPageCenter:
    case G::RightPageCenter:
        return true;
    default:
        return false;
    }
}

CanvasGuideLine::CanvasGuideLine(const std::shared_ptr<const PageCanvas>& canvas, G type) {
    // A guide that could not be placed is of no kind, so nothing snaps to a line at 0 as if it
    // were the kind asked for.
    if (!canvas) {
        AppLog::Error("CanvasGuideLine", "Unable to construct guide for nil canvas");
        return;
    }
    if (!canvas->Page()) {
        AppLog::Error("CanvasGuideLine", "Unable to construct guide for canvas with no Page");
        return;
    }
    mGuideType = type;
    mHorizontal = !IsVertical(type);
    mPosPixels = canvas->GuidePosition(type);
}

CanvasGuideLine::CanvasGuideLine(int position, int /*length*/, bool horizontal)
    : mPosPixels(position), mHorizontal(horizontal) {}

bool CanvasGuideLine::IsCut() const {
    return mGuideType >= G::CutLeft && mGuideType <= G::CutBottom;
}

bool CanvasGuideLine::IsSafe() const {
    return mGuideType >= G::SafeLeft && mGuideType <= G::SafeSpineRight;
}
