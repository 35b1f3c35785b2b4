#pragma once
// The design canvas of the tests: it shows the plain page's left safe and cut lines and its
// vertical centre line, as an album canvas shows its own.
#include "canvas/design/OrvixCanvas.h"
#include "model/page/CanvasGuideLine.h"

#include <memory>
#include <vector>

namespace pointerfixtures {

class PointerCanvas : public OrvixCanvas {
public:
    std::vector<CanvasGuideLine> GetGuides() const override {
        const auto self = std::dynamic_pointer_cast<const OrvixCanvas>(shared_from_this());
        return {CanvasGuideLine(self, GlobalDefs::EnumGuideType::SafeLeft),
                CanvasGuideLine(self, GlobalDefs::EnumGuideType::CutLeft),
                CanvasGuideLine(self, GlobalDefs::EnumGuideType::Spine)};
    }
    int PositionOf(std::size_t index) const { return GetGuides()[index].PosPixels(); }
};

} // namespace pointerfixtures
