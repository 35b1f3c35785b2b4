#pragma once
// The image browser's grid drawn to its first screenful, as the window draws it: frame after
// frame, the work posted to the main thread (the decoders' pictures) and its timers (the thumbnail
// loader's ticks) taken in between, until every cell in view shows its decoded thumbnail. Header
// only, for the benchmarks that open a project to its first screenful.
#include "core/drawing/IGraphicsContext.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/Image.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace benchsupport {

// Paints the grid until every cell in view shows its decoded thumbnail, and once more; answers
// those cells' images, none when a minute went by first.
inline std::vector<std::shared_ptr<Image>> DrawFirstScreenful(ImageGridControl& grid,
                                                              IGraphicsContext& context) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        platform::RunPostedWork();
        grid.PrepareToPaint();
        grid.Paint({context, {}, 0, {}, {}});
        auto shown = grid.ShownImages();
        if (!shown.empty() && std::all_of(shown.begin(), shown.end(), [](const auto& image) {
                return image->DecodedThumb() != nullptr;
            })) {
            grid.PrepareToPaint();
            grid.Paint({context, {}, 0, {}, {}});
            return shown;
        }
        platform::RunEventsFor(std::chrono::milliseconds(1));
    }
    return {};
}

} // namespace benchsupport
