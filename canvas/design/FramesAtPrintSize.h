#pragma once
// A page's image frames as they print: the page laid out on an export canvas at its print size,
// one canvas pixel a printed pixel, as the export lays it out; nothing is drawn. The plan is a
// placement of its own (PagePlacement), so every view of the page keeps its zones and frames
// placed, laid out and composed as before. What the exports' warnings about enlarged photographs
// and the automatic design measure frames with. Main thread only.
#include <functional>
#include <memory>

class CanvasContent;
class ImageFrame;
class OrvixCanvas;
class PlacedFrame;
class PlacedZone;

namespace FramesAtPrintSize {

// The kind of canvas the page is laid out on (a collage's rows follow its canvas); unset, the
// plain design canvas.
using CanvasMaker = std::function<std::shared_ptr<OrvixCanvas>()>;

// Lays the page out at its print size and calls `visit` with every frame and its zone as the plan
// placed them (frames lie in their zone's coordinates; a frame's printed size is its size times
// its Scale). The placements are the plan's, gone when it ends; each answers the page's own zone
// and frame it places (PlacedZone::Zone, PlacedFrame::Frame).
void ForEach(const std::shared_ptr<CanvasContent>& page,
             const std::function<void(const PlacedZone& zone, const PlacedFrame& frame)>& visit,
             const CanvasMaker& canvas = nullptr);

} // namespace FramesAtPrintSize
