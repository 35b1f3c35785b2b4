#pragma once
// Finds the rows and columns in a loose arrangement of wall pieces: neighbouring units whose left
// edges (a column) or top edges (a row) agree within 2 inches, sorted into 2-inch bands by their
// centres, and whose facing edges lie closer than the smaller of their heights (widths), are merged
// into new groups, again and again, so that a grid becomes a row of columns. Only the units' bounds
// are read; nothing is stored. Main thread only.
#include "gallery/layout/IFrameGroup.h"

#include <memory>
#include <vector>

namespace GD::Layout {

inline constexpr double kAlignmentTolerance = 2;

// The frames, in order, merged into groups where they line up (the frames' list is not changed).
std::vector<std::shared_ptr<IFrameGroup>>
FindFrameGroups(const std::vector<std::shared_ptr<Data::FrameData>>& frames);
// Merges the units of the list in place: those never merged keep their order at the front, the
// new top-level groups follow in the order they were made.
void GroupAlignedFrames(std::vector<std::shared_ptr<IFrameGroup>>& units);

} // namespace GD::Layout
