#pragma once
// The read of its photograph's file that a frame's draw makes, planned before the draw.
#include "model/page/PageKinds.h"
#include "model/project/PhotoReads.h"

#include <optional>

class PlacedFrame;

namespace PhotoReads {

// The read PlacedFrame::Draw makes of the frame's photograph as the frame is placed now, on the
// calling thread's settings (full resolution, the export's profile), drawn in its zone with the
// zone's recolouring; nothing when the draw reads no file (not at full resolution, drawn from the
// cache a view composed, a pattern, no photograph).
std::optional<Read> OfFrameDraw(const PlacedFrame& frame, bool exportMode,
                                GlobalDefs::EnumRecolorType zoneRecolor);

// The fit of that read when the draw puts the photograph straight onto a surface that fits
// pictures (IGraphicsContext::Fitter) through a clip of `bound` (PlacedZone::FrameClip): an
// opaque frame without effects or tilt, read from its file. Nothing for any other draw.
std::optional<Fit> FitOfFrameDraw(const PlacedFrame& frame, bool exportMode,
                                  GlobalDefs::EnumRecolorType zoneRecolor, const PictureFitter& fitter,
                                  platform::Size bound);

} // namespace PhotoReads
