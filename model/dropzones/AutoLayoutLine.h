#pragma once
// One row (or column) of frames while a zone's placement on a view lays it out: a rectangle in the
// zone's layout space and the frames' placements it holds in order (left to right in a row, top to
// bottom in a column). Lines live for one layout run only and are never stored; the frames belong
// to the zone's placement.
#include "core/math/AABB.h"

#include <memory>
#include <vector>

class PlacedFrame;

class AutoLayoutLine : public Math::AABB {
public:
    using Math::AABB::AABB;
    // A 1 x 1 line at the origin without frames.
    AutoLayoutLine() : Math::AABB(0, 0, 1, 1) {}

    // Filled only by appending, in layout order.
    std::vector<std::shared_ptr<PlacedFrame>> Images;

    // The frame appended last; nothing for a line without frames.
    std::shared_ptr<PlacedFrame> LastImage() const;
};
