#pragma once
// What the wall layout moves and resizes as one unit: a single frame, or a group of frames that
// keep their arrangement. Positions and sizes are inches in the wall's coordinates (origin at the
// room photograph's top-left corner, y downwards).
#include "core/math/AABB.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GD::Data {
class FrameData;
class WallData;
} // namespace GD::Data

namespace GD::Layout {

// The side of a reference piece along which new pieces go; the wall view's snapping selects the
// edges by the same values.
enum class Side : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class IFrameGroup {
public:
    virtual ~IFrameGroup() = default;

    // Called once before a series of ResizeTo calls.
    virtual void BeginResize() = 0;
    // The group's rectangle.
    virtual Math::AABB GetBounds() const = 0;
    // Appends the group's frames to the list.
    virtual void GetFrames(std::vector<std::shared_ptr<Data::FrameData>>& frames) = 0;
    virtual void Hide() = 0;
    // Moves the group's top-left corner to (x, y).
    virtual void MoveTo(double x, double y) = 0;
    // Gives the group the offered sizes of `wall` (its AvailableSizes) nearest to width x height;
    // with `within`, sizes that fit inside the request are preferred.
    virtual void ResizeTo(double width, double height, const Data::WallData& wall, bool within) = 0;
    virtual void Show() = 0;
};

} // namespace GD::Layout
