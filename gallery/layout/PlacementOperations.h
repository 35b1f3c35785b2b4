#pragma once
// The steps every automatic wall design is made of, over lists of frame rectangles in wall inches
// (origin at the wall's top-left corner, y downwards). Several lists may hold the same rectangle
// object (the result, the working list, a rank, the overflow): a change through one list shows in
// all, membership is by identity, and removing a rectangle from a working list never removes it
// from the result. Every size a piece is given is the front, in inches, of one of the wall's
// offered canvas sizes. Main thread only; nothing is kept between calls.
#include "core/math/AABB.h"
#include "core/math/Vector2D.h"
#include "gallery/layout/IFrameGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace GD::Data {
class WallData;
}

namespace GD::Layout {

using RectList = std::vector<std::shared_ptr<Math::AABB>>;

// New rectangles equal to the given ones, in order.
RectList CopyRects(const std::vector<Math::AABB>& rects);
// A new list holding the same rectangle objects.
RectList CloneList(const RectList& rects);
// The rectangles' values, in order.
std::vector<Math::AABB> Values(const RectList& rects);
// The smallest box holding every rectangle of the list (the degenerate box of Math::AABB for none).
Math::AABB BoundsOf(const RectList& rects);

// Removes and returns the rectangle of largest whole-number area (the fraction dropped) of the
// shape's orientation: landscape for a shape wider than high, portrait or square for one higher
// than wide; without a shape (or a square one) the larger of the two, portrait on a tie. The
// earliest wins among equals; the other orientation stands in when the wanted one has none.
// nullptr, the list unchanged, when no rectangle has a whole square inch.
std::shared_ptr<Math::AABB> TakeLargest(RectList& rects, const std::optional<Math::Vector2D>& shape);

// The area a design fills: the wall's preferred area, or the whole wall when the preferred area has
// no width or no height.
Math::AABB DesignArea(Data::WallData& wall);

// Gives the rectangle the offered size nearest to its own shape stretched over the box (the design
// area when none is given), always asked in the rectangle's own orientation, within the box when
// any size fits, and centres it in the design area.
void SizeAndCenter(Data::WallData& wall, const std::shared_ptr<Math::AABB>& rect,
                   const std::optional<Math::Vector2D>& box);

// Lines the rectangles up in one column (left, right) or row (top, bottom) beside the anchor, each
// in the offered size its own shape takes there (WallData::ArrangeBesideFrame). While no size
// fits, the last rectangle moves to the end of the overflow list and the rest is tried again.
void ArrangeBeside(Data::WallData& wall, const Math::AABB& anchor, RectList& rects, Side side,
                   RectList& overflow);
// Lines up as many rectangles as fit in one column or row beside the anchor twice over: the odd
// positions in the inner rank next to the anchor, the even positions in the outer rank beyond it,
// standing off the inner rank as far as the inner rank stands off the anchor. Two or fewer form
// one rank; the rectangles beyond twice what fits go to the overflow, last first.
void ArrangeBesideTwoDeep(Data::WallData& wall, const Math::AABB& anchor, RectList& rects, Side side,
                          RectList& overflow);
// Appends the rectangles at positions 1, 3, 5 ... to `odd` and 0, 2, 4 ... to `even`; with an
// `extra` list, even's last moves there when even ends longer than odd.
void SplitAlternate(const RectList& rects, RectList& odd, RectList& even, RectList* extra);
// The empty distance between the two along x and along y (0 where they overlap or touch).
Math::Vector2D GapBetween(const Math::AABB& a, const Math::AABB& b);
// Moves every rectangle along one axis to stand `gap` beyond that side of the anchor.
void MoveBeside(const Math::AABB& anchor, const RectList& rects, Side side, double gap);
// Shifts the rectangles that are not in `fixed` by one offset that puts their bounding box's centre
// on the wall's centre point.
void CenterOnWall(Data::WallData& wall, const RectList& rects, const RectList& fixed);
// Gives every rectangle the offered size nearest to 1 x 1 inch and stacks them 1 inch apart from
// the wall's bottom-right corner, right to left, then upwards (at least one to a row).
void PlaceOverflow(Data::WallData& wall, const RectList& rects);

} // namespace GD::Layout
