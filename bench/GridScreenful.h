#pragma once
// The image browser's grid drawn to its first screenful, as the window draws it: frame after
// frame, the work posted to the main thread (the decoders' pictures, the cells' requests to paint
// again) and its timers (the thumbnail loader's ticks) taken in between, until every cell in view
// has drawn its thumbnail fitted to the cell, as the photographer sees it: a thumbnail decoded but
// not yet fitted (a paint fits a few) is not on the screen. Header only, for the benchmarks that
// open a project to its first screenful.
#include "core/drawing/IGraphicsContext.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/Image.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace benchsupport {

// Paints the grid until every cell in view has drawn its fitted thumbnail; answers those cells'
// images, none when a minute went by first. `frames`, when given, counts the paints.
inline std::vector<std::shared_ptr<Image>>
DrawFirstScreenful(ImageGridControl& grid, IGraphicsContext& context, int* frames = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    if (frames)
        *frames = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::RunPostedWork();
        grid.PrepareToPaint();
        grid.Paint({context, {}, 0, {}, {}});
        if (frames)
            ++*frames;
        const auto shown = grid.ShownCells();
        if (!shown.empty() && std::all_of(shown.begin(), shown.end(),
                                          [](const auto& cell) { return cell->Thumb() != nullptr; }))
            return grid.ShownImages();
        platform::RunEventsFor(std::chrono::milliseconds(1));
    }
    return {};
}

} // namespace benchsupport
