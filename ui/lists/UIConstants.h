#pragma once
// How list rows are stacked and how a control sits inside its row.
#include <cstdint>

namespace UIConstants {

// Vertical stacks rows top to bottom; every other value, not only Horizontal, lays them side by
// side.
enum class Orientation : int { Vertical = 0, Horizontal = 1 };

// Stretch widens a control in a vertical list to the panel's width less margins and paddings; the
// others keep its width and place its row at the left margin, the right edge or the centre.
enum class HorizontalAlignment : int { Stretch = 0, Left = 1, Right = 2, Center = 3 };

// Stretch makes a control in a horizontal list as high as the panel less margins and paddings;
// any other value keeps its height.
enum class VerticalAlignment : int { Stretch = 0 };

} // namespace UIConstants
