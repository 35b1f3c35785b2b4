#pragma once
// The edits of a frame's settings: its zoom, opacity, tilt, shape, colour filter and contrast, its
// photograph mirrored, and its crop nudged by the keys.
//
// What the design keys change (SetFrameScale, SetFrameOpacity) answers where the frame's zone is
// drawn, before and after; a run of presses on one value of one frame is one undo step
// (RunKind::Scale, RunKind::Opacity); nothing for a frame the page does not hold. What the frame's
// controls change is one undo step, taken whether or not a page lists the frame's zone yet, and
// answers the zone's area on that page; a run of like edits of one frame is one undo step where the
// edit names the kind of its run (RunKind). Main thread only.
#include "model/page/PageChange.h"
#include "model/page/PageKinds.h"

#include <cstdint>
#include <memory>

class CanvasContent;
class ImageFrame;
class PlacedFrame;
class PlacedZone;

namespace PageEdits {

// The frame's zoom and opacity (ImageFrame::SetScale, SetOpacity).
PageChange SetFrameScale(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double scale);
PageChange SetFrameOpacity(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double opacity);

// The frame's values its sliders and keys set, each with its run.
enum class FrameValue {
    Opacity, // RunKind::Opacity, 0 to 1
    Zoom,    // RunKind::Zoom, 1 and up
    Tilt,    // RunKind::Tilt, degrees
};
PageChange SetFrameValue(ImageFrame& frame, FrameValue value, double to);

// The frame stands straight again, a step of its own. Nothing when it does.
PageChange ResetFrameTilt(ImageFrame& frame);

// The frame's shape (ImageFrame::SetAspectRatioSetting), or with `wholeLine` the shape of every
// frame of its line, whose zone then keeps its line count.
PageChange SetFrameAspectRatio(ImageFrame& frame, std::int32_t ratio, bool wholeLine);

// The frame's own colour filter and contrast.
PageChange FilterFrameColours(ImageFrame& frame, GlobalDefs::EnumRecolorType type, double contrast);

// The frame's contrast (RunKind::Contrast).
PageChange SetFrameContrast(ImageFrame& frame, double contrast);

// The frame's photograph mirrored left to right, or back.
PageChange FlipFrame(ImageFrame& frame);

// The frame's photograph moves one pixel of the view that places `frame` in `zone` against the
// arrow (toward -1 or 1 along the axis), as a drag inside the frame would, folded into its crop
// (RunKind::MaskNudged).
PageChange NudgeCrop(const PlacedZone& zone, PlacedFrame& frame, bool horizontal, int toward);

} // namespace PageEdits
