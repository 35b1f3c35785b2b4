#include "gallery/actualsize/ActualSizeTiles.h"

#include <algorithm>
#include <cmath>

namespace GD::UI {

namespace {

int TilesAlongSide(int pixels) {
    return pixels > 0 ? (pixels + kActualSizeTile - 1) / kActualSizeTile : 0;
}

} // namespace

platform::Size TileCount(platform::Size wall) {
    return {TilesAlongSide(wall.Width), TilesAlongSide(wall.Height)};
}

platform::Rect TileBounds(TileIndex tile, platform::Size wall) {
    const int x = kActualSizeTile * tile.Column;
    const int y = kActualSizeTile * tile.Row;
    return {x, y, std::min(kActualSizeTile, wall.Width - x), std::min(kActualSizeTile, wall.Height - y)};
}

bool TileVisible(TileIndex tile, platform::Size wall, platform::Point offset, platform::Size view,
                 int margin) {
    const auto bounds = TileBounds(tile, wall);
    return !(bounds.Right() < -offset.X - margin || view.Width - offset.X + margin < bounds.Left ||
             bounds.Bottom() < -offset.Y - margin || view.Height - offset.Y + margin < bounds.Top);
}

std::vector<TileIndex> TilesByNearness(platform::Size wall, platform::Point offset, platform::Size view) {
    const double middleX = -offset.X + view.Width / 2.0;
    const double middleY = -offset.Y + view.Height / 2.0;
    struct Candidate {
        TileIndex tile;
        double distance;
    };
    std::vector<Candidate> visible;
    const auto count = TileCount(wall);
    for (int column = 0; column < count.Width; ++column) {
        for (int row = 0; row < count.Height; ++row) {
            const TileIndex tile{column, row};
            if (!TileVisible(tile, wall, offset, view))
                continue;
            const auto bounds = TileBounds(tile, wall);
            visible.push_back({tile, std::hypot(bounds.Left + bounds.Width / 2.0 - middleX,
                                                bounds.Top + bounds.Height / 2.0 - middleY)});
        }
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<TileIndex> tiles;
    tiles.reserve(visible.size());
    for (const auto& candidate : visible)
        tiles.push_back(candidate.tile);
    return tiles;
}

} // namespace GD::UI
