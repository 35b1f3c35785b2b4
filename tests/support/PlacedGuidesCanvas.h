#pragma once
// A canvas of the kind given whose guides lie where the test places them: one guide of each kind
// listed, at its position in canvas pixels (0 for a kind not listed).
#include "model/page/CanvasGuideLine.h"

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

template <typename Canvas> class PlacedGuidesCanvas : public Canvas {
public:
    using GuideType = GlobalDefs::EnumGuideType;

    std::vector<CanvasGuideLine> GetGuides() const override {
        std::vector<CanvasGuideLine> guides;
        const auto self = std::dynamic_pointer_cast<const PageCanvas>(this->shared_from_this());
        for (const auto& [kind, position] : positions)
            guides.emplace_back(self, kind);
        return guides;
    }
    int GuidePosition(GuideType type) const override {
        for (const auto& [kind, position] : positions)
            if (kind == type)
                return position;
        return 0;
    }

    std::vector<std::pair<GuideType, int>> positions;
};

} // namespace testsupport
