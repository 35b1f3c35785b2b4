#pragma once
// The edits of a zone's settings: its frames' order, fill, opacity, shape and alignment, its lines
// (rows or columns, their count, each line's count and lock), its size shrunk to its frames, its
// spacings and its style (keyline, shadow, background, colour filter, contrast).
//
// What the design keys change (ShuffleFrames, SetZoneFill, SetZoneOpacity) answers where the zone
// is drawn, before and after; a run of presses on one value of one zone is one undo step
// (RunKind::Opacity); nothing for a zone the page does not hold.
//
// What the zone's controls change is one undo step, taken whether or not a page lists the zone yet:
// the page that lists it drops its thumbnail, and each answers the zone's area on that page (none
// for a zone no page lists). The zone then counts what changed; the control lays it out, composes
// and repaints it as it does for every change of its own. A run of like edits of one zone is one
// undo step where the edit names the kind of its run (RunKind). With the look the zone's settings
// come from (the brander's), the look takes the value too. Main thread only.
#include "core/types/Color.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/PageChange.h"
#include "model/page/PageKinds.h"

#include <cstddef>
#include <memory>

class BranderLook;
class CanvasContent;
class DropZone;
class PersistentObject;
class PlacedZone;
class Random;

namespace PageEdits {

// The zone's frames in an order drawn from `random`. Nothing when the order drawn is theirs (a zone
// of fewer than two frames).
PageChange ShuffleFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone, Random& random);

// Whether the zone's photographs fill their frames; nothing when the zone does so already.
PageChange SetZoneFill(CanvasContent& page, const std::shared_ptr<DropZone>& zone, bool fill);

// The zone's opacity (0 to 1); the run is named after `runOf` when given (the frame selected in
// the zone), else after the zone.
PageChange SetZoneOpacity(CanvasContent& page, const std::shared_ptr<DropZone>& zone, double opacity,
                          const PersistentObject* runOf = nullptr);

// The zone's frames in an order drawn from `random`, a step even when the order drawn is theirs
// (the zone's menu and the album's key always take one; see ShuffleFrames for the others).
PageChange DealZoneFrames(DropZone& zone, Random& random);

// Every line of the zone keeps its count and the zone its line count (DropZone::Lock), or, locked
// already, the zone chooses them again (DropZone::Unlock). No undo step, as the lock button's
// toggle never took one: the next change of what the zone holds is the step.
void ToggleZoneLock(DropZone& zone);

// The spacing the zone took from a neighbour while its box was dragged (its temporary spacing)
// becomes its own, within the drag's step (BeginItemDrag).
void CommitZoneSpacing(DropZone& zone);

// The zone's frames in the shape. Nothing when the zone has it already.
PageChange SetZoneAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio);

// How the zone's photographs sit in their frames (RunKind::ImagesLeftAligned …).
PageChange AlignZoneImages(DropZone& zone, GlobalDefs::EnumImageAlignment alignment);

// Rows or columns (a step even when the zone lays them out so already, as the menu's row asks).
PageChange SetZoneLineStyle(DropZone& zone, GlobalDefs::EnumLineStyles style);

// The zone keeps `count` lines (at least one), no longer choosing how many, and no line keeps its
// size (RunKind::LineCount).
PageChange SetZoneLineCount(DropZone& zone, int count);

// The zone chooses its line count again (RunKind::Unlocked).
PageChange LetZoneChooseLineCount(DropZone& zone);

// The zone keeps the line count it shows, no longer choosing it; its lines' locks stay as they
// are. No undo step: what the zone shows does not change, and the next edit that does (a count
// set, photographs added) is the step. Nothing for a zone that keeps its count already.
void KeepZoneLineCount(DropZone& zone);

// Line `line` of the zone keeps its count of frames or lets the zone fill it, the zone keeping
// its line count; each a step of its own. Nothing for a line the zone has no lock for.
PageChange LockZoneLine(DropZone& zone, std::size_t line, bool locked);

// Line `line` of the zone holds `count` frames and keeps that count, the zone keeping its line
// count; when no other line was free to take the photographs left over, the first line other
// than it is freed (none in a zone of one line) (RunKind::LineSize: a slider's run is one step).
// Nothing for a line the zone has no count and lock for.
PageChange SetZoneLineSize(DropZone& zone, std::size_t line, int count);

// The zone shrinks to its frames as the view `placed` belongs to places them (PlacedZone::
// CollapseToImages), the page's zone taking the fractions (RunKind::ShrunkToFit).
PageChange ShrinkZoneToFrames(PlacedZone& placed);

// The values of a zone's style its control sets, each with its run.
enum class ZoneValue {
    Spacing,         // RunKind::Spacing: the image spacing, a fraction of the page's shorter side
    KeylineWeight,   // RunKind::StrokeWeight
    ShadowBlur,      // RunKind::ShadowBlur
    ShadowDirection, // RunKind::ShadowDirection
    ShadowDistance,  // RunKind::ShadowDistance
    ShadowOpacity,   // RunKind::ShadowOpacity
    OuterHorizontal, // RunKind::HSpacing: the background's margin across
    OuterVertical,   // RunKind::VSpacing: and down
};
PageChange SetZoneValue(DropZone& zone, ZoneValue value, double to, BranderLook* look = nullptr);

// The colours of a zone's style: the keyline's (each pick a step of its own), the shadow's
// (RunKind::ShadowColor) and the background's (RunKind::BackColor; under a look, which paints
// the background behind the whole branded picture, the zone's own becomes transparent).
enum class ZoneColour { Keyline, Shadow, Background };
PageChange SetZoneColour(DropZone& zone, ZoneColour which, Color colour, BranderLook* look = nullptr);

// The zone and every frame take the colour filter and the contrast, a filter a frame had of its
// own giving way (RunKind::ColorFilter).
PageChange FilterZoneColours(DropZone& zone, GlobalDefs::EnumRecolorType type, double contrast,
                             BranderLook* look = nullptr);

// The zone and every frame take the contrast (RunKind::Contrast).
PageChange SetZoneContrast(DropZone& zone, double contrast, BranderLook* look = nullptr);

} // namespace PageEdits
