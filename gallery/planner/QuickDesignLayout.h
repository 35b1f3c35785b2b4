#pragma once
// The arithmetic of the quick design picker, on values: where its tiles stand in the grid, and
// which frame of a wall fills which frame rectangle of a saved layout. Main thread only, like the
// random source it draws from.
#include "core/math/AABB.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <vector>

class Random;

namespace GD::UI {

// The grid: four columns, sized for three rows in view.
inline constexpr int kPickerColumns = 4;
inline constexpr int kPickerVisibleRows = 3;

// The places of `count` tiles in a panel of that size, in tile order, row by row: each cell of a
// fifth of the panel's width and a quarter of its height, narrowed or lowered to the wall view's
// proportions, with equal gaps round and between the cells of the first three rows; the fractions
// dropped. A panel or wall view without an area gives cells of the panel's own proportions (or of
// no size).
std::vector<platform::Rect> ArrangeTiles(platform::Size panel, platform::Size wallView, std::size_t count);

// One frame rectangle of a saved layout and the index of the wall frame that fills it.
struct SlotMatch {
    Math::AABB Slot;
    std::size_t Frame = 0;
};

// Fills the first min(layout, frames) rectangles of the layout with frames of the wall (only the
// frames' widths and heights count). The rectangles are served largest area first; each takes,
// from the frames not yet used in their order, the first of the same size, else of the same
// proportions, else of the same orientation (a square counts as portrait), else the first one
// left. Shuffled, the frames are put in a random order and each rectangle takes the next one,
// whatever its size. The matches come in serving order; frames no rectangle takes are left out.
std::vector<SlotMatch> MatchSlots(const std::vector<Math::AABB>& layout,
                                  const std::vector<Math::AABB>& frames, bool shuffle, Random& random);

} // namespace GD::UI
