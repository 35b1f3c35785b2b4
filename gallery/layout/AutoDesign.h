#pragma once
// The automatic wall designs: twelve ways of laying the frames of one wall out anew around the
// wall's preferred area, from the frames' rectangles (wall inches, one per frame, in the frames'
// order). Every design returns one new rectangle per input rectangle, in input order, each sized to
// the front of one of the wall's offered canvas sizes; the input is never changed and nothing is
// thrown. Frames a design cannot hold are parked in the wall's bottom-right corner. A wall that
// offers no canvas size gets the rectangles back unchanged. Main thread only.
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

// The rectangles laid out by the design of the kind; RandomKind draws one of the twelve from
// `random` first.
std::vector<Math::AABB> RunAutoDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall,
                                      AutoDesign kind, Random& random);
// A kind whose design keeps every rectangle overlapping the wall's preferred area, drawn from
// `random` among those that do; any of the twelve when none does. Never RandomKind.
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
