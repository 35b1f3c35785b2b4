#pragma once
// The design canvas of the tests: it shows the plain page's left safe and cut lines and its
// vertical centre line, as an album canvas shows its own; it may refuse frames as a full collage
// does.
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
    // As a canvas with a limit whose zones are full: frames brought from elsewhere are refused.
    bool ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>&) override { return !refusesInserts; }
    bool refusesInserts = false;
};

} // namespace pointerfixtures
