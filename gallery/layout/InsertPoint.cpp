#include "gallery/layout/InsertPoint.h"

#include "gallery/layout/FrameGroup.h"

namespace GD::Layout {

std::optional<InsertPoint> FindInsertPoint(const std::shared_ptr<IFrameGroup>& unit, double x, double y,
                                           const InchesToPixels& toPixels) {
    const auto group = std::dynamic_pointer_cast<FrameGroup>(unit);
    if (!group)
        return std::nullopt;
    const auto& members = group->Children();
    for (std::size_t i = 1; i < members.size(); ++i) {
        const auto before = members[i - 1]->GetBounds();
        const auto after = members[i]->GetBounds();
        const Math::AABB gap(
            std::vector<Math::Vector2D>{{before.Right(), before.Bottom()}, {after.Left(), after.Top()}});
        const auto bounds = toPixels(gap);
        if (bounds.Contains({x, y}))
            return InsertPoint{bounds, group, static_cast<int>(i)};
    }
    for (const auto& member : members) {
        if (auto found = FindInsertPoint(member, x, y, toPixels))
            return found;
    }
    return std::nullopt;
}

} // namespace GD::Layout
