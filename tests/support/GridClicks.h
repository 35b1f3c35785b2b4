#pragma once
// The photographer's clicks in a grid of photographs (a film strip's, the image browser's): a
// press and a release in the middle of a cell, with the modifier keys held meanwhile.
#include "images/grid/ThumbnailGridControl.h"
#include "platform/Desktop.h"

#include <memory>

namespace testsupport {

inline void ClickCell(FlatUIObject& cell, platform::ModifierKeys held = {}) {
    platform::SetHeldModifierKeysForTesting(held);
    cell.MouseDown({{5, 5}});
    cell.MouseUp({{5, 5}});
    platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
}

// On the photograph's cell; false when the grid has made no cell of it.
inline bool ClickPhotograph(ThumbnailGridControl& grid, const std::shared_ptr<Image>& image,
                            platform::ModifierKeys held = {}) {
    const auto& cells = grid.ImageContainers();
    const auto cell = cells.find(image.get());
    if (cell == cells.end())
        return false;
    ClickCell(*cell->second, held);
    return true;
}

} // namespace testsupport
