#include "model/page/CanvasGuideLine.h"

#include "core/log/AppLog.h"
#include "model/page/CanvasItem.h"

namespace {

using G = GlobalDefs::EnumGuideType;

bool IsHorizontal(G type) {
    return type == G::CutTop || type == G::CutBottom || type == G::SafeTop || type == G::SafeBottom ||
           type == G::HorizontalCenter;
}

} // namespace

CanvasGuideLine::CanvasGuideLine(const std::shared_ptr<const PageCanvas>& canvas, G type)
    : mType(type), mHorizontal(IsHorizontal(type)) {
    if (!canvas) {
        AppLog::Error("CanvasGuideLine", "Unable to construct guide for nil canvas");
        return;
    }
    mPosPixels = canvas->GuidePosition(type);
}

bool CanvasGuideLine::IsCut() const {
    return mType >= G::CutLeft && mType <= G::CutBottom;
}

bool CanvasGuideLine::IsSafe() const {
    return mType >= G::SafeLeft && mType <= G::SafeSpineRight;
}
