#pragma once
// A place where dragged images would join a row or column of a wall: the group, the position among
// its members at which the new frames go (between member Index - 1 and member Index), and the
// rectangle of the wall view, in whole view pixels, that stands for the place and is outlined while
// the drag lasts. An insert point without a group only marks the one frame whose picture a drop
// would replace. It lives from one drag step to the next.
#include "core/math/AABB.h"

#include <functional>
#include <memory>
#include <optional>

namespace GD::Layout {

class FrameGroup;
class IFrameGroup;

struct InsertPoint {
    Math::AABB Bounds{0, 0, 0, 0};
    std::shared_ptr<FrameGroup> Group;
    int Index = 0;
};

// Inches of the wall to pixels of the view.
using InchesToPixels = std::function<Math::AABB(const Math::AABB&)>;

// The insert point whose gap (the box from one member's bottom-right corner to the next member's
// top-left corner, in view pixels) holds the point (x, y) in view pixels: the unit's own gaps
// first, then its members' in order, nested groups included. None for a frame or outside every
// gap.
std::optional<InsertPoint> FindInsertPoint(const std::shared_ptr<IFrameGroup>& unit, double x, double y,
                                           const InchesToPixels& toPixels);

} // namespace GD::Layout
