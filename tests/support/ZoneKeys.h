#pragma once
// The keys that move or align a selected zone on the canvas showing it, and where a zone and its
// frames stand, for tests that press them after another view of the page has drawn or planned it.
// Header only.
#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

using ZoneKey = std::pair<const char*, std::function<void(const std::shared_ptr<DropZone>&)>>;

// The right arrow's nudge, align left and the centre key, each acting on `canvas`.
inline std::vector<ZoneKey> KeysMovingAZone(OrvixCanvas& canvas) {
    return {
        {"the right arrow",
         [&canvas](const std::shared_ptr<DropZone>& zone) {
             FrameKeyCommands::NudgeItem(canvas, *zone, true, 1);
         }},
        {"align left",
         [&canvas](const std::shared_ptr<DropZone>& zone) { canvas.Aligning().AlignChild(zone, "Left"); }},
        {"the centre key",
         [&canvas](const std::shared_ptr<DropZone>& zone) { canvas.Aligning().AlignChild(zone, "Center"); }},
    };
}

// The zone's rectangle as a view places it, then each of its frames'.
inline std::vector<std::array<double, 4>> ZoneAndFrameRects(const PlacedZone& zone) {
    std::vector<std::array<double, 4>> rects{{zone.Left(), zone.Top(), zone.Width(), zone.Height()}};
    for (const auto& frame : zone.ImageFrames())
        rects.push_back({frame->Left(), frame->Top(), frame->Width(), frame->Height()});
    return rects;
}

} // namespace testsupport
