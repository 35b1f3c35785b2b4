#pragma once
// The automatic wall designs: twelve ways of laying the frames of one wall out anew around the
// wall's preferred area, from the frames' rectangles (wall inches, one per frame, in the frames'
// order; callers pass the shapes of the photographs the frames show). Every design returns one new
// rectangle per input rectangle, in input order, each sized to the front of one of the wall's
// offered canvas sizes chosen for that rectangle's own shape (a portrait keeps a portrait place
// in a row or a grid of landscapes); the input is never changed and nothing is thrown. Frames a design cannot
// hold are parked in the wall's bottom-right corner. A wall that offers no canvas size gets the rectangles
// back unchanged. Main thread only.
#include "core/math/AABB.h"

#include <array>
#include <cstdint>
#include <vector>

class Random;

namespace GD::Data {
class WallData;
}

namespace GD::Layout {

enum class AutoDesign : std::int32_t {
    Grid = 0,
    ColumnRight = 1,
    ColumnLeft = 2,
    FlankedColumn = 3,
    ColumnsBothSides = 4,
    RowsAboveBelow = 5,
    InsetColumns = 6,
    InsetRows = 7,
    TwoColumnsLeft = 8,
    TwoColumnsRight = 9,
    ColumnRightWithAccents = 10,
    ColumnLeftWithAccents = 11,
    // One of the twelve, drawn when the design runs.
    RandomKind = 12,
};

inline constexpr int kDesignKinds = 12;

// The order in which the program offers the twelve kinds (the quick designs, the number keys).
inline constexpr std::array<AutoDesign, kDesignKinds> kStandardOrder = {AutoDesign::FlankedColumn,
                                                                        AutoDesign::InsetColumns,
                                                                        AutoDesign::ColumnsBothSides,
                                                                        AutoDesign::ColumnRight,
                                                                        AutoDesign::ColumnLeft,
                                                                        AutoDesign::Grid,
                                                                        AutoDesign::ColumnRightWithAccents,
                                                                        AutoDesign::ColumnLeftWithAccents,
                                                                        AutoDesign::TwoColumnsRight,
                                                                        AutoDesign::TwoColumnsLeft,
                                                                        AutoDesign::InsetRows,
                                                                        AutoDesign::RowsAboveBelow};

// The rectangles laid out by the design of the kind. RandomKind draws one of the twelve from
// `random` first, among those whose places, dealt out by shape (ShapeFitting), give the most
// rectangles a place of their own orientation (every one of them whenever a kind does).
std::vector<Math::AABB> RunAutoDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall,
                                      AutoDesign kind, Random& random);
// A kind drawn from `random` among those whose design keeps every rectangle on the wall and
// overlapping its preferred area (all twelve when none does) and, of those, whose places give the
// most rectangles a place of their own orientation. Never RandomKind.
AutoDesign PickFittingDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall, Random& random);

// The generators, one per kind.
std::vector<Math::AABB> DesignGrid(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignColumnRight(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignColumnLeft(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignFlankedColumn(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignColumnsBothSides(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignRowsAboveBelow(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignInsetColumns(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignInsetRows(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignTwoColumnsLeft(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignTwoColumnsRight(const std::vector<Math::AABB>& rects, Data::WallData& wall);
std::vector<Math::AABB> DesignColumnRightWithAccents(const std::vector<Math::AABB>& rects,
                                                     Data::WallData& wall);
std::vector<Math::AABB> DesignColumnLeftWithAccents(const std::vector<Math::AABB>& rects,
                                                    Data::WallData& wall);

} // namespace GD::Layout
