#pragma once
// Where the parts of a look lie on the canvas that shows it: the look's scale factor (canvas
// pixels per look unit), the colour bar's outer rectangle and area, the extension strip, the
// anchor areas, the alignment of a logo or text rectangle at an anchored corner, and the way
// back: the anchor that reproduces a rectangle the user dragged somewhere.
//
// Pure functions over the look and the canvas: the canvas is always named, never remembered by
// the look. Conversions of reals to pixels drop the fraction. A brander canvas scales looks by two
// thirds of the image's longer side as shown; a collage's canvas (the one whose height follows its
// content) by its width; any other by the image's shorter side. Main thread only.
#include "persistence/settings/BranderRecords.h"
#include "platform/Geometry.h"

#include <optional>

class LookHost;

// A rectangle's anchor: the area, the point of it and the distances from that point's edges,
// measured into the area (from the left edge for a left corner, from the right edge for a right
// one, 0 for a centred axis; likewise top and bottom), in canvas pixels.
struct IBAnchorPoint {
    std::int32_t Type = BranderLook::ColorBar;
    std::int32_t Corner = BranderLook::TopLeft;
    platform::Point Offset;
};

namespace LookGeometry {

// How far a rectangle's centre may lie from an area's centre line and still count as centred.
inline constexpr double kCentreTolerance = 10;

// The collage's canvas: the one whose height follows its content.
bool IsCollageCanvas(const LookHost& canvas);
// Canvas pixels per look unit on the canvas, and on the canvas's page at its own size (needs a
// page; 0 without).
int ScaleFactor(const LookHost& canvas);
int ScaleFactorAtExport(const LookHost& canvas);

// The rectangle the colour bar spans: the image less the look's spacing and key line on a brander
// canvas, less the spacing share of the image's width on a collage canvas, the image itself on any
// other.
platform::Rect ColorBarOuterRect(const BranderLook& look, const LookHost& canvas);
// The bar's rectangle from its corner, offset and size: across the whole outer rectangle, hung
// below its top (corners 0 and 1) or standing on its bottom. Computed whether or not the bar shows.
platform::Rect ColorBarArea(const BranderLook& look, const LookHost& canvas);
// The part of the canvas outside the image (the strip left, right, above or below it, tested in
// that order); the whole canvas when the image fills it.
platform::Rect ExtensionArea(const LookHost& canvas);
// Both, stored in the look for the items laid out after them and for the hit test.
void CalculateAreas(BranderLook& look, const LookHost& canvas);

// The area an anchor type refers to: the bar's and the strip's as the last layout left them, the
// image, or the whole canvas; nothing for another type or an area not laid out yet.
std::optional<platform::Rect> GetAnchorArea(const BranderLook& look, const LookHost& canvas,
                                            std::int32_t type);
// The corner to draw with: in the extension strip, the corners pointing away from the strip's side
// are moved onto it; any other type keeps its corner.
std::int32_t ValidateCorner(const BranderLook& look, std::int32_t corner, std::int32_t type);
// A rectangle of rect's size, shrunk in proportion to fit the canvas, at the corner of the area
// with rect's left and top as the offsets. A left or top item is held inside the canvas's far
// edge, a right or bottom item at 0; a centred axis ignores its offset.
platform::Rect AlignRectToArea(const platform::Rect& rect, const platform::Rect& area, std::int32_t corner,
                               const LookHost& canvas);

// The anchor of a rectangle on the canvas: over a visible, not wholly transparent bar inside the
// image the bar; inside the image the image; else the whole canvas of a square look or the
// extension strip, whose side then fixes one axis. Needs the areas of the last layout.
IBAnchorPoint FindAnchorForRect(const BranderLook& look, const LookHost& canvas, const platform::Rect& r);
// The bar's anchor after a drag: pinned to the outer rectangle's top when its centre lies above
// the outer centre, else (also at the centre) to its bottom.
IBAnchorPoint FindAnchorForColorBar(const BranderLook& look, const LookHost& canvas, const platform::Rect& r);

} // namespace LookGeometry
