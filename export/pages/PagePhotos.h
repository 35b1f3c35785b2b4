#pragma once
// The photographs a page shows as the export run's plan lists them (ExportRun::PlannedPhoto):
// the page laid out at its print size (FramesAtPrintSize), as the exports lay it out, and each
// photograph's enlargement once the page is written at the export's scale. What the exports of
// designed pages and of a wall's canvases plan their files with. Main thread only.
#include "canvas/design/FramesAtPrintSize.h"
#include "export/run/ExportRun.h"

#include <memory>
#include <vector>

class CanvasContent;

namespace PagePhotos {

// Pixels written per page pixel at print size: 1 for a print, less for a page written smaller.
using OutputScale = double;
// The kind of canvas the page is laid out on (a collage's rows follow its canvas); unset, the
// plain design canvas.
using CanvasMaker = FramesAtPrintSize::CanvasMaker;

// The photographs of the page (background patterns aside), each with its enlargement once the
// page is written at `scale`; a scale of zero or less counts no photograph enlarged.
std::vector<ExportRun::PlannedPhoto> PhotosOn(const std::shared_ptr<CanvasContent>& page, OutputScale scale,
                                              const CanvasMaker& canvas = nullptr);

// Whether the page, across the share of its width from `from` to `to` (a spread's left or right
// page), shows nothing but its background colour: no zone there holds a photograph or a pattern,
// and no text there has anything written. Read from the page's fractions; nothing is laid out.
bool Blank(const CanvasContent& page, double from = 0, double to = 1);

} // namespace PagePhotos
