#pragma once
// A page's image frames as they print: the page laid out on an export canvas at its print size,
// one canvas pixel a printed pixel, as the export lays it out; nothing is drawn. The plan lays out
// copies of its own of the page's zones (PagePlacement::Plan), so every view of the page finds
// its zones and frames placed, laid out and composed as before. What the exports'
// warnings about enlarged photographs and the automatic design measure frames with. Main thread
// only.
#include <functional>
#include <memory>

class CanvasContent;
class DropZone;
class ImageFrame;
class OrvixCanvas;

namespace FramesAtPrintSize {

// The kind of canvas the page is laid out on (a collage's rows follow its canvas); unset, the
// plain design canvas.
using CanvasMaker = std::function<std::shared_ptr<OrvixCanvas>()>;

// Lays the page out at its print size and calls `visit` with every frame and its zone as the plan
// placed them (frames lie in their zone's coordinates; a frame's printed size is its size times
// its Scale). They are the plan's copies, gone when it ends.
void ForEach(const std::shared_ptr<CanvasContent>& page,
             const std::function<void(const DropZone& zone, const ImageFrame& frame)>& visit,
             const CanvasMaker& canvas = nullptr);

// A frame as the plan placed it, in its zone as placed there, with the page's own frame it is a
// copy of (what a caller that changes the page keeps).
struct Planned {
    const DropZone& Zone;
    const ImageFrame& Frame;
    const std::shared_ptr<ImageFrame>& PageFrame;
};
void ForEachPlanned(const std::shared_ptr<CanvasContent>& page, const std::function<void(const Planned&)>& visit,
                    const CanvasMaker& canvas = nullptr);

} // namespace FramesAtPrintSize
