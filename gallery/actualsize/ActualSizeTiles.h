#pragma once
// The tiles a wall is cut into when it is shown at its real size: squares of 2000 pixels from the
// wall picture's top-left corner, those of the last column and row holding what remains. Which
// of them show through a view, which are wanted next (nearest the view's middle first), and which
// a cache may keep. Plain values, any thread.
#include "platform/Geometry.h"

#include <vector>

namespace GD::UI {

inline constexpr int kActualSizeTile = 2000;

struct TileIndex {
    int Column = 0;
    int Row = 0;
    bool operator==(const TileIndex&) const = default;
    auto operator<=>(const TileIndex&) const = default;
};

// Columns and rows of a wall picture of that size (none for a side without pixels).
platform::Size TileCount(platform::Size wall);
// The pixels of the wall picture the tile covers.
platform::Rect TileBounds(TileIndex tile, platform::Size wall);
// Whether the tile shows in a view of that size through which the wall picture's top-left corner
// lies at `offset` (view pixels; zero or negative while the wall is larger), extended by `margin`
// pixels on every side; touching the edge counts.
bool TileVisible(TileIndex tile, platform::Size wall, platform::Point offset, platform::Size view,
                 int margin = 0);
// The visible tiles, nearest the view's middle first; tiles at equal distances column by column.
std::vector<TileIndex> TilesByNearness(platform::Size wall, platform::Point offset, platform::Size view);

} // namespace GD::UI
